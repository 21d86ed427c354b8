// InventoryCatalogue: the table `tarnwick import phoible` writes beside the
// inventories it makes (inventories.tsv): each file's PHOIBLE id, Glottocode,
// ISO 639-3 code, language name and source, so that a corpus run can name its
// inventories by language rather than by path, and keep where they came from.
#pragma once

#include "imports/PhoibleImport.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

struct CatalogueEntry {
    std::string id;
    std::string glottocode;
    std::string iso639_3;
    std::string language;
    std::string source;
    std::string file; // the inventory's file name, without a folder
};

// The catalogue's columns, in order, as its header line names them.
inline constexpr std::string_view kCatalogueColumns = "id,glottocode,iso639_3,language,source,file";
// Its name in the folder the import writes.
inline constexpr std::string_view kCatalogueFileName = "inventories.tsv";

struct InventoryCatalogue {
    std::vector<CatalogueEntry> entries;

    // The entry of the inventory at path, found by its file name alone; null
    // when the catalogue has none.
    const CatalogueEntry* ForFile(std::string_view path) const;
};

// The entries of imported inventories, written under the file names given
// (the import's, one per inventory).
InventoryCatalogue CatalogueOf(const std::vector<PhoibleInventory>& inventories, const std::vector<std::string>& files);

// The catalogue with the entries added: an earlier entry of the same file is
// replaced, the others kept (a later import into the same folder); sorted by
// file name, as the files sort.
InventoryCatalogue MergedCatalogue(InventoryCatalogue earlier, const InventoryCatalogue& added);

// Writes the catalogue as a tab-separated table with a header line, LF line
// ends; replaces an earlier file only once complete. Throws FileError.
void WriteInventoryCatalogue(const InventoryCatalogue& catalogue, const std::string& path);

// Reads a catalogue written so, or any tab-separated or CSV table with those
// columns in any order (others are ignored). Throws FileError when it can't be
// read or lacks the file column.
InventoryCatalogue ReadInventoryCatalogue(const std::string& path);

// What a corpus run names each inventory by.
enum class InventoryNaming {
    File,       // its file name less the folder and ".inv": "0160_hausa_haus1257"
    Id,         // the catalogue's PHOIBLE id
    Glottocode, // the catalogue's Glottocode
    Language,   // the catalogue's language name
};

// "file", "id", "glottocode", "language".
const char* InventoryNamingName(InventoryNaming naming);
// The naming of that name; nullopt for another.
std::optional<InventoryNaming> InventoryNamingNamed(std::string_view name);
// "file, id, glottocode or language": for messages naming the choices.
std::string InventoryNamingChoices();

// The inventory's name in a corpus run: the catalogue's field the naming asks
// for when the catalogue has the file and the field is not empty, else the
// file's name less its folder and ".inv".
std::string InventoryName(const std::string& file, const InventoryCatalogue* catalogue, InventoryNaming naming);

} // namespace tarnwick
