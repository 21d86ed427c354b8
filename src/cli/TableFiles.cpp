#include "TableFiles.h"

#include "FileError.h"
#include "fileops/CheckFile.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"

#include <cerrno>

namespace tarnwick::cli {
namespace {

[[noreturn]] void ThrowMissing(const std::string& path, const std::string& what, const std::string& option) {
    throw FileError(ErrFileNotFound, path, 0, "can't go on without the " + what + " (name one with " + option + ")");
}

} // namespace

TablePaths ChosenTables(const std::string& features, const std::string& diacritics, const Person& person) {
    const std::string folder = person.ProgramFolder() + "/";
    return {features.empty() ? folder + kFeatureFileName : features,
            diacritics.empty() ? folder + kDiacriticFileName : diacritics};
}

void RequireTable(const std::string& path, const std::string& what, const std::string& option, Person& person) {
    if (CheckFile(path, CheckMode::Required, person) != CheckResult::GoOn)
        ThrowMissing(path, what, option);
}

Tables LoadTables(const TablePaths& paths, Person& person) {
    Tables tables;
    if (!LoadFeatures(tables, paths.features, person))
        ThrowMissing(paths.features, "feature chart", "--features");
    if (!LoadFittingDiacritics(tables, paths.diacritics, person))
        ThrowMissing(paths.diacritics, "diacritic table", "--diacritics");
    return tables;
}

} // namespace tarnwick::cli
