// Every row of the export table reaches the command line: its flag is in
// calc's help with what it writes, asking for it writes its file with the
// bytes its writer gives, and the README lists it. A new row is covered here
// without a new test.
#include "CliRun.h"
#include "support/ComputedRun.h"
#include "support/ExportCases.h"
#include "support/Fixtures.h"
#include "support/Tables.h"
#include "support/WrittenSymbols.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace tarnwick::test {
namespace {

std::string FileName(const Export& row) {
    return "NAME" + std::string(row.extension);
}

// The paragraph of text that starts with `opening`, joined into one line.
std::string Paragraph(const std::string& text, const std::string& opening) {
    const auto start = text.find(opening);
    if (start == std::string::npos)
        return {};
    std::string paragraph = text.substr(start, text.find("\n\n", start) - start);
    std::replace(paragraph.begin(), paragraph.end(), '\n', ' ');
    return paragraph;
}

class ExportTable : public testing::TestWithParam<Export> {};

TEST_P(ExportTable, CalcHelpOffersItAndNamesItsFile) {
    const Export& row = GetParam();
    const CliResult help = RunTarnwick({"calc", "--help"});
    ASSERT_EQ(help.exitCode, 0);
    const auto line = help.out.find("\n  " + std::string(row.flag) + " ");
    ASSERT_NE(line, std::string::npos) << help.out;
    const std::string text = help.out.substr(line + 1, help.out.find('\n', line + 1) - line - 1);
    EXPECT_TRUE(text.ends_with("Also write " + FileName(row) + ", " + std::string(row.contents))) << text;
    const std::string names = Paragraph(help.out, "Output names are");
    EXPECT_THAT(names, testing::HasSubstr(std::string(row.extension)));
    if (!row.format.empty()) {
        const std::string formats = Paragraph(help.out, "The ratios in NAME.stb");
        EXPECT_THAT(formats, testing::HasSubstr(FileName(row) + " " + std::string(row.format)));
    }
}

TEST_P(ExportTable, FlagWritesTheFileItsWriterGives) {
    const Export& row = GetParam();
    const TableFolder folder;
    const std::string inventory = folder.Write("stops.inv", "p\r\nb\r\nm\r\n");
    const CliResult result =
        RunTarnwick(Args({"calc", "--quiet", std::string(row.flag)}, folder.Options(), {inventory}));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string file = "stops" + std::string(row.extension);
    EXPECT_EQ(result.out, folder.File("stops.sbs") + "\n" + folder.File("stops.stb") + "\n" + folder.File(file) + "\n");

    Tables tables = TablesFrom(kStopsChart, kAspirationTable);
    SetInventory(tables, {"p", "b", "m"});
    const Computation run = Computed(tables);
    StringSink expected;
    row.write(run.Source("stops.inv"), expected);
    EXPECT_EQ(folder.Read(file), expected.Text());
}

// An inventory typed with the precomposed nasal a: the file names it so, not
// as the program labels it (a and a combining tilde).
TEST_P(ExportTable, FileNamesPhonesAsTheInventoryWritesThem) {
    const Export& row = GetParam();
    const TableFolder folder(kNasalChart, kTildeTable);
    const std::string inventory = folder.Write("nasal.inv", "p\r\na\r\n" + kComposedNasalA + "\r\n");
    const CliResult result =
        RunTarnwick(Args({"calc", "--quiet", std::string(row.flag)}, folder.Options(), {inventory}));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string file = folder.Read("nasal" + std::string(row.extension));
    EXPECT_THAT(file, testing::HasSubstr(kComposedNasalA));
    EXPECT_THAT(folder.Read("nasal.stb"), testing::Not(testing::HasSubstr(kComposedNasalA)))
        << "the table keeps the labels";
}

TEST_P(ExportTable, ReadmeListsIt) {
    const Export& row = GetParam();
    const std::string readme = ReadFileBytes(std::string(TARNWICK_SOURCE_DIR) + "/README.md");
    EXPECT_THAT(readme, testing::HasSubstr("[" + std::string(row.flag))) << "in the synopsis";
    EXPECT_THAT(readme, testing::HasSubstr("| `" + std::string(row.flag) + "` | `" + FileName(row) + "` |"))
        << "in the table of exports";
}

INSTANTIATE_TEST_SUITE_P(EveryExport, ExportTable, testing::ValuesIn(FlaggedExports()), ExportCaseName);

// The rows without a flag are the files every calculation writes, byte for byte.
TEST(ExportTable, UnflaggedRowsWriteTheReportAndTheTable) {
    const TableFolder folder;
    const std::string inventory = folder.Write("stops.inv", "p\r\nb\r\nm\r\n");
    const CliResult result = RunTarnwick(Args({"calc", "--quiet"}, folder.Options(), {inventory}));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    Tables tables = TablesFrom(kStopsChart, kAspirationTable);
    SetInventory(tables, {"p", "b", "m"});
    const Computation run = Computed(tables);
    int always = 0;
    for (const Export& row : kExports) {
        if (!row.Always())
            continue;
        ++always;
        StringSink expected;
        row.write(run.Source("stops.inv"), expected);
        EXPECT_EQ(folder.Read("stops" + std::string(row.extension)), expected.Text()) << row.id;
    }
    EXPECT_EQ(always, 2);
}

} // namespace
} // namespace tarnwick::test
