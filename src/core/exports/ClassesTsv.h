// ClassesTsv: the natural classes of a finished run as a long-format,
// tab-separated table.
#pragma once

#include "exports/ExportSource.h"
#include "tables/TextSink.h"

namespace tarnwick {

// The header "class	size	feature_values	member	member_label", then one
// row per member of each class (one row with an empty member for a class
// without phones): the member's symbol as the inventory writes it and the
// label the class report gives it; feature values joined by spaces. Fields
// quoted as TsvField does; lines end with LF, as R's read.delim and
// pandas.read_csv(sep="\t") expect.
void WriteClassesTsv(const ExportSource& source, TextSink& out);

} // namespace tarnwick
