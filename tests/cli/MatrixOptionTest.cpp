// The --matrix option of calc: a square CSV matrix that reads back as the
// similarity table's counts say, whatever the labels hold.
#include "CliRun.h"
#include "CsvReader.h"
#include "support/Fixtures.h"
#include "support/ReadBack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace tarnwick::cli {
namespace {

// The matrix as read back: square, labelled alike on both edges, 1 on the
// diagonal, symmetric, and each ratio the table's shared/total in double
// precision, with a full stop.
void ExpectMatrixAgreesWithTable(const std::string& csv, const std::string& table, const std::string& name) {
    SCOPED_TRACE(name);
    const auto rows = test::ReadCsv(csv);
    ASSERT_FALSE(rows.empty());
    const std::vector<std::string>& header = rows[0];
    const std::size_t n = rows.size() - 1;
    ASSERT_EQ(header.size(), n + 1);
    EXPECT_EQ(header[0], "");
    for (std::size_t i = 1; i <= n; ++i) {
        ASSERT_EQ(rows[i].size(), n + 1);
        EXPECT_EQ(rows[i][0], header[i]);
        EXPECT_EQ(rows[i][i], "1");
    }
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = table.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(table.substr(start, end - start));
    ASSERT_EQ(lines.size(), n * (n - 1) / 2);
    std::size_t k = 0;
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = i + 1; j <= n; ++j, ++k) {
            const std::string& line = lines[k];
            ASSERT_EQ(line.rfind(header[i] + " " + header[j] + " ", 0), 0u) << line;
            // "p b 2/4 = 0.5": the cell is 2/4 in double precision.
            const std::size_t equals = line.rfind(" = ");
            const std::size_t slash = line.rfind('/', equals);
            const double shared = std::stod(line.substr(line.rfind(' ', slash) + 1));
            const double total = std::stod(line.substr(slash + 1));
            EXPECT_TRUE(test::ReadsBackInFewestDigits(rows[i][j], total == 0 ? std::nan("") : shared / total))
                << rows[i][j] << " for " << line;
            EXPECT_EQ(rows[j][i], rows[i][j]) << line;
        }
}

TEST(MatrixOption, AwkwardLabelsAndUndefinedPairsReadBack) {
    // Symbols holding a comma, a quote and a leading space; a and e are in no class.
    const test::TableFolder tables("voice,NoMoreFeatures\r\n"
                                   "\"p,q\",,-,\r\nk\",,-,\r\n\" s\",,+,\r\na,,0,\r\ne,,0,\r\n"
                                   "NoMoreSegments\r\n",
                                   "EndOfRequirements\r\n");
    const std::string inventory = tables.Write("odd.inv", "\"p,q\"\r\nk\"\r\n\" s\"\r\na\r\ne\r\n");
    const test::CliResult result =
        test::RunTarnwick(test::Args({"calc", "--matrix", "--quiet"}, tables.Options(), {inventory}));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              tables.File("odd.sbs") + "\n" + tables.File("odd.stb") + "\n" + tables.File("odd.csv") + "\n");
    const std::string csv = tables.Read("odd.csv");
    EXPECT_EQ(test::ReadCsv(csv)[0], (std::vector<std::string>{"", "p,q", "k\"", " s", "a", "e"}));
    EXPECT_THAT(csv, testing::HasSubstr("\r\na,0,0,0,1,NaN\r\n"));
    ExpectMatrixAgreesWithTable(csv, tables.Read("odd.stb"), "odd");
}

TEST(MatrixOption, AgreesWithTheTableForEveryBundledInventory) {
    const test::TempFolder results;
    std::vector<std::string> args =
        test::Args({"calc", "--matrix", "--quiet", "--out-dir", results.Path()}, test::BundledTableOptions());
    for (const auto& inventory : test::kBundledInventories)
        args.push_back(test::BundledInventory(inventory.name));
    const test::CliResult result = test::RunTarnwick(args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const auto& inventory : test::kBundledInventories)
        ExpectMatrixAgreesWithTable(results.Read(inventory.name + ".csv"), results.Read(inventory.name + ".stb"),
                                    inventory.name);
}

} // namespace
} // namespace tarnwick::cli
