#include "CliRun.h"
#include "support/Fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

TEST(CheckCommand, BundledDataHasNotesOnly) {
    std::vector<std::string> args = Args({"check"}, BundledTableOptions());
    for (const auto& inventory : kBundledInventories)
        args.push_back(BundledInventory(inventory.name));
    const CliResult result = RunTarnwick(args);
    EXPECT_EQ(result.exitCode, 0);
    const std::vector<std::string> lines = SplitLines(result.out);
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind(BundledChart() + ":", 0), 0u) << line;
    EXPECT_THAT(result.out,
                testing::HasSubstr(BundledChart() +
                                   ":13:1: note: segment 'g' has the same feature bundle as '\xC9\xA1' (line 12)\n"));
    EXPECT_EQ(result.err, "tarnwick: 0 problems, " + std::to_string(lines.size()) + " notes\n");

    args.insert(args.begin() + 1, "--quiet");
    const CliResult quiet = RunTarnwick(args);
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.out + quiet.err, "");
}

struct CheckCase {
    const char* what;
    std::string chart;
    std::string table;
    std::string inventory;
    std::vector<std::string> out; // {F}, {D} and {I} stand for the paths of the three files
    std::string err;
};

std::string Named(std::string text, const TableFolder& tables, const std::string& inventory) {
    const std::vector<std::pair<std::string, std::string>> paths = {
        {"{F}", tables.File("F.TXT")}, {"{D}", tables.File("D.TXT")}, {"{I}", inventory}};
    for (const auto& [mark, path] : paths)
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + path.size()))
            text.replace(at, mark.size(), path);
    return text;
}

TEST(CheckCommand, ReportsProblemsWithFileLineAndColumn) {
    const std::vector<CheckCase> cases = {
        {"clean", kStopsChart, kAspirationTable, "p\r\nb\xCA\xB0\r\nm\r\n", {}, "tarnwick: no problems found\n"},
        {"an inventory's problems",
         kStopsChart,
         kAspirationTable,
         "p\r\n b\xCA\xB0x\r\np\r\n",
         {"{I}:2:2: symbol 'b\xCA\xB0x' can't be used: character U+0078 LATIN SMALL LETTER X is no diacritic",
          "{I}:3:1: phone 'p' is listed twice (first on line 1)"},
         "tarnwick: 2 problems, 0 notes\n"},
        {"a diacritic that can never match",
         kStopsChart,
         "aspirated,hh,superscript,None,None,None\r\nEndOfRequirements\r\nNone,None,None\r\n",
         "p\r\n",
         {"{D}:1:11: symbol 'hh' of diacritic 'aspirated' is 2 characters and can never match (a diacritic symbol "
          "is one character)"},
         "tarnwick: 1 problem, 0 notes\n"},
        {"a chart cut short stops the check there",
         "voice,nasal,sonorant,NoMoreFeatures\r\np,,-,-,1,\r\n",
         kAspirationTable,
         "p\r\n",
         {"{F}:2:8: value '1' for feature 'sonorant' of segment 'p' stores nothing (write +, - or 0)",
          "{F}:3:1: the file ends before NoMoreSegments"},
         "tarnwick: the diacritic table and the inventories not checked: {F} must be complete first\n"
         "tarnwick: 2 problems, 0 notes\n"},
    };
    for (const CheckCase& c : cases) {
        const TableFolder tables(c.chart, c.table);
        const std::string inventory = tables.Write("x.inv", c.inventory);
        const CliResult result = RunTarnwick(Args({"check"}, tables.Options(), {inventory}));
        std::vector<std::string> expected;
        for (const std::string& line : c.out)
            expected.push_back(Named(line, tables, inventory));
        EXPECT_EQ(SplitLines(result.out), expected) << c.what;
        EXPECT_EQ(result.err, Named(c.err, tables, inventory)) << c.what;
        EXPECT_EQ(result.exitCode, c.out.empty() ? 0 : 1) << c.what;
    }
}

