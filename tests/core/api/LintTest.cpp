/*
 * Tests of Lint and LintInputs, which check chosen tables and inventories and collect the findings
 * into a LintReport. Each test builds its tables with ChooseTables, either from texts or from a
 * temporary folder. It runs the lint with a ScriptedPerson and renders the report's items through
 * Lines before comparing them. Besides the text and order of the findings, the tests check the
 * Problems and Notes counts, the unreadable flag and leftOut.
 */
#include "api/Lint.h"
#include "support/Fixtures.h"
#include "support/ScriptedPerson.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using test::kAspirationTable;
using test::kStopsChart;

// "F.TXT:2:1: message", or the message of an item without a finding.
std::vector<std::string> Lines(const LintReport& report) {
    // Items that carry no finding, such as a file that can't be read or a note about skipped
    // checks, fall back to their own message.
    std::vector<std::string> lines;
    for (const LintItem& item : report.items)
        lines.push_back(item.finding ? item.finding->file + ":" + std::to_string(item.finding->line) + ": " +
                                           item.finding->message
                                     : item.message);
    return lines;
}

// The chart text is named F.TXT and the table text D.TXT, so findings carry those names. The only
// search path given is "/nonexistent".
ChosenTables Texts(const std::string& chart, const std::string& table) {
    return ChooseTables({kDefaultChart, InputSource::Text(chart, "F.TXT"), InputSource::Text(table, "D.TXT")},
                        {"/nonexistent"});
}

// Tables and inventories given as texts are checked as files are, in order:
// the chart, the table, each inventory.
TEST(Lint, TextsInOrder) {
    // The expectation at the end shows that linting texts puts no messages to the person.
    test::ScriptedPerson person;
    // There is one problem per source: the chart gives p the value x under sonorant, inventory one
    // lists p twice, and inventory two uses q. The expected lines come out in that same order.
    const LintReport report = Lint(
        Texts("voice,nasal,sonorant,NoMoreFeatures\r\np,,-,-,x,\r\nb,,+,-,-,\r\nNoMoreSegments\r\n", kAspirationTable),
        {InputSource::Text("p\r\np\r\n", "one"), InputSource::Text("b\r\nq\r\n", "two")}, person);
    EXPECT_THAT(Lines(report),
                testing::ElementsAre("F.TXT:2: value 'x' for feature 'sonorant' of segment 'p' stores nothing "
                                     "(write +, - or 0)",
                                     "one:2: phone 'p' is listed twice (first on line 1)",
                                     "two:2: symbol 'q' can't be used: no base segment"));
    EXPECT_EQ(report.Problems(), 3);
    EXPECT_EQ(report.Notes(), 0);
    EXPECT_FALSE(report.unreadable);
    EXPECT_TRUE(person.messages.empty());
}

TEST(Lint, ACutShortTableLeavesWhatDependsOnItUnchecked) {
    test::ScriptedPerson person;
    const LintReport chartCut = Lint(Texts("voice,NoMoreFeatures\r\np,,+,\r\n", kAspirationTable),
                                     {InputSource::Text("p\r\n", "x.inv")}, person);
    EXPECT_THAT(Lines(chartCut), testing::ElementsAre("F.TXT:3: the file ends before NoMoreSegments",
                                                      "the diacritic table and the inventories not checked: F.TXT "
                                                      "must be complete first"));
    // With the table cut short but no inventories given, the report has a single line, and no
    // skipped-checks item is added.
    const LintReport tableCut = Lint(Texts(kStopsChart, "aspirated,h,superscript\r\n"), {}, person);
    EXPECT_EQ(Lines(tableCut).size(), 1u) << "no inventory: nothing said about inventories";
}

TEST(Lint, AnUnreadableInventoryIsAnItemAndTheOthersAreChecked) {
    test::ScriptedPerson person;
    // The path gone.inv is never written in the new folder, so opening it fails.
    const test::TempFolder folder;
    const LintReport report =
        Lint(Texts(kStopsChart, kAspirationTable),
             {InputSource::File(folder.File("gone.inv")), InputSource::Text("p\r\np\r\n", "two")}, person);
    // There are two items, the open failure first and then inventory two's duplicate p, so one
    // unreadable inventory does not stop the next.
    ASSERT_EQ(report.items.size(), 2u);
    ASSERT_TRUE(report.items[0].error);
    EXPECT_EQ(report.items[0].error->Kind(), ErrorKind::FileNotFound);
    EXPECT_EQ(report.items[0].message, folder.File("gone.inv") + ": can't open the file: No such file or directory");
    EXPECT_TRUE(report.unreadable);
    EXPECT_EQ(report.Problems(), 1);
}

// A list of symbols, as a binding is given one, is checked as a file of them is.
TEST(Lint, AListOfSymbolsAsAFileOfThem) {
    test::ScriptedPerson person;
    const ChosenTables chosen = Texts(kStopsChart, kAspirationTable);
    // Both forms carry the same name, and a list entry's position gives its line: x is entry 2 and
    // the second p is entry 3. The text version ends with NoMorePhones.
    const LintReport fromList = LintInputs(chosen, {InventoryInput::Symbols({"p", "x", "p"}, "list")}, person);
    const LintReport fromText = LintInputs(
        chosen, {InventoryInput::From(InputSource::Text("p\r\nx\r\np\r\nNoMorePhones\r\n", "list"))}, person);
    const std::vector<std::string> expected = {"list:2: symbol 'x' can't be used: no base segment",
                                               "list:3: phone 'p' is listed twice (first on line 1)"};
    EXPECT_EQ(Lines(fromList), expected);
    EXPECT_EQ(Lines(fromText), expected);
}

// Notes about a bundled table are the bundled data's: counted unless asked
// for, and then after every other finding.
TEST(Lint, NotesAboutBundledTablesLastAndOnlyWhenAsked) {
    const std::string chart = "voice,NoMoreFeatures\r\np,,+,\r\nb,,+,\r\nNoMoreSegments\r\n";
    const test::TempFolder place;
    place.Write("OLDFEAT.TXT", chart);
    place.Write("DIACRITICS.TXT", "EndOfRequirements\r\n");
    test::ScriptedPerson person;
    const std::vector<InputSource> inventories = {InputSource::Text("p\r\np\r\n", "x.inv")};
    const ChosenTables bundled = ChooseTables({}, {place.Path()});

    // Without verbose, the only item is the inventory's finding. The one note about the chart is
    // counted in leftOut and not shown.
    const LintReport quiet = Lint(bundled, inventories, person);
    EXPECT_THAT(Lines(quiet), testing::ElementsAre("x.inv:2: phone 'p' is listed twice (first on line 1)"));
    EXPECT_EQ(quiet.leftOut, 1);

    // With verbose, the note appears as the second item, after the inventory's finding, and
    // nothing is left out.
    const LintReport verbose = Lint(bundled, inventories, person, {.verbose = true});
    ASSERT_EQ(verbose.items.size(), 2u);
    EXPECT_EQ(verbose.items[1].finding->severity, Severity::Note);
    EXPECT_EQ(verbose.leftOut, 0);

    // The same chart given by the person: its notes are the person's, in place.
    const LintReport named =
        Lint(ChooseTables({kDefaultChart, InputSource::Text(chart, "mine"), std::nullopt}, {place.Path()}), inventories,
             person);
    ASSERT_EQ(named.items.size(), 2u);
    EXPECT_EQ(named.items[0].finding->file, "mine");
    EXPECT_EQ(named.leftOut, 0);
}

} // namespace
} // namespace tarnwick
