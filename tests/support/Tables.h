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

// The chart of voice, nasal and sonorant with p, b and m.
Tables VoiceNasalSonorant();

// That chart and inventory's class report and similarity table, byte for byte.
extern const char* const kVoiceNasalSonorantReport;
extern const char* const kVoiceNasalSonorantTable;

} // namespace tarnwick::test
