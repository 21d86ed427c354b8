// SimilarityMatrix: the similarity table of a finished run as a square CSV
// matrix (RFC 4180, UTF-8, lines ended CR LF) that R's read.csv and pandas
// read as is.
#pragma once

#include "exports/ExportSource.h"
#include "tables/TextSink.h"

#include <string>
#include <string_view>

namespace tarnwick {

// The text as one CSV field: in double quotes, with inner quotes doubled, when
// it holds a comma, a double quote or a line break, or starts or ends with a
// space or tab; else unchanged.
std::string CsvField(std::string_view text);

// A header row (an empty cell, then the phone labels), then one row per phone:
// its label and its ratio with every phone in inventory order, 1 with itself.
// Ratios as the similarity table writes them, but always with a full stop.
void WriteSimilarityMatrix(const ExportSource& source, TextSink& out);

} // namespace tarnwick
