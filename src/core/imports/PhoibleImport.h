// PhoibleImport: one inventory file per inventory of PHOIBLE's published
// table (phoible.csv: one record per phoneme of an inventory, with the
// columns InventoryID, Glottocode, LanguageName, Phoneme, Marginal, Source
// among others).
#pragma once

#include "imports/DelimitedTable.h"

#include <string>
#include <vector>

namespace tarnwick {

struct PhoibleInventory {
    int id = 0;
    std::string languageName;
    std::string glottocode;
    std::string iso639_3; // PHOIBLE's ISO6393 column
    std::string source;
    std::vector<std::string> phonemes; // in table order
};

// Which inventories and phonemes to take: every one when ids and sources are
// empty; marginal phonemes (Marginal TRUE) unless dropMarginal.
struct PhoibleSelection {
    std::vector<int> ids;
    std::vector<std::string> sources;
    bool dropMarginal = false;
};

// The inventories the table holds, in the order their first records come,
// each with the language name, glottocode, ISO 639-3 code and source of its
// first record. Throws
// FileError (ErrorKind::InvalidFileFormat, with line and column) when a column the
// selection needs is missing, an InventoryID is no whole number, or a phoneme
// of a selected inventory can't be written to an inventory file.
std::vector<PhoibleInventory> PhoibleInventoriesOf(const DelimitedTable& table, const PhoibleSelection& selection);

// Reads the table at path (CSV) and gives its inventories, as above.
std::vector<PhoibleInventory> ImportPhoibleInventories(const std::string& path, const PhoibleSelection& selection);

// The file name an inventory is written to, sorting by ID and saying what it
// holds: "0160_hausa_haus1257.inv" — the ID with four digits or more, the
// language name and the glottocode in ASCII lower case, letters with marks
// written without them and any other run of characters as one "_"; a part
// with nothing left is left out. The name holds no path separator and never
// begins with a dot.
std::string PhoibleFileName(const PhoibleInventory& inventory);

// Writes each inventory into folder, made when missing, under its
// PhoibleFileName; returns the paths written.
std::vector<std::string> WritePhoibleInventories(const std::vector<PhoibleInventory>& inventories,
                                                 const std::string& folder);

} // namespace tarnwick
