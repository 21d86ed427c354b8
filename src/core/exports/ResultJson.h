// ResultJson: the whole of a finished run as one JSON document, for programs
// that read JSON rather than tables.
#pragma once

#include "exports/ExportSource.h"
#include "tables/TextSink.h"

#include <string>

namespace tarnwick {

// {"phones": [...], "classes": [...], "pairs": [...]}, one entry a line:
// - phones in inventory order, each {"number", "symbol" (as the inventory
//   writes it), "label"};
// - classes in the order found, each {"number", "size", "feature_values" (a
//   list of "+voice" ...), "members" (phone numbers)};
// - pairs in the similarity table's order, each {"a", "b" (phone numbers),
//   "shared", "total", "similarity"}: the ratio in double precision as
//   FormatDoubleRatio writes it, null for 0/0.
// Numbers are JSON numbers; lines end with LF.
void WriteResultJson(const ExportSource& source, TextSink& out);

// The text as a JSON string, quotes included: quotes, backslashes and control
// characters escaped, other characters (UTF-8) as they are.
std::string JsonString(const std::string& text);

} // namespace tarnwick
