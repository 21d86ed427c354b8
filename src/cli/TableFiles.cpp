#include "TableFiles.h"

#include "FileError.h"
#include "fileops/CheckFile.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"

#include <cerrno>

namespace tarnwick::cli {
namespace {

[[noreturn]] void ThrowMissing(const std::string& path, const TableKind& kind) {
    throw FileError(ErrFileNotFound, path, 0,
                    std::string("can't go on without the ") + kind.what + " (name one with " + kind.option + ")");
}

// True when the file is not there, or its folder isn't: the look-up alone, so
// that no box written for the desktop program is printed.
bool Missing(const std::string& path) {
    try {
        return LookUpFile(path).empty();
    } catch (const FileError& error) {
        return error.Number() == ErrPathNotFound;
    }
}

// Stops with what to pass when the table is missing: where the bundled one was
// looked for, or which option named the one that isn't there.
void StopIfMissing(const std::string& path, const TableKind& kind, const Person& person) {
    if (!Missing(path))
        return;
    const std::string folder = person.ProgramFolder();
    const std::string table = std::string(kind.what) + " ";
    if (path == folder + "/" + kind.bundledName)
        throw FileError(ErrFileNotFound, "", 0,
                        "can't find the " + table + kind.bundledName + " (looked in " + folder + "); name one with " +
                            kind.option + " FILE");
    throw FileError(ErrFileNotFound, "", 0, "can't find the " + table + path + " given to " + kind.option);
}

} // namespace

TablePaths ChosenTables(const std::string& features, const std::string& diacritics, const Person& person) {
    const std::string folder = person.ProgramFolder() + "/";
    return {features.empty() ? folder + kFeatureChart.bundledName : features,
            diacritics.empty() ? folder + kDiacriticTable.bundledName : diacritics};
}

void RequireTable(const std::string& path, const TableKind& kind, Person& person) {
    StopIfMissing(path, kind, person);
    if (CheckFile(path, CheckMode::Required, person) != CheckResult::GoOn)
        ThrowMissing(path, kind);
}

Tables LoadTables(const TablePaths& paths, Person& person) {
    Tables tables;
    StopIfMissing(paths.features, kFeatureChart, person);
    if (!LoadFeatures(tables, paths.features, person))
        ThrowMissing(paths.features, kFeatureChart);
    StopIfMissing(paths.diacritics, kDiacriticTable, person);
    if (!LoadFittingDiacritics(tables, paths.diacritics, person))
        ThrowMissing(paths.diacritics, kDiacriticTable);
    return tables;
}

} // namespace tarnwick::cli
