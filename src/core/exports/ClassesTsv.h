// ClassesTsv: the natural classes of a finished run as a long-format,
// tab-separated table.
#pragma once

#include "exports/ExportSource.h"
#include "tables/TextSink.h"

namespace tarnwick {

// The header "class	size	n_members	feature_values	member	member_label",
// then, for each class of the report in its order, one row per member (one
// row with an empty member and n_members 0 for a class without phones): its
// size, the number of its feature values; its members' number; the values
// joined by spaces; the member's symbol as the inventory writes it and the
// label the class report gives it. Fields quoted as TsvField does; lines end
// with LF, as R's read.delim and pandas.read_csv(sep="\t") expect.
void WriteClassesTsv(const ExportSource& source, TextSink& out);

} // namespace tarnwick
