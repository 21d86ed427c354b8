/*
 * Tests how the table files are chosen from the places searched and then loaded, each test using
 * its own throwaway installation. Installation makes a temporary root holding bin/,
 * share/tarnwick/ and data/, and sets $TARNWICK_DATA when asked. It hands ChooseTables the list of
 * places in the program's own order. Expanded turns the {P}, {S} and {D} tokens in expected paths
 * and messages into absolute paths under that root. Each test writes files with Put, calls
 * ChooseTables and then LoadTables with a ScriptedPerson, and compares the chosen paths, the
 * thrown file errors or the warnings.
 */
#include "api/LoadTables.h"
#include "support/CharacterNames.h"
#include "support/ExpectFileError.h"
#include "support/Fixtures.h"
#include "support/ScopedVariable.h"
#include "support/ScriptedPerson.h"
#include "tables/TablePlaces.h"

#include <gtest/gtest.h>

#include <optional>

namespace tarnwick {
namespace {

using test::kAspirationTable;
using test::kStopsChart;
using test::ScopedVariable;
using test::ScriptedPerson;
using test::TempFolder;

// An installation in a fresh folder: the program's folder {P} is bin/, the
// installed tables' {S} share/tarnwick/, and {D} a folder $TARNWICK_DATA may
// name; the places are looked in as the programs look in them.
class Installation {
public:
    // The initializer list runs in declaration order, so root_ exists before data_ and person_
    // take paths from it. data_ is given root/data only when dataVariable is true and nullopt
    // otherwise. The empty bin/tarnwick file gives {P} a file with the program's name.
    explicit Installation(bool dataVariable = false)
        : data_(kDataVariable, dataVariable ? std::optional(root_.File("data")) : std::nullopt),
          person_(root_.File("bin")) {
        root_.Write("bin/tarnwick", "");
    }
    // "S/OLDFEAT.TXT" writes the file in {S}.
    void Put(const std::string& file, const std::string& bytes) const { root_.Write(Expanded(file, false), bytes); }
    // Each token is three characters, hence the 3 in replace, and the text is searched again from
    // the start after every replacement, so every occurrence is replaced. For example, "{P}/F.TXT"
    // becomes root_.File("bin") followed by "/F.TXT", or "bin/F.TXT" when absolute is false. A
    // text without tokens, such as "/my/F.TXT", comes back unchanged.
    std::string Expanded(std::string text, bool absolute = true) const {
        const std::pair<const char*, const char*> places[] = {
            {"{P}", "bin"}, {"{S}", "share/tarnwick"}, {"{D}", "data"}};
        for (const auto& [token, folder] : places)
            for (auto at = text.find(token); at != std::string::npos; at = text.find(token))
                text.replace(at, 3, absolute ? root_.File(folder) : folder);
        return text;
    }
    ScriptedPerson& Person() { return person_; }
    // The places come from the bin folder and the installed tables folder derived from it. The
    // expected messages show the order {P}, {D}, {S}, with {D} listed in the cases that set the
    // variable.
    std::vector<std::string> Places() const {
        const std::string bin = root_.File("bin");
        return TablePlaces(bin, InstalledTablesFolder(bin));
    }

private:
    // Declared first, because data_ and person_ are built from its paths.
    TempFolder root_;
    ScopedVariable data_;
    ScriptedPerson person_;
};

// An empty string means the option was not given, so that table stays unset and ChooseTables
// searches for it. A non-empty string becomes a file source with the path as written, so any
// tokens in it must be expanded by the caller.
TableChoice Options(const std::string& chart, const std::string& features = "", const std::string& diacritics = "") {
    TableChoice choice;
    choice.chart = chart;
    if (!features.empty())
        choice.features = InputSource::File(features);
    if (!diacritics.empty())
        choice.diacritics = InputSource::File(diacritics);
    return choice;
}

// Which files a command reads, from the places that hold which tables.
struct ChoiceCase {
    const char* what;
    std::vector<std::string> present;
    TableChoice options;
    // Expected chosen paths, with tokens expanded before comparing; an option's path without
    // tokens must come back as given.
    std::string features;
    std::string diacritics;
    // When true, the variable names {D}, putting that folder among the places.
    bool dataVariable = false;
};

// Covers the search order and the rule that a found chart takes its diacritic table from its own
// folder.
TEST(ChooseTables, BundledTablesComeFromTheFirstPlaceHoldingTheChart) {
    // In "the table stays with its chart", OLDFEAT.TXT is in {P} and DIACRITICS.TXT only in {S},
    // yet the expected table is {P}/DIACRITICS.TXT, which was never written: the table's path
    // follows the chart rather than being searched for. The phoible chart passes over
    // {P}/OLDFEAT.TXT because the file sought is phoible/OLDFEAT.TXT. When --features names the
    // chart, the table is searched for on its own and found in {D}.
    const std::vector<ChoiceCase> cases = {
        {"beside the program",
         {"{P}/OLDFEAT.TXT", "{P}/DIACRITICS.TXT", "{S}/OLDFEAT.TXT", "{S}/DIACRITICS.TXT"},
         Options("default"),
         "{P}/OLDFEAT.TXT",
         "{P}/DIACRITICS.TXT"},
        {"installed",
         {"{S}/OLDFEAT.TXT", "{S}/DIACRITICS.TXT"},
         Options("default"),
         "{S}/OLDFEAT.TXT",
         "{S}/DIACRITICS.TXT"},
        {"named by the variable",
         {"{D}/OLDFEAT.TXT", "{D}/DIACRITICS.TXT"},
         Options("default"),
         "{D}/OLDFEAT.TXT",
         "{D}/DIACRITICS.TXT",
         true},
        {"the variable comes before the installed tables",
         {"{S}/OLDFEAT.TXT", "{S}/DIACRITICS.TXT", "{D}/OLDFEAT.TXT", "{D}/DIACRITICS.TXT"},
         Options("default"),
         "{D}/OLDFEAT.TXT",
         "{D}/DIACRITICS.TXT",
         true},
        {"the program's folder comes before the variable",
         {"{P}/OLDFEAT.TXT", "{P}/DIACRITICS.TXT", "{D}/OLDFEAT.TXT", "{D}/DIACRITICS.TXT"},
         Options("default"),
         "{P}/OLDFEAT.TXT",
         "{P}/DIACRITICS.TXT",
         true},
        {"the table stays with its chart",
         {"{P}/OLDFEAT.TXT", "{S}/DIACRITICS.TXT"},
         Options("default"),
         "{P}/OLDFEAT.TXT",
         "{P}/DIACRITICS.TXT"},
        {"the phoible chart",
         {"{P}/OLDFEAT.TXT", "{S}/phoible/OLDFEAT.TXT", "{S}/phoible/DIACRITICS.TXT"},
         Options("phoible"),
         "{S}/phoible/OLDFEAT.TXT",
         "{S}/phoible/DIACRITICS.TXT"},
        {"--features names the chart, the table is found alone",
         {"{D}/DIACRITICS.TXT"},
         Options("default", "/my/F.TXT"),
         "/my/F.TXT",
         "{D}/DIACRITICS.TXT",
         true},
        {"--features and the phoible chart's table",
         {"{S}/phoible/DIACRITICS.TXT"},
         Options("phoible", "/my/F.TXT"),
         "/my/F.TXT",
         "{S}/phoible/DIACRITICS.TXT"},
        {"--diacritics overrides the chart's table",
         {"{S}/phoible/OLDFEAT.TXT", "{S}/phoible/DIACRITICS.TXT"},
         Options("phoible", "", "/my/D.TXT"),
         "{S}/phoible/OLDFEAT.TXT",
         "/my/D.TXT"},
        {"both named: no search", {}, Options("phoible", "F.TXT", "D.TXT"), "F.TXT", "D.TXT"},
    };
    for (const ChoiceCase& c : cases) {
        // A fresh Installation per case gives a new folder and its own variable setting.
        Installation installation(c.dataVariable);
        for (const std::string& file : c.present)
            installation.Put(file, "");
        const ChosenTables chosen = ChooseTables(c.options, installation.Places());
        // Expanded gives the absolute paths that ChooseTables returns for found or derived files.
        EXPECT_EQ(chosen.features.source.path, installation.Expanded(c.features)) << c.what;
        EXPECT_EQ(chosen.diacritics.source.path, installation.Expanded(c.diacritics)) << c.what;
    }
}

// A missing table is named with every place looked in, or with the option
// that named it; no box meant for the desktop program is shown.
struct MissingTableCase {
    const char* what;
    // Pairs of file and contents, written before the tables are chosen.
    std::vector<std::pair<std::string, std::string>> present;
    TableChoice options;
    // Holds tokens that are expanded to absolute paths before comparing.
    std::string message;
    bool dataVariable = false;
};

TEST(LoadTables, MissingTableSaysWhereItLookedAndWhatToPass) {
    const std::vector<MissingTableCase> cases = {
        {"the bundled chart",
         {},
         Options("default"),
         "can't find the feature chart OLDFEAT.TXT (looked in {P}, {S}); name one with --features FILE"},
        {"the bundled chart, with the variable",
         {{"{D}/DIACRITICS.TXT", kAspirationTable}},
         Options("default"),
         "can't find the feature chart OLDFEAT.TXT (looked in {P}, {D}, {S}); name one with --features FILE",
         true},
        {"the phoible chart",
         {{"{P}/OLDFEAT.TXT", kStopsChart}},
         Options("phoible"),
         "can't find the feature chart phoible/OLDFEAT.TXT (looked in {P}, {S}); name one with --features FILE"},
        {"the bundled table beside its chart",
         {{"{P}/OLDFEAT.TXT", kStopsChart}, {"{S}/DIACRITICS.TXT", kAspirationTable}},
         Options("default"),
         "can't find the diacritic table DIACRITICS.TXT (looked in {P}); name one with --diacritics FILE"},
        {"the installed table beside its chart",
         {{"{S}/OLDFEAT.TXT", kStopsChart}},
         Options("default"),
         "can't find the diacritic table DIACRITICS.TXT (looked in {S}); name one with --diacritics FILE"},
        {"the bundled table for a chart named",
         {{"{P}/F.TXT", kStopsChart}},
         Options("default", "{P}/F.TXT"),
         "can't find the diacritic table DIACRITICS.TXT (looked in {P}, {D}, {S}); name one with --diacritics FILE",
         true},
        {"a chart named",
         {{"{P}/DIACRITICS.TXT", kAspirationTable}},
         Options("default", "{P}/missing.txt"),
         "{P}/missing.txt: can't find the feature chart given to --features"},
        {"a chart in a folder that isn't there",
         {},
         Options("default", "{P}/gone/F.TXT"),
         "{P}/gone/F.TXT: can't find the feature chart given to --features"},
        {"a table named",
         {{"{P}/OLDFEAT.TXT", kStopsChart}},
         Options("default", "", "{P}/missing.txt"),
         "{P}/missing.txt: can't find the diacritic table given to --diacritics"},
    };
    for (const MissingTableCase& c : cases) {
        Installation installation(c.dataVariable);
        for (const auto& [file, bytes] : c.present)
            installation.Put(file, bytes);
        // Option paths such as "{P}/missing.txt" hold tokens, so they are expanded in a copy,
        // since the case is const.
        TableChoice options = c.options;
        if (options.features)
            options.features->path = installation.Expanded(options.features->path);
        if (options.diacritics)
            options.diacritics->path = installation.Expanded(options.diacritics->path);
        ScriptedPerson& person = installation.Person();
        const std::string message = installation.Expanded(c.message);

        // In "the bundled table beside its chart" the chart is found in {P}, so only {P} is
        // reported for the table, although {S} holds one. When the chart is named by --features,
        // every place is listed for the table.
        const ChosenTables chosen = ChooseTables(options, installation.Places());
        // The failure must come as a thrown FileNotFound carrying the whole message, and the
        // person's message list staying empty shows that no box was shown.
        EXPECT_FILE_ERROR(LoadTables(chosen, person), ErrorKind::FileNotFound, message) << c.what;
        EXPECT_TRUE(person.messages.empty()) << c.what;
    }
}

// A table read with another chart than its own says which it was and why.
TEST(LoadTables, DiacriticTableOfAnotherChartIsNamedWithWhyItWasRead) {
    Installation installation;
    installation.Put("{P}/OLDFEAT.TXT", kStopsChart);
    // This table gives each diacritic two values, None and None, while the stops chart has three
    // features, so reading it fails.
    installation.Put("{P}/DIACRITICS.TXT", "aspirated,h,superscript,None,None\r\nEndOfRequirements\r\nNone,None\r\n");
    // The same chart under another name; naming it with --features makes the bundled table be read
    // for a chart it was not given with.
    installation.Put("{P}/F.TXT", kStopsChart);
    ScriptedPerson& person = installation.Person();
    const std::string table = installation.Expanded("{P}/DIACRITICS.TXT");
    // When the chart was found by the search, the error states only the mismatch in counts.
    EXPECT_FILE_ERROR(LoadTables(ChooseTables(Options("default"), installation.Places()), person),
                      ErrorKind::PathFileAccess, table + ": 2 values per diacritic, but the chart has 3 features");
    const std::string chart = installation.Expanded("{P}/F.TXT");
    // When the chart was named, the message adds which table was read, why, and which option would
    // name the right one.
    EXPECT_FILE_ERROR(LoadTables(ChooseTables(Options("default", chart), installation.Places()), person),
                      ErrorKind::PathFileAccess,
                      table +
                          ": 2 values per diacritic, but the chart has 3 features; it is the bundled default "
                          "chart's diacritic table, read because no diacritic table was given with the feature "
                          "chart " +
                          chart + ": name the table made for that chart with --diacritics FILE");
    // With other option names the message names the table option as given, "diacritics=" instead
    // of "--diacritics FILE".
    TableOptionNames python{"features=", "diacritics=", ""};
    EXPECT_FILE_ERROR(LoadTables(ChooseTables(Options("default", chart), installation.Places()), person, python),
                      ErrorKind::PathFileAccess,
                      table +
                          ": 2 values per diacritic, but the chart has 3 features; it is the bundled default "
                          "chart's diacritic table, read because no diacritic table was given with the feature "
                          "chart " +
                          chart + ": name the table made for that chart with diacritics=");
}

// Tables given as texts, as a page without files gives them, read as files are.
TEST(LoadTables, TextsReadAsFiles) {
    TableChoice choice;
    // A text source carries its bytes together with the name that messages use in place of a path.
    choice.features = InputSource::Text(kStopsChart, "chart.txt");
    choice.diacritics = InputSource::Text(kAspirationTable, "table.txt");
    ScriptedPerson person;
    // Both tables are given, so nothing is searched, and the place list can name a folder that
    // does not exist.
    const LoadedTables loaded = LoadTables(ChooseTables(choice, {"/nonexistent"}), person);
    // kStopsChart has 3 features and 3 segments, and the aspiration table has 1 diacritic.
    EXPECT_EQ(loaded.tables.NumFeatures(), 3);
    EXPECT_EQ(loaded.tables.NumSegments(), 3);
    EXPECT_EQ(loaded.tables.NumDiacritics(), 1);
    choice.features = InputSource::Text("voice,NoMoreFeatures\r\np,,+", "cut.txt");
    EXPECT_FILE_ERROR(LoadTables(ChooseTables(choice, {"/nonexistent"}), person), ErrorKind::InputPastEnd,
                      "cut.txt line 2: the file ends before the record of segment 'p' is complete");
}

// A value field that stores nothing is a warning with its file, line and
// column, the chart's first; the tables read it as the check does: no value.
TEST(LoadTables, WarnsAboutEveryValueThatStoresNothing) {
    TableChoice choice;
    // p's voice value is U+2212 MINUS SIGN rather than the ASCII hyphen, while b's is an ASCII +.
    // In "p,,−," the value sits at column 4: p at 1, the commas at 2 and 3.
    choice.features =
        InputSource::Text("voice,NoMoreFeatures\r\np,,\u2212,\r\nb,,+,\r\nNoMoreSegments\r\n", "chart.txt");
    choice.diacritics = InputSource::Text("asp,h,k,x\r\nEndOfRequirements\r\n\u2013\r\n", "table.txt");
    ScriptedPerson person;
    const LoadedTables loaded = LoadTables(ChooseTables(choice, {"/nonexistent"}), person);
    std::vector<std::string> warnings;
    for (const Finding& warning : loaded.warnings) {
        EXPECT_EQ(warning.severity, Severity::Problem);
        warnings.push_back(warning.file + ":" + std::to_string(warning.line) + ":" + std::to_string(warning.column) +
                           ": " + warning.message);
    }
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "chart.txt:2:4: value '\u2212' for feature 'voice' of segment 'p' stores nothing (" +
                      test::ValueHintFor("-", "U+2212", "MINUS SIGN", "U+002D", "HYPHEN-MINUS") + ")",
                  "table.txt:1:9: requirement value 'x' for feature 'voice' of diacritic 'asp' stores nothing (write "
                  "None, +, - or 0)",
                  "table.txt:3:1: effect value '\u2013' for feature 'voice' of diacritic 'asp' stores nothing (" +
                      test::ValueHintFor("-", "U+2013", "EN DASH", "U+002D", "HYPHEN-MINUS") + ")"}));
    // With one feature the second index picks the segment: p's minus sign reads as 0, no value,
    // and b's + reads as 1.
    EXPECT_EQ(loaded.tables.FeatureValues(1, 1), 0);
    EXPECT_EQ(loaded.tables.FeatureValues(1, 2), 1);

    // Correct tables, loaded with the same person, give no warnings.
    choice.features = InputSource::Text(kStopsChart, "chart.txt");
    choice.diacritics = InputSource::Text(kAspirationTable, "table.txt");
    EXPECT_TRUE(LoadTables(ChooseTables(choice, {"/nonexistent"}), person).warnings.empty());
}

} // namespace
} // namespace tarnwick
