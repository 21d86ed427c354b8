#include "TableFiles.h"
#include "support/ExpectFileError.h"
#include "support/Fixtures.h"
#include "support/ScriptedPerson.h"

#include <gtest/gtest.h>

namespace tarnwick::cli {
namespace {

using test::kAspirationTable;
using test::kStopsChart;
using test::ScriptedPerson;
using test::TempFolder;

// A missing table is named with the option that names another; no box meant
// for the desktop program is shown. {P} stands for the program's folder.
struct MissingTableCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> present; // files in the program's folder
    std::string features;                                     // as --features gives it; empty: the bundled one
    std::string diacritics;
    std::string message;
};

std::string InFolder(std::string text, const std::string& folder) {
    for (auto at = text.find("{P}"); at != std::string::npos; at = text.find("{P}", at + folder.size()))
        text.replace(at, 3, folder);
    return text;
}

TEST(TableFiles, MissingTableSaysWhatToPass) {
    const std::vector<MissingTableCase> cases = {
        {"the bundled chart",
         {},
         "",
         "",
         "can't find the feature chart OLDFEAT.TXT (looked in {P}); name one with --features FILE"},
        {"the bundled table",
         {{"OLDFEAT.TXT", kStopsChart}},
         "",
         "",
         "can't find the diacritic table DIACRITICS.TXT (looked in {P}); name one with --diacritics FILE"},
        {"a chart named",
         {{"DIACRITICS.TXT", kAspirationTable}},
         "{P}/missing.txt",
         "",
         "can't find the feature chart {P}/missing.txt given to --features"},
        {"a chart in a folder that isn't there",
         {},
         "{P}/gone/F.TXT",
         "",
         "can't find the feature chart {P}/gone/F.TXT given to --features"},
        {"a table named",
         {{"OLDFEAT.TXT", kStopsChart}},
         "",
         "{P}/missing.txt",
         "can't find the diacritic table {P}/missing.txt given to --diacritics"},
    };
    for (const MissingTableCase& c : cases) {
        const TempFolder program;
        for (const auto& [name, bytes] : c.present)
            program.Write(name, bytes);
        ScriptedPerson person(program.Path());
        const TablePaths paths =
            ChosenTables(InFolder(c.features, program.Path()), InFolder(c.diacritics, program.Path()), person);
        EXPECT_FILE_ERROR(LoadTables(paths, person), ErrFileNotFound, InFolder(c.message, program.Path())) << c.what;
        const bool chartMissing = c.message.find("feature chart") != std::string::npos;
        EXPECT_FILE_ERROR(RequireTable(chartMissing ? paths.features : paths.diacritics,
                                       chartMissing ? kFeatureChart : kDiacriticTable, person),
                          ErrFileNotFound, InFolder(c.message, program.Path()))
            << c.what;
        EXPECT_TRUE(person.messages.empty()) << c.what;
    }
}

} // namespace
} // namespace tarnwick::cli
