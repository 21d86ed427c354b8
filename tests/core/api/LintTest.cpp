#include "api/Lint.h"

#include "api/UnattendedPerson.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using test::kAspirationTable;
using test::kStopsChart;

ChosenTables FromTexts(const std::string& chart, const std::string& table) {
    ChosenTables chosen;
    chosen.features.source = InputSource::Text(chart, "F.TXT");
    chosen.diacritics.source = InputSource::Text(table, "D.TXT");
    return chosen;
}

// "file:line: message" per finding.
std::vector<std::string> Placed(const LintReport& report) {
    std::vector<std::string> lines;
    for (const LintItem& item : report.items)
        lines.push_back(item.finding ? item.finding->file + ":" + std::to_string(item.finding->line) + ": " +
                                           item.finding->message
                                     : item.message);
    return lines;
}

TEST(Lint, ChecksAListOfSymbolsAsItChecksAFileOfThem) {
    UnattendedPerson person;
    const ChosenTables chosen = FromTexts(kStopsChart, kAspirationTable);
    const LintReport fromList = Lint(chosen, {InventoryInput::Symbols({"p", "x", "p"}, "list")}, person);
    const LintReport fromText =
        Lint(chosen, {InventoryInput::From(InputSource::Text("p\r\nx\r\np\r\nNoMorePhones\r\n", "list"))}, person);

    const std::vector<std::string> expected = {
        "list:2: symbol 'x' can't be used: no base segment",
        "list:3: phone 'p' is listed twice (first on line 1)",
    };
    EXPECT_EQ(Placed(fromList), expected);
    EXPECT_EQ(Placed(fromText), expected);
}

TEST(Lint, AnUnreadableInventoryIsReportedAndTheRestChecked) {
    UnattendedPerson person;
    const LintReport report = Lint(
        FromTexts(kStopsChart, kAspirationTable),
        {InventoryInput::From(InputSource::File("/nowhere/x.inv")), InventoryInput::Symbols({"q"}, "list")}, person);

    ASSERT_EQ(report.items.size(), 2u);
    EXPECT_TRUE(report.unreadable);
    ASSERT_TRUE(report.items[0].error.has_value());
    EXPECT_EQ(report.items[0].error->FileName(), "/nowhere/x.inv");
    EXPECT_EQ(Placed(report)[1], "list:1: symbol 'q' can't be used: no base segment");
}

} // namespace
} // namespace tarnwick
