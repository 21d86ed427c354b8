// LoadDiacritics: reads the diacritic table into Diacritics. Its layout
// depends on NumFeatures, so the feature chart is loaded first.
#pragma once

#include "InputFile.h"
#include "Person.h"
#include "Tables.h"

#include <string>

namespace tarnwick {

inline constexpr const char* kDiacriticFileName = "DIACRITICS.TXT";
inline constexpr const char* kEndOfRequirements = "EndOfRequirements";

// Checks the file and reads it into an empty table: one record per diacritic
// (name, symbol, placement word, one requirement value per feature) up to
// "EndOfRequirements", then one block of effect values per diacritic. Returns
// false, with the table unchanged, when the check says not to read it. Throws
// FileError when the file cannot be read or is cut short.
bool LoadDiacritics(Tables& tables, const std::string& diacriticFile, Person& person);

void ReadDiacritics(Tables& tables, InputFile& file);

// Value tokens of the diacritic table: "None" 9, "+" 1, "-" -1, "0" 0; any
// other text stores nothing (0).
int DiacriticValue(const std::string& token);

} // namespace tarnwick
