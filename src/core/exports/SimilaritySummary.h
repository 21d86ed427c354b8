// SimilaritySummary: each phone's most similar phones with their similarity,
// as a long-format table and as lines for a person.
#pragma once

#include "exports/ExportSource.h"
#include "tables/TextSink.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tarnwick {

// How many of the most similar phones a summary gives per phone.
inline constexpr std::size_t kSummaryRanks = 3;

// The header "phone	label	rank	other	other_label	similarity", then per
// phone in inventory order one row per most similar phone, ranked as
// MostSimilarPhones ranks them from 1: both phones' symbols as the inventory
// writes them and their labels, and the ratio in double precision as
// FormatDoubleRatio writes it (NaN for 0/0). Fields quoted as TsvField does;
// lines end with LF.
void WriteSummaryTsv(const ExportSource& source, TextSink& out);

// One line per phone in inventory order: "b: p 0.25, m 0.25" — its symbol, then
// its most similar phones, best first, each with its ratio as the table above
// writes it.
std::vector<std::string> SummaryLines(const ExportSource& source);

} // namespace tarnwick
