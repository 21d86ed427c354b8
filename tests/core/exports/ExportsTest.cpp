// The export table: rows that can't clash, and writers that write whole files.
#include "exports/Exports.h"
#include "support/ComputedRun.h"
#include "support/ExportCases.h"
#include "support/Tables.h"
#include "support/WrittenSymbols.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace tarnwick {
namespace {

TEST(Exports, IdsFlagsAndFileNamesAreDistinct) {
    std::set<std::string_view> ids, flags, extensions;
    for (const Export& row : kExports) {
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
        EXPECT_TRUE(row.Always() || flags.insert(row.flag).second) << row.flag;
        EXPECT_TRUE(extensions.insert(row.extension).second) << row.extension << " is taken";
        EXPECT_EQ(FindExport(row.id), &row);
    }
    EXPECT_EQ(FindExport("nope"), nullptr);
    ASSERT_NE(FindExport("report"), nullptr);
    EXPECT_EQ(FindExport("report")->extension, ".sbs");
}

// A file's name picks its export by the longest extension it ends with, in
// either case, and every row's own file name picks that row.
TEST(Exports, AFileNamePicksTheRowOfItsLongestExtension) {
    const struct {
        std::string_view name;
        std::string_view id; // empty: no row
    } cases[] = {
        {"x.sbs", "report"},
        {"x.stb", "table"},
        {"x.csv", "matrix"},
        {"x.pairs.csv", "pairs_csv"},
        {"out.d/X.PAIRS.CSV", "pairs_csv"},
        {"x.classes.tsv", "classes_tsv"},
        {"x.summary.tsv", "summary_tsv"},
        {"x.svg", "heatmap"},
        {"x.json", "json"},
        {"x.tsv", ""},
        {"x.csv.bak", ""},
        {"x", ""},
        {"", ""},
    };
    for (const auto& [name, id] : cases) {
        const Export* row = ExportForFile(name);
        EXPECT_EQ(row ? row->id : "", id) << name;
    }
    for (const Export& row : kExports)
        EXPECT_EQ(ExportForFile("english" + std::string(row.extension)), &row) << row.id;
}

// A long table's columns are its header's fields, in order.
TEST(Exports, ColumnsAreTheHeader) {
    const Computation run = test::Computed(test::VoiceNasalSonorant());
    int longTables = 0;
    for (const Export& row : kExports) {
        if (row.columns.empty())
            continue;
        ++longTables;
        StringSink out;
        row.write(run.Source("stops.inv"), out);
        std::string header = out.Text().substr(0, out.Text().find_first_of("\r\n"));
        for (char& c : header)
            if (c == '\t')
                c = ',';
        EXPECT_EQ(header, row.columns) << row.id;
    }
    EXPECT_EQ(longTables, 3);
}

class ExportRow : public testing::TestWithParam<Export> {};

// Every file ends with a line end, and the same run gives the same bytes.
TEST_P(ExportRow, WritesWholeLinesTheSameEachTime) {
    const Computation run = test::Computed(test::VoiceNasalSonorant());
    StringSink first, second;
    GetParam().write(run.Source("stops.inv"), first);
    GetParam().write(run.Source("stops.inv"), second);
    EXPECT_TRUE(first.Text().ends_with("\n"));
    EXPECT_EQ(first.Text(), second.Text());
}

// Files meant for other programs name a phone as the inventory writes it, so
// that they join with a person's own tables: here the precomposed nasal a, which
// the program labels as a and a combining tilde.
class FlaggedExportRow : public testing::TestWithParam<Export> {};

TEST_P(FlaggedExportRow, NamesPhonesByTheirSymbolsAsWritten) {
    const Computation run = test::Computed(test::ComposedInventory());
    StringSink out;
    GetParam().write(run.Source("nasal.inv"), out);
    EXPECT_THAT(out.Text(), testing::HasSubstr(test::kComposedNasalA));
}

INSTANTIATE_TEST_SUITE_P(EveryExport, ExportRow, testing::ValuesIn(kExports), test::ExportCaseName);
// The class report and the similarity table keep the program's labels.
INSTANTIATE_TEST_SUITE_P(EveryFlaggedExport, FlaggedExportRow, testing::ValuesIn(test::FlaggedExports()),
                         test::ExportCaseName);

} // namespace
} // namespace tarnwick
