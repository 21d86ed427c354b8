#include "StartUpTables.h"

#include "FileError.h"
#include "fileops/CheckFile.h"
#include "tables/DiacriticTableFormat.h"
#include "tables/FeatureChartFormat.h"

namespace tarnwick::gui {

TablePaths StartUpTables(const std::string& programFolder) {
    const TablePaths beside{kFeatureFileName, kDiacriticFileName};
    // A look-up that fails for another reason than a missing file counts as
    // there, so that the disk-error prompt asks about it.
    if (!FileIsMissing(beside.features))
        return beside;
    std::vector<std::string> laterPlaces = TablePlaces(programFolder);
    laterPlaces.erase(laterPlaces.begin()); // the program's folder, just looked in
    TablePaths found;
    try {
        found = FindBundledTables("default", laterPlaces);
    } catch (const FileError&) {
        return beside;
    }
    return {found.features, FileIsMissing(found.diacritics) ? beside.diacritics : found.diacritics};
}

} // namespace tarnwick::gui
