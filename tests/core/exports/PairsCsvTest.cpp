#include "exports/PairsCsv.h"
#include "calc/Similarities.h"
#include "support/ComputedRun.h"
#include "support/Fixtures.h"
#include "support/Tables.h"
#include "support/TempFolder.h"
#include "support/WrittenSymbols.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace tarnwick {
namespace {

TEST(WritePairsCsv, OneRowPerPairWithItsCounts) {
    const Computation run = test::Computed(test::VoiceNasalSonorant());
    StringSink csv;
    WritePairsCsv(run.Source(), csv);
    EXPECT_EQ(csv.Text(), "a,b,shared,total,similarity,a_label,b_label\r\n"
                          "p,b,1,4,0.25,p,b\r\n"
                          "p,m,0,4,0,p,m\r\n"
                          "b,m,1,4,0.25,b,m\r\n");
}

// The symbols as written come first, for joining with a person's own tables;
// the labels the similarity table uses come last.
TEST(WritePairsCsv, SymbolsAsWrittenThenLabels) {
    const Computation run = test::Computed(test::ComposedInventory());
    StringSink csv;
    WritePairsCsv(run.Source(), csv);
    const std::vector<std::string> lines = test::SimilarityTableLines(run);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[1].starts_with("p " + test::kDecomposedNasalA + " ")) << lines[1];
    const std::string expectedRow = "\r\np," + test::kComposedNasalA + ",";
    const auto row = csv.Text().find(expectedRow);
    ASSERT_NE(row, std::string::npos) << csv.Text();
    const std::string line = csv.Text().substr(row + 2, csv.Text().find('\r', row + 2) - row - 2);
    EXPECT_TRUE(line.ends_with(",p," + test::kDecomposedNasalA)) << line;
}

// A segment named with a comma: its symbol and its label are each one field.
TEST(WritePairsCsv, QuotesSymbolsAndLabelsThatHoldCommas) {
    Tables tables = test::TablesFrom("voice,NoMoreFeatures\r\n\"p,q\",,-,\r\nb,,+,\r\nNoMoreSegments\r\n");
    test::SetInventory(tables, {"p,q", "b"});
    const Computation run = test::Computed(tables);
    StringSink csv;
    WritePairsCsv(run.Source(), csv);
    EXPECT_EQ(csv.Text(), "a,b,shared,total,similarity,a_label,b_label\r\n"
                          "\"p,q\",b,0,2,0,\"p,q\",b\r\n");
}

// Every row agrees with the similarity table's line for that pair, on a real
// inventory whose labels need quoting in neither file; the ratio is the
// table's in double precision.
TEST(WritePairsCsv, AgreesWithTheSimilarityTable) {
    Tables tables =
        test::TablesFrom(test::ReadFileBytes(test::BundledChart()), test::ReadFileBytes(test::BundledTable()));
    test::SetInventory(tables, {"p", "t\u032A", "k", "b", "m", "s", "a", "i", "u\u02D0"});
    const Computation run = test::Computed(tables);
    StringSink csv;
    WritePairsCsv(run.Source(), csv);
    const std::vector<std::string> lines = test::SimilarityTableLines(run);

    std::istringstream rows(csv.Text());
    std::string row;
    std::getline(rows, row); // the header
    int pairs = 0;
    for (const std::string& line : lines) {
        ASSERT_TRUE(std::getline(rows, row));
        // "a,b,shared,total,similarity,a_label,b_label\r" against "a b shared/total = ratio"
        const auto equals = line.find(" = ");
        const auto slash = line.rfind('/', equals);
        const auto space = line.rfind(' ', slash);
        const auto firstSpace = line.find(' ');
        const std::string a = line.substr(0, firstSpace);
        const std::string b = line.substr(firstSpace + 1, space - firstSpace - 1);
        const std::string shared = line.substr(space + 1, slash - space - 1);
        const std::string total = line.substr(slash + 1, equals - slash - 1);
        const std::string counts = a + "," + b + "," + shared + "," + total + ",";
        ASSERT_TRUE(row.starts_with(counts)) << row;
        EXPECT_TRUE(row.ends_with("," + a + "," + b + "\r")) << row;
        const std::string ratio = row.substr(counts.size(), row.find(',', counts.size()) - counts.size());
        EXPECT_EQ(std::strtod(ratio.c_str(), nullptr), std::stod(shared) / std::stod(total)) << row;
        ++pairs;
    }
    EXPECT_EQ(pairs, 9 * 8 / 2);
}

} // namespace
} // namespace tarnwick
