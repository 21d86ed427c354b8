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

TEST(Exports, FlagsAndFileNamesAreDistinct) {
    std::set<std::string_view> flags, extensions{".sbs", ".stb"};
    for (const Export& row : kExports) {
        EXPECT_TRUE(flags.insert(row.flag).second) << row.flag;
        EXPECT_TRUE(extensions.insert(row.extension).second) << row.extension << " is taken";
    }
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
TEST_P(ExportRow, NamesPhonesByTheirSymbolsAsWritten) {
    const Computation run = test::Computed(test::ComposedInventory());
    StringSink out;
    GetParam().write(run.Source("nasal.inv"), out);
    EXPECT_THAT(out.Text(), testing::HasSubstr(test::kComposedNasalA));
}

INSTANTIATE_TEST_SUITE_P(EveryExport, ExportRow, testing::ValuesIn(kExports), test::ExportCaseName);

} // namespace
} // namespace tarnwick
