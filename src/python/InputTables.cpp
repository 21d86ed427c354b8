#include "InputTables.h"

#include "FileError.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"
#include "tables/LoadInventory.h"

namespace tarnwick::python {
namespace {

// A file the person was asked about and that was therefore not read: the box's
// text is the reason, as far as there is one.
[[noreturn]] void ThrowNotRead(const std::string& path, const std::string& what, const RecordingPerson& person) {
    std::string detail = "can't find the " + what;
    if (!person.LastMessage().empty() && person.LastMessage().rfind("File Message", 0) != 0)
        detail = person.LastMessage();
    throw FileError(ErrFileNotFound, path, 0, detail);
}

} // namespace

Tables LoadChartAndTable(const TablePaths& paths, RecordingPerson& person) {
    Tables tables;
    if (!LoadFeatures(tables, paths.features, person))
        ThrowNotRead(paths.features, "feature chart", person);
    if (!LoadFittingDiacritics(tables, paths.diacritics, person))
        ThrowNotRead(paths.diacritics, "diacritic table", person);
    return tables;
}

InventoryRecords ReadInventoryInput(const InventoryInput& input) {
    if (const auto* path = std::get_if<std::string>(&input)) {
        InputFile file(*path);
        return ReadInventoryRecords(file);
    }
    InventoryRecords records;
    int position = 0;
    for (const std::string& symbol : std::get<std::vector<std::string>>(input))
        records.symbols.push_back({symbol, ++position, 0});
    return records;
}

void StoreInventoryInput(Tables& tables, const InventoryRecords& records, RecordingPerson& person) {
    StoreInventory(tables, records, records.fileName, person);
}

} // namespace tarnwick::python
