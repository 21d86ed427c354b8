// PairsCsv: the similarity table of a finished run in long form, one row per
// pair of phones, the shape R and pandas users join and filter.
#pragma once

#include "exports/ExportSource.h"
#include "tables/TextSink.h"

namespace tarnwick {

// A header row "a,b,shared,total,similarity", then one row per pair in the
// similarity table's order: the two labels, the classes holding both, the
// classes holding either, and their ratio with a full stop (NaN for 0/0).
// CSV as the matrix writes it: quoted where needed, lines ended CR LF.
void WritePairsCsv(const ExportSource& source, TextSink& out);

} // namespace tarnwick
