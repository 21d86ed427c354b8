#include "StartUpTables.h"

namespace tarnwick::gui {
namespace {

std::string StartUpPath(const ChosenTable& table, const std::string& programFolder) {
    if (!table.Bundled() || (table.found && table.lookedIn.front() != programFolder))
        return table.source.path;
    return table.bundledName;
}

} // namespace

TablePaths StartUpTables(const std::string& programFolder, const TableChoice& choice) {
    const ChosenTables chosen = ChooseTables(choice, TablePlaces(programFolder, InstalledTablesFolder(programFolder)));
    return {StartUpPath(chosen.features, programFolder), StartUpPath(chosen.diacritics, programFolder)};
}

} // namespace tarnwick::gui
