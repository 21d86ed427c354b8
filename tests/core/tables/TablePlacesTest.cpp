/*
 * Tests where the core looks for its tables: TablePlaces orders the folders to search,
 * ChooseTables picks a chart and its diacritics table from the first folder holding that chart,
 * and LoadTables reads what was chosen. Each case sets $TARNWICK_DATA through a ScopedVariable or
 * builds its files in a TempFolder, and both are scoped to that case. Expected paths are written
 * with {a}, {b} and {c}, and Placed expands them against the folder's real path before they are
 * compared.
 */
#include "tables/TablePlaces.h"
#include "api/LoadTables.h"
#include "support/ExpectFileError.h"
#include "support/Fixtures.h"
#include "support/ScopedVariable.h"
#include "support/ScriptedPerson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace tarnwick {
namespace {

using test::ScopedVariable;
using test::TempFolder;

// One row of the place table: the program's folder, the value to give the data variable, and the
// places expected in order.
struct PlacesCase {
    const char* what;
    std::string programFolder;
    std::optional<std::string> data; // $TARNWICK_DATA; nothing: unset
    std::vector<std::string> places;
};

// The cases fix the order as the program's folder, then the variable, then the install folder. An
// empty variable, or one naming a folder already listed, adds nothing, so no place appears twice.
// The install folder is the parent of the program's folder plus share/tarnwick: "/opt/tw/bin"
// gives "/opt/tw/share/tarnwick". "/usr/bin/" still gives "/usr/share/tarnwick", while its own
// entry keeps the slash.
TEST(TablePlaces, OwnFolderThenDataVariableThenInstall) {
    const std::vector<PlacesCase> cases = {
        {"installed", "/usr/bin", std::nullopt, {"/usr/bin", "/usr/share/tarnwick"}},
        {"with the variable", "/opt/tw/bin", "/srv/tables", {"/opt/tw/bin", "/srv/tables", "/opt/tw/share/tarnwick"}},
        {"the variable empty", "/usr/bin", "", {"/usr/bin", "/usr/share/tarnwick"}},
        {"the variable naming share again", "/usr/bin", "/usr/share/tarnwick", {"/usr/bin", "/usr/share/tarnwick"}},
        {"the variable naming the program's folder", "/usr/bin", "/usr/bin", {"/usr/bin", "/usr/share/tarnwick"}},
        {"a relative program folder", "build/bin", std::nullopt, {"build/bin", "build/share/tarnwick"}},
        {"a folder with a trailing slash", "/usr/bin/", std::nullopt, {"/usr/bin/", "/usr/share/tarnwick"}},
    };
    for (const PlacesCase& c : cases) {
        // Declared inside the loop, so each case's setting lasts for that case only; std::nullopt
        // runs the case with the variable unset.
        const ScopedVariable data(kDataVariable, c.data);
        EXPECT_EQ(TablePlaces(c.programFolder, InstalledTablesFolder(c.programFolder)), c.places) << c.what;
    }
    // A package has no install folder: its own, then the variable.
    const ScopedVariable data(kDataVariable, std::string("/srv/tables"));
    // Called without an install folder, TablePlaces ends the list at the variable.
    EXPECT_EQ(TablePlaces("/site/tarnwick"), (std::vector<std::string>{"/site/tarnwick", "/srv/tables"}));
}

// Every chart the list names is bundled whole: it loads with its own table.
TEST(BundledCharts, EachLoadsWithItsOwnTable) {
    const std::vector<std::string> names = BundledChartNames();
    // An empty list would let the loop below pass while testing nothing.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), kDefaultChart);
    for (const std::string& name : names) {
        // Only the bundled data folder is searched, and no file is named for either table, so the
        // chart name alone picks both.
        const ChosenTables chosen = ChooseTables({name, std::nullopt, std::nullopt}, {test::BundledData()});
        ASSERT_TRUE(chosen.features.found) << name;
        test::ScriptedPerson person;
        const LoadedTables loaded = LoadTables(chosen, person);
        // Nonzero counts in all three tables show the chart and its table both loaded.
        EXPECT_GT(loaded.tables.NumFeatures(), 0) << name;
        EXPECT_GT(loaded.tables.NumSegments(), 0) << name;
        EXPECT_GT(loaded.tables.NumDiacritics(), 0) << name;
    }
    // A name missing from the list raises BadFileName, and the message gives every bundled name
    // through Listed.
    EXPECT_FILE_ERROR(BundledChartFiles("Default"), ErrorKind::BadFileName,
                      "there is no bundled chart called 'Default' (the charts: " + Listed(names) + ")");
}

// Three places a, b, c in a fresh folder, holding the files listed; {a} {b}
// {c} in the expected texts stand for their paths.
struct FindCase {
    // Label printed when a check fails.
    const char* what;
    std::string chart;
    std::vector<std::string> present; // "b/OLDFEAT.TXT"; a name ending in "/" is a folder
    std::string features;             // expected; empty: none is found
    std::string diacritics;
};

// Each placeholder becomes root + "/" + its letter: with root "/tmp/x", "{b}/OLDFEAT.TXT" becomes
// "/tmp/x/b/OLDFEAT.TXT". An empty text stays empty.
std::string Placed(std::string text, const std::string& root) {
    for (const char* place : {"{a}", "{b}", "{c}"})
        for (auto at = text.find(place); at != std::string::npos; at = text.find(place))
            text.replace(at, 3, root + "/" + place[1]);
    return text;
}

// A place counts only when it holds the chart as a file. The diacritics path comes from the
// chart's place even when that file is missing there. When no place holds the chart, both paths
// name the first place. The phoible chart is looked for in a phoible subfolder.
TEST(ChooseTables, BundledChartFromTheFirstPlaceHoldingIt) {
    const std::vector<FindCase> cases = {
        {"both in the first place",
         "default",
         {"a/OLDFEAT.TXT", "a/DIACRITICS.TXT", "b/OLDFEAT.TXT"},
         "{a}/OLDFEAT.TXT",
         "{a}/DIACRITICS.TXT"},
        {"only in the last", "default", {"c/OLDFEAT.TXT", "c/DIACRITICS.TXT"}, "{c}/OLDFEAT.TXT", "{c}/DIACRITICS.TXT"},
        {"a table alone doesn't make a place",
         "default",
         {"a/DIACRITICS.TXT", "b/OLDFEAT.TXT", "b/DIACRITICS.TXT"},
         "{b}/OLDFEAT.TXT",
         "{b}/DIACRITICS.TXT"},
        {"the table goes with its chart, even when missing",
         "default",
         {"b/OLDFEAT.TXT", "c/DIACRITICS.TXT"},
         "{b}/OLDFEAT.TXT",
         "{b}/DIACRITICS.TXT"},
        {"a folder called OLDFEAT.TXT is no chart",
         "default",
         {"a/OLDFEAT.TXT/", "b/OLDFEAT.TXT"},
         "{b}/OLDFEAT.TXT",
         "{b}/DIACRITICS.TXT"},
        {"the phoible chart in its folder",
         "phoible",
         {"a/OLDFEAT.TXT", "b/phoible/OLDFEAT.TXT"},
         "{b}/phoible/OLDFEAT.TXT",
         "{b}/phoible/DIACRITICS.TXT"},
        {"none: named in the first place",
         "default",
         {"a/DIACRITICS.TXT", "b/phoible/OLDFEAT.TXT"},
         "{a}/OLDFEAT.TXT",
         "{a}/DIACRITICS.TXT"},
    };
    for (const FindCase& c : cases) {
        // A fresh folder for each case keeps one case's files from reaching the next.
        const TempFolder root;
        // A name ending in "/" makes a folder of that name. Other names become empty files, since
        // only whether they exist matters here. Either way the place folder is made as well.
        for (const std::string& name : c.present)
            if (name.back() == '/')
                std::filesystem::create_directories(root.File(name));
            else
                root.Write(name, "");
        // c is never made unless a case puts a file there: a place that isn't there is passed over.
        const std::vector<std::string> places = {root.File("a"), root.File("b"), root.File("c")};
        const ChosenTables found = ChooseTables({c.chart, std::nullopt, std::nullopt}, places);
        // Only the chosen paths are compared; nothing is loaded.
        EXPECT_EQ(found.features.source.path, Placed(c.features, root.Path())) << c.what;
        EXPECT_EQ(found.diacritics.source.path, Placed(c.diacritics, root.Path())) << c.what;
    }
}

// In an empty folder, loading the phoible chart fails with FileNotFound. The message names the
// chart with its folder, lists where it looked and points to --features.
TEST(ChooseTables, MissingPhoibleChartIsNamedWithItsFolder) {
    const TempFolder root;
    test::ScriptedPerson person;
    EXPECT_FILE_ERROR(LoadTables(ChooseTables({"phoible", std::nullopt, std::nullopt}, {root.Path()}), person),
                      ErrorKind::FileNotFound,
                      "can't find the feature chart phoible/OLDFEAT.TXT (looked in " + root.Path() +
                          "); name one with --features FILE");
}

} // namespace
} // namespace tarnwick
