// SimilarityMatrix: the similarity table of a finished run as a square CSV
// matrix (RFC 4180, UTF-8, lines ended CR LF) that R's read.csv and pandas
// read as is.
#pragma once

#include "exports/ExportSource.h"
#include "tables/TextSink.h"

namespace tarnwick {

// A header row (an empty cell, then the phones' symbols as the inventory
// writes them), then one row per phone: its symbol and its ratio with every
// phone in inventory order, 1 with itself. Ratios in double precision, as
// FormatDoubleRatio writes them. The matrix stays square, so the labels are
// left to the pair table.
void WriteSimilarityMatrix(const ExportSource& source, TextSink& out);

} // namespace tarnwick