TEST(CheckCommand, CleanFilesSaySoUnlessQuiet) {
    const TableFolder tables;
    const std::string inventory = tables.Write("x.inv", "p\r\nb\r\n");
    const CliResult clean = RunTarnwick(Args({"check"}, tables.Options(), {inventory}));
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(clean.out, "");
    EXPECT_EQ(clean.err, "tarnwick: no problems found\n");
    const CliResult quiet = RunTarnwick(Args({"check", "--quiet"}, tables.Options(), {inventory}));
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.out + quiet.err, "");
}

TEST(CheckCommand, UnreadableFilesExitWith2) {
    const TableFolder tables;
    const CliResult noInventory = RunTarnwick(Args({"check"}, tables.Options(), {tables.File("gone.inv")}));
    EXPECT_EQ(noInventory.exitCode, 2);
    EXPECT_EQ(noInventory.err,
              "tarnwick: " + tables.File("gone.inv") + ": can't open the file: No such file or directory\n");

    const CliResult noTable =
        RunTarnwick({"check", "--features", tables.File("F.TXT"), "--diacritics", tables.File("gone.TXT")});
    EXPECT_EQ(noTable.exitCode, 2);
    EXPECT_EQ(noTable.err,
              "tarnwick: " + tables.File("gone.TXT") + ": can't find the diacritic table given to --diacritics\n");

    const CliResult noChart = RunTarnwick({"check", "--features", tables.File("gone/F.TXT")});
    EXPECT_EQ(noChart.exitCode, 2);
    EXPECT_EQ(noChart.err,
              "tarnwick: " + tables.File("gone/F.TXT") + ": can't find the feature chart given to --features\n");
}

// The bundled tables beside the program: their notes are the bundled data's, so
// they are only counted unless --verbose asks for them, and then come last.
struct BundledNotesCase {
    const char* what;
    std::vector<std::string> flags;
    bool withInventory; // one with a phone listed twice
    bool notesShown;
    bool countShown;
};

TEST(CheckCommand, BundledNotesOnlyWithVerboseAndLast) {
    const TempFolder folder;
    const std::string inventory = folder.Write("x.inv", "p\r\np\r\n");
    const std::string finding = inventory + ":2:1: phone 'p' is listed twice (first on line 1)";
    const std::string chart = std::string(TARNWICK_TEST_BINARY_DIR) + "/OLDFEAT.TXT";
    const std::vector<std::string> notes = SplitLines(RunTarnwick({"check", "--features", chart}).out);
    ASSERT_FALSE(notes.empty());
    const std::string leftOut =
        "; " + std::to_string(notes.size()) + " notes about the bundled tables left out (--verbose shows them)";

    const std::vector<BundledNotesCase> cases = {
        {"by default only counted", {}, false, false, true},
        {"by default an inventory's findings alone", {}, true, false, true},
        {"--verbose shows them", {"--verbose"}, false, true, true},
        {"--verbose shows them after an inventory's findings", {"-v"}, true, true, true},
        {"--quiet drops them with --verbose too", {"--quiet", "--verbose"}, true, false, false},
    };
    for (const BundledNotesCase& c : cases) {
        const CliResult result = RunTarnwick(Args(
            {"check"}, c.flags, c.withInventory ? std::vector<std::string>{inventory} : std::vector<std::string>{}));
        std::vector<std::string> expected;
        if (c.withInventory)
            expected.push_back(finding);
        if (c.notesShown)
            expected.insert(expected.end(), notes.begin(), notes.end());
        EXPECT_EQ(SplitLines(result.out), expected) << c.what;
        const std::string problems = c.withInventory ? "1 problem, " : "0 problems, ";
        const std::string count = c.notesShown ? std::to_string(notes.size()) + " notes" : "0 notes" + leftOut;
        EXPECT_EQ(result.err, c.countShown ? "tarnwick: " + problems + count + "\n" : "") << c.what;
        EXPECT_EQ(result.exitCode, c.withInventory ? 1 : 0) << c.what;
    }
}

} // namespace
} // namespace tarnwick::test
