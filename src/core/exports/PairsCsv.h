// PairsCsv: the similarity table of a finished run in long form, one row per
// pair of phones, the shape R and pandas users join and filter.
#pragma once

#include "exports/ExportSource.h"
#include "tables/TextSink.h"

namespace tarnwick {

// A header row "a,b,shared,total,similarity,a_label,b_label", then one row per
// pair in the similarity table's order: the two phones' symbols as the
// inventory writes them, the classes holding both, the classes holding
// either, their ratio in double precision as FormatDoubleRatio writes it (NaN
// for 0/0), and the two labels the
// similarity table gives them. CSV as the matrix writes it: quoted where
// needed, lines ended CR LF.
void WritePairsCsv(const ExportSource& source, TextSink& out);

} // namespace tarnwick
