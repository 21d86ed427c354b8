#include "tables/TablePlaces.h"
#include "support/ExpectFileError.h"
#include "support/Fixtures.h"
#include "support/ScopedVariable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace tarnwick {
namespace {

using test::ScopedVariable;
using test::TempFolder;

struct PlacesCase {
    const char* what;
    std::string programFolder;
    std::optional<std::string> data; // $TARNWICK_DATA; nothing: unset
    std::vector<std::string> places;
};

TEST(TablePlaces, ProgramFolderThenShareThenDataVariable) {
    const std::vector<PlacesCase> cases = {
        {"installed", "/usr/bin", std::nullopt, {"/usr/bin", "/usr/share/tarnwick"}},
        {"with the variable", "/opt/tw/bin", "/srv/tables", {"/opt/tw/bin", "/opt/tw/share/tarnwick", "/srv/tables"}},
        {"the variable empty", "/usr/bin", "", {"/usr/bin", "/usr/share/tarnwick"}},
        {"the variable naming share again", "/usr/bin", "/usr/share/tarnwick", {"/usr/bin", "/usr/share/tarnwick"}},
        {"a relative program folder", "build/bin", std::nullopt, {"build/bin", "build/share/tarnwick"}},
        {"a folder with a trailing slash", "/usr/bin/", std::nullopt, {"/usr/bin/", "/usr/share/tarnwick"}},
    };
    for (const PlacesCase& c : cases) {
        const ScopedVariable data(kDataVariable, c.data);
        EXPECT_EQ(TablePlaces(c.programFolder), c.places) << c.what;
    }
}

TEST(BundledCharts, NamesAndFiles) {
    EXPECT_EQ(BundledChartNames(), (std::vector<std::string>{"default", "phoible"}));
    const TablePaths byDefault = BundledChartFiles("default");
    EXPECT_EQ(byDefault.features, "OLDFEAT.TXT");
    EXPECT_EQ(byDefault.diacritics, "DIACRITICS.TXT");
    const TablePaths phoible = BundledChartFiles("phoible");
    EXPECT_EQ(phoible.features, "phoible/OLDFEAT.TXT");
    EXPECT_EQ(phoible.diacritics, "phoible/DIACRITICS.TXT");
    EXPECT_FILE_ERROR(BundledChartFiles("Default"), ErrBadFileName,
                      "there is no bundled chart called 'Default' (the charts: default, phoible)");
    EXPECT_FILE_ERROR(FindBundledTables("", {"/"}), ErrBadFileName,
                      "there is no bundled chart called '' (the charts: default, phoible)");
}

// Three places a, b, c in a fresh folder, holding the files listed; {a} {b}
// {c} in the expected texts stand for their paths.
struct FindCase {
    const char* what;
    std::string chart;
    std::vector<std::string> present; // "b/OLDFEAT.TXT"; a name ending in "/" is a folder
    std::string features;             // expected; empty: none is found
    std::string diacritics;
};

std::string Placed(std::string text, const std::string& root) {
    for (const char* place : {"{a}", "{b}", "{c}"})
        for (auto at = text.find(place); at != std::string::npos; at = text.find(place))
            text.replace(at, 3, root + "/" + place[1]);
    return text;
}

TEST(FindBundledTables, FirstPlaceHoldingTheChart) {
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
        {"none", "default", {"a/DIACRITICS.TXT", "b/phoible/OLDFEAT.TXT"}, "", ""},
    };
    for (const FindCase& c : cases) {
        const TempFolder root;
        for (const std::string& name : c.present)
            if (name.back() == '/')
                std::filesystem::create_directories(root.File(name));
            else
                root.Write(name, "");
        // c is never made unless a case puts a file there: a place that isn't there is passed over.
        const std::vector<std::string> places = {root.File("a"), root.File("b"), root.File("c")};
        if (c.features.empty()) {
            EXPECT_FILE_ERROR(FindBundledTables(c.chart, places), ErrFileNotFound,
                              Placed("can't find the feature chart OLDFEAT.TXT (looked in {a}, {b}, {c})", root.Path()))
                << c.what;
            continue;
        }
        const TablePaths found = FindBundledTables(c.chart, places);
        EXPECT_EQ(found.features, Placed(c.features, root.Path())) << c.what;
        EXPECT_EQ(found.diacritics, Placed(c.diacritics, root.Path())) << c.what;
    }
}

TEST(FindBundledTables, MissingPhoibleChartIsNamedWithItsFolder) {
    const TempFolder root;
    EXPECT_FILE_ERROR(FindBundledTables("phoible", {root.Path()}), ErrFileNotFound,
                      "can't find the feature chart phoible/OLDFEAT.TXT (looked in " + root.Path() + ")");
}

} // namespace
} // namespace tarnwick
