// Tables: shared tables made from chart and table texts, for tests.
#pragma once

#include "base/Tables.h" // the core's: "Tables.h" would name this file

#include <string>
#include <vector>

namespace tarnwick::test {

// Reads a chart and a diacritic table given as file texts.
Tables TablesFrom(const std::string& chart, const std::string& diacritics = "EndOfRequirements\r\n");

// Replaces the inventory with these symbols, which must all be usable, and
// keeps them as written, as the inventory loader does.
void SetInventory(Tables& tables, const std::vector<std::string>& symbols);

// A chart of random values, the same on every platform: +, - and 0 alike,
// or (skewed) mostly +, which lets classes grow larger; its segments are s0,
// s1 ... Dense ones keep a search busy.
std::string DenseChartText(int features, int segments, bool skewed = false);
// That chart with an inventory of all its segments.
Tables DenseTables(int features, int segments, bool skewed = false);

// The chart of voice, nasal and sonorant with p, b and m.
Tables VoiceNasalSonorant();

// That chart and inventory's class report and similarity table, byte for byte.
extern const char* const kVoiceNasalSonorantReport;
extern const char* const kVoiceNasalSonorantTable;

} // namespace tarnwick::test
