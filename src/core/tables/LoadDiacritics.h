// LoadDiacritics: reads the diacritic table into Diacritics. Its layout
// depends on NumFeatures, so the feature chart is loaded first.
#pragma once

#include "base/Person.h"
#include "base/Tables.h"
#include "tables/DiacriticTableFormat.h"
#include "tables/InputFile.h"

#include <string>

namespace tarnwick {

// Checks the file and reads it into an empty table: one record per diacritic
// (name, symbol, placement word, one requirement value per feature) up to
// "EndOfRequirements", then one block of effect values per diacritic. Returns
// false, with the table unchanged, when the check says not to read it. Throws
// FileError when the file cannot be read or is cut short.
bool LoadDiacritics(Tables& tables, const std::string& diacriticFile, Person& person);

void ReadDiacritics(Tables& tables, InputFile& file);

// LoadDiacritics for a reader who can't see the values it would store: a
// table whose first record says it was made for another number of features
// is refused with a FileError ("DIACRITICS.TXT: 28 values per diacritic, but
// the chart has 3 features") and nothing is stored. chartFile, when given,
// is named in that message too.
bool LoadFittingDiacritics(Tables& tables, const std::string& diacriticFile, Person& person,
                           const std::string& chartFile = {});

// Stores a table read from its file into an empty Diacritics, every value
// field that holds no value token as 0. Throws the FileError of a table cut
// short (input past end of file, 62), and then stores nothing.
void StoreDiacriticTable(Tables& tables, const DiacriticTableRecords& table);

} // namespace tarnwick
