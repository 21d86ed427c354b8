/*
 * Links inventory files to their catalogue entries and names inventories from them. Entries store
 * file names without folders, whether built from an import or read from a table, and lookups strip
 * the folder too. That lets an inventory under any folder meet its entry. Catalogues are written
 * and read as tab-separated tables, and MergedCatalogue folds a new import into an earlier one.
 * The naming helpers map InventoryNaming to and from its word through kNamings, whose order sets
 * the order of the listed choices.
 */
#include "corpus/InventoryCatalogue.h"

#include "base/FileError.h"
#include "exports/QuotedFields.h"
#include "imports/DelimitedTable.h"
#include "tables/OutputFile.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace tarnwick {
namespace {

// Each naming appears once; InventoryNamingNamed and InventoryNamingChoices go through them in
// this order.
constexpr std::array kNamings{InventoryNaming::File, InventoryNaming::Id, InventoryNaming::Glottocode,
                              InventoryNaming::Language};

std::string FileNameOf(std::string_view path) {
    return std::filesystem::path(std::string(path)).filename().string();
}

// ".inv" is stripped in any letter case, and only from a longer name: "Hausa.INV" gives "Hausa",
// while a file named ".inv" keeps its name rather than becoming empty.
std::string StemOf(const std::string& file) {
    std::string name = FileNameOf(file);
    constexpr std::string_view kExtension = ".inv";
    if (name.size() > kExtension.size()) {
        std::string end = name.substr(name.size() - kExtension.size());
        std::transform(end.begin(), end.end(), end.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        if (end == kExtension)
            name.resize(name.size() - kExtension.size());
    }
    return name;
}

} // namespace

const CatalogueEntry* InventoryCatalogue::ForFile(std::string_view path) const {
    const std::string name = FileNameOf(path);
    // A linear scan; when two entries share a file name, the first one wins.
    for (const CatalogueEntry& entry : entries)
        if (entry.file == name)
            return &entry;
    return nullptr;
}

InventoryCatalogue CatalogueOf(const std::vector<PhoibleInventory>& inventories,
                               const std::vector<std::string>& files) {
    InventoryCatalogue catalogue;
    // Pairs by index, so any extra items in the longer vector are ignored.
    for (std::size_t i = 0; i < inventories.size() && i < files.size(); ++i) {
        const PhoibleInventory& inventory = inventories[i];
        catalogue.entries.push_back({std::to_string(inventory.id), inventory.glottocode, inventory.iso639_3,
                                     inventory.languageName, inventory.source, FileNameOf(files[i])});
    }
    return catalogue;
}

InventoryCatalogue MergedCatalogue(InventoryCatalogue earlier, const InventoryCatalogue& added) {
    std::vector<CatalogueEntry>& entries = earlier.entries;
    // Each earlier entry whose file the added catalogue also has is dropped, then all the added
    // entries are appended. The stable sort by file name keeps any duplicates within added in
    // their order, so ForFile finds the first of them.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const CatalogueEntry& entry) { return added.ForFile(entry.file) != nullptr; }),
                  entries.end());
    entries.insert(entries.end(), added.entries.begin(), added.entries.end());
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CatalogueEntry& a, const CatalogueEntry& b) { return a.file < b.file; });
    return earlier;
}

void WriteInventoryCatalogue(const InventoryCatalogue& catalogue, const std::string& path) {
    // The table goes through OutputFile, so an earlier file is replaced only once Commit is
    // reached. The header line spells out kCatalogueColumns with tabs.
    OutputFile out(path);
    out.WriteText("id\tglottocode\tiso639_3\tlanguage\tsource\tfile\n");
    for (const CatalogueEntry& entry : catalogue.entries)
        out.WriteText(TsvField(entry.id) + "\t" + TsvField(entry.glottocode) + "\t" + TsvField(entry.iso639_3) + "\t" +
                      TsvField(entry.language) + "\t" + TsvField(entry.source) + "\t" + TsvField(entry.file) + "\n");
    out.Commit();
}

InventoryCatalogue ReadInventoryCatalogue(const std::string& path) {
    const DelimitedTable table = ReadDelimitedTable(path);
    // Gives the index of the first header cell with that name, or nullopt.
    const auto column = [&](std::string_view name) -> std::optional<std::size_t> {
        const auto found = std::find(table.header.begin(), table.header.end(), name);
        if (found == table.header.end())
            return std::nullopt;
        return static_cast<std::size_t>(found - table.header.begin());
    };
    const std::optional<std::size_t> file = column("file");
    // Only the file column is required; a missing optional column leaves that field empty in every
    // entry.
    if (!file)
        throw FileError(ErrorKind::InvalidFileFormat, table.fileName, table.headerLine,
                        "the catalogue has no column file, which names each inventory's file");
    const std::array<std::optional<std::size_t>, 5> others{column("id"), column("glottocode"), column("iso639_3"),
                                                           column("language"), column("source")};
    const auto field = [](const TableRow& row, std::optional<std::size_t> at) {
        return at ? row.fields[*at] : std::string();
    };
    InventoryCatalogue catalogue;
    for (const TableRow& row : table.rows)
        catalogue.entries.push_back({field(row, others[0]), field(row, others[1]), field(row, others[2]),
                                     field(row, others[3]), field(row, others[4]), FileNameOf(row.fields[*file])});
    return catalogue;
}

const char* InventoryNamingName(InventoryNaming naming) {
    switch (naming) {
    case InventoryNaming::File:
        return "file";
    case InventoryNaming::Id:
        return "id";
    case InventoryNaming::Glottocode:
        return "glottocode";
    case InventoryNaming::Language:
        return "language";
    }
    // Reached only by a value outside the enumerators.
    return "file";
}

std::optional<InventoryNaming> InventoryNamingNamed(std::string_view name) {
    for (const InventoryNaming naming : kNamings)
        if (name == InventoryNamingName(naming))
            return naming;
    return std::nullopt;
}

std::string InventoryNamingChoices() {
    // The first name has no separator, the last is preceded by " or ", and the others by ", ":
    // "file, id, glottocode or language".
    std::string choices;
    for (std::size_t i = 0; i < kNamings.size(); ++i)
        choices += std::string(i == 0                     ? ""
                               : i + 1 == kNamings.size() ? " or "
                                                          : ", ") +
                   InventoryNamingName(kNamings[i]);
    return choices;
}

std::string InventoryName(const std::string& file, const InventoryCatalogue* catalogue, InventoryNaming naming) {
    // With File naming, no catalogue, no entry, or an empty field, the name falls back to the
    // file's stem.
    const CatalogueEntry* entry = catalogue ? catalogue->ForFile(file) : nullptr;
    if (entry) {
        const std::string& field = naming == InventoryNaming::Id           ? entry->id
                                   : naming == InventoryNaming::Glottocode ? entry->glottocode
                                   : naming == InventoryNaming::Language   ? entry->language
                                                                           : std::string();
        if (!field.empty())
            return field;
    }
    return StemOf(file);
}

} // namespace tarnwick
