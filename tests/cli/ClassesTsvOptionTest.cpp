// The --classes-tsv option of calc: a tab-separated table of the natural
// classes that R and pandas read as is, agreeing with the class report.
#include "CliRun.h"
#include "support/Fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace tarnwick::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        pieces.push_back(text.substr(start, end - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

// Rows of fields, read as read.delim and read_csv(sep="\t") would: lines end
// with LF alone, every row has the header's six fields, and no field opens
// with a quote (which those readers would take as quoting).
Rows ReadTsv(const std::string& text) {
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("\r")));
    EXPECT_TRUE(text.ends_with("\n"));
    Rows rows;
    for (const std::string& line : SplitLines(text)) {
        rows.push_back(Split(line, '\t'));
        EXPECT_EQ(rows.back().size(), 6u) << line;
        for (const std::string& field : rows.back())
            EXPECT_FALSE(field.starts_with("\"")) << line;
    }
    const std::vector<std::string> header{"class", "size", "n_members", "feature_values", "member", "member_label"};
    EXPECT_EQ(rows.empty() ? std::vector<std::string>{} : rows[0], header);
    return rows;
}

// The pieces of a report line such as "b,p," or "+voice,-nasal,".
std::vector<std::string> CommaList(const std::string& line) {
    std::vector<std::string> items = Split(line, ',');
    if (!items.empty() && items.back().empty())
        items.pop_back();
    return items;
}

// The rows the table should have, less the member as written, from the
// report's "Novel of size N: VALUES" lines and the member labels under each.
Rows RowsFromReport(const std::string& report) {
    Rows rows{{"class", "size", "n_members", "feature_values", "member_label"}};
    const std::vector<std::string> lines = Split(report, '\n');
    const std::string novel = "Novel of size ";
    int number = 0;
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        if (!lines[k].starts_with(novel))
            continue;
        const std::string head = lines[k].substr(0, lines[k].size() - 1); // less the CR
        const auto colon = head.find(": ");
        std::string values;
        for (const std::string& value : CommaList(head.substr(colon + 2)))
            values += (values.empty() ? "" : " ") + value;
        const std::string size = head.substr(novel.size(), colon - novel.size());
        const std::string classNumber = std::to_string(++number);
        std::vector<std::string> members = CommaList(lines[k + 1].substr(0, lines[k + 1].size() - 1));
        const std::string count = std::to_string(members.size());
        if (members.empty())
            members.push_back(""); // a class without phones keeps a row
        for (const std::string& member : members)
            rows.push_back({classNumber, size, count, values, member});
    }
    return rows;
}

std::string DistinctSubsets(const std::string& report) {
    const std::string key = "# of distinct subsets: ";
    const auto at = report.find(key);
    return at == std::string::npos ? "" : report.substr(at + key.size(), report.find('\r', at) - at - key.size());
}

// One row per member of each class, in the report's order, each member with a
// symbol as written where it has a label, and as many class numbers as the
// report counts distinct subsets.
void ExpectTableAgreesWithReport(const std::string& tsv, const std::string& report) {
    const Rows rows = ReadTsv(tsv);
    const Rows expected = RowsFromReport(report);
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::vector<std::string> lessWritten{rows[k][0], rows[k][1], rows[k][2], rows[k][3], rows[k][5]};
        ASSERT_EQ(lessWritten, expected[k]) << "row " << k;
        EXPECT_EQ(rows[k][4].empty(), rows[k][5].empty()) << "row " << k;
    }
    std::set<std::string> classes;
    for (std::size_t k = 1; k < rows.size(); ++k)
        classes.insert(rows[k][0]);
    EXPECT_EQ(std::to_string(classes.size()), DistinctSubsets(report));
}

TEST(ClassesTsvOption, AClassWithoutPhonesKeepsARow) {
    const TableFolder tables(kConsonantsAndVowelsChart, "EndOfRequirements\r\n");
    const std::string inventory = tables.Write("mixed.inv", "b\r\ni\r\nm\r\na\r\np\r\n");
    const CliResult result = RunTarnwick(Args({"calc", "--quiet", "--classes-tsv"}, tables.Options(), {inventory}));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(SplitLines(result.out).back(), tables.File("mixed.classes.tsv"));
    const std::string tsv = tables.Read("mixed.classes.tsv");
    const Rows rows = ReadTsv(tsv);
    EXPECT_EQ(rows.back(), (std::vector<std::string>{"9", "2", "0", "+syllabic +voice", "", ""}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"2", "1", "3", "-syllabic", "b", "b"})); // members in inventory order
    EXPECT_EQ(rows[5], (std::vector<std::string>{"2", "1", "3", "-syllabic", "p", "p"}));
    ExpectTableAgreesWithReport(tsv, tables.Read("mixed.sbs"));
}

TEST(ClassesTsvOption, AgreesWithTheReportForEveryBundledInventory) {
    const TempFolder results;
    std::vector<std::string> args =
        Args({"calc", "--classes-tsv", "--quiet", "-j", "2", "--out-dir", results.Path()}, BundledTableOptions());
    for (const auto& inventory : kBundledInventories)
        args.push_back(BundledInventory(inventory.name));
    const CliResult result = RunTarnwick(args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const auto& inventory : kBundledInventories) {
        SCOPED_TRACE(inventory.name);
        ExpectTableAgreesWithReport(results.Read(inventory.name + ".classes.tsv"),
                                    results.Read(inventory.name + ".sbs"));
    }
}

} // namespace
} // namespace tarnwick::test
