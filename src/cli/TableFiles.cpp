#include "TableFiles.h"

#include "FileError.h"
#include "fileops/CheckFile.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"
#include "tables/TablePlaces.h"

namespace tarnwick::cli {
namespace {

[[noreturn]] void ThrowMissing(const std::string& path, const TableKind& kind) {
    throw FileError(ErrFileNotFound, path, 0,
                    std::string("can't go on without the ") + kind.what + " (name one with " + kind.option + ")");
}

// Stops with what to pass when the table is missing: where the bundled one was
// looked for, or which option named the one that isn't there. The look-up
// alone, so that no box written for the desktop program is printed.
void StopIfMissing(const TableFile& table, const TableKind& kind) {
    if (!FileIsMissing(table.path))
        return;
    const std::string what = kind.what;
    if (!table.bundledName.empty()) {
        const FileError missing = NotInPlaces(what, table.bundledName, table.lookedIn);
        throw missing.WithDetail(missing.Detail() + "; name one with " + kind.option + " FILE");
    }
    throw FileError(ErrFileNotFound, "", 0, "can't find the " + what + " " + table.path + " given to " + kind.option);
}

TableFile Named(const std::string& path) {
    return {path, "", {}};
}

// One found nowhere is given its path in the first place; StopIfMissing then
// names every place it was looked in.
TableFile Bundled(const std::string& name, const std::vector<std::string>& places) {
    if (const auto place = FirstPlaceHolding(name, places))
        return {PathInPlace(*place, name), name, {*place}};
    return {PathInPlace(places.front(), name), name, places};
}

} // namespace

TableFiles ChosenTables(const TableOptions& options, const Person& person) {
    const std::vector<std::string> places = TablePlaces(person.ProgramFolder());
    const TablePaths names = BundledChartFiles(options.chart);
    TableFiles files;
    files.features = options.features.empty() ? Bundled(names.features, places) : Named(options.features);
    // As FindBundledTables pairs them: a bundled chart's table is looked for in the chart's place only.
    const bool chartBundled = options.features.empty();
    files.diacritics = options.diacritics.empty()
                           ? Bundled(names.diacritics, chartBundled ? files.features.lookedIn : places)
                           : Named(options.diacritics);
    return files;
}

void RequireTable(const TableFile& table, const TableKind& kind, Person& person) {
    StopIfMissing(table, kind);
    if (CheckFile(table.path, CheckMode::Required, person) != CheckResult::GoOn)
        ThrowMissing(table.path, kind);
}

Tables LoadTables(const TableFiles& files, Person& person) {
    Tables tables;
    StopIfMissing(files.features, kFeatureChart);
    if (!LoadFeatures(tables, files.features.path, person))
        ThrowMissing(files.features.path, kFeatureChart);
    StopIfMissing(files.diacritics, kDiacriticTable);
    if (!LoadFittingDiacritics(tables, files.diacritics.path, person))
        ThrowMissing(files.diacritics.path, kDiacriticTable);
    return tables;
}

} // namespace tarnwick::cli
