/*
 * Loads the chart, the diacritic table and one inventory through the core's loaders. A loader's
 * "read nothing" answer becomes a not-found FileError naming the path. An inventory given as a
 * symbol list skips file reading: each symbol is given its position from 1 as its line, column 0,
 * and no file name.
 */
#include "InputTables.h"

#include "FileError.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"
#include "tables/LoadInventory.h"

namespace tarnwick::python {
namespace {

// A loader reads nothing only when the file check was answered "don't": the
// file is missing (a disk error is raised instead).
[[noreturn]] void ThrowMissing(const std::string& path, const std::string& what) {
    throw FileError(ErrFileNotFound, path, 0, "can't find the " + what);
}

} // namespace

Tables LoadChartAndTable(const TablePaths& paths, RecordingPerson& person) {
    Tables tables;
    // The chart must load first, since the diacritic load that follows refuses a table made for
    // another chart.
    if (!LoadFeatures(tables, paths.features, person))
        ThrowMissing(paths.features, "feature chart");
    if (!LoadFittingDiacritics(tables, paths.diacritics, person))
        ThrowMissing(paths.diacritics, "diacritic table");
    return tables;
}

InventoryRecords ReadInventoryInput(const InventoryInput& input) {
    // A string is a path, read as the command line reads it, and the InputFile lives only for this
    // read.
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
