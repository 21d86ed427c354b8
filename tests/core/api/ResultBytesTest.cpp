// A result saved as bytes reads back against its chart as the same result:
// the same names, findings, classes and counts, and the same bytes of every
// export; bytes that are cut short, of another version or of another chart
// are refused.
#include "api/Chart.h"
#include "api/Result.h"
#include "support/ExpectFileError.h"
#include "support/ExportCases.h"
#include "support/Fixtures.h"
#include "support/Tables.h"
#include "support/WrittenSymbols.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarnwick {
namespace {

// The nasal a written precomposed, a phone listed twice, and a symbol left out.
InventoryInput NasalInventory() {
    return InventoryInput::Symbols({"p", "a", test::kComposedNasalA, "p", "Q"}, "nasal.inv");
}

// Because this is a function-local static, the chart is built on the first call and the same
// object is shared by every test below, so Compute and Restore always run against one chart.
const Chart& NasalChart() {
    static const Chart chart(test::TablesFrom(test::kNasalChart, test::kTildeTable));
    return chart;
}

// The ASSERT_EQ on each size stops the test before a loop could index past the shorter vector.
// Shared and Total are compared for every ordered pair of phones, using indices from 1 to
// NumPhones, including i equal to j; with three phones that is nine pairs.
void ExpectSameResult(const Result& restored, const Result& saved) {
    EXPECT_EQ(restored.Computed(), saved.Computed());
    EXPECT_EQ(restored.name, saved.name);
    ASSERT_EQ(restored.NumPhones(), saved.NumPhones());
    for (std::size_t p = 0; p < saved.phones.size(); ++p) {
        EXPECT_EQ(restored.phones[p].symbol, saved.phones[p].symbol);
        EXPECT_EQ(restored.phones[p].label, saved.phones[p].label);
    }
    ASSERT_EQ(restored.unusable.size(), saved.unusable.size());
    for (std::size_t u = 0; u < saved.unusable.size(); ++u) {
        EXPECT_EQ(restored.unusable[u].symbol, saved.unusable[u].symbol);
        EXPECT_EQ(restored.unusable[u].reason, saved.unusable[u].reason);
        EXPECT_EQ(restored.unusable[u].explanation, saved.unusable[u].explanation);
        EXPECT_EQ(restored.unusable[u].place.line, saved.unusable[u].place.line);
    }
    ASSERT_EQ(restored.warnings.size(), saved.warnings.size());
    for (std::size_t w = 0; w < saved.warnings.size(); ++w) {
        EXPECT_EQ(restored.warnings[w].message, saved.warnings[w].message);
        EXPECT_EQ(restored.warnings[w].line, saved.warnings[w].line);
        EXPECT_EQ(restored.warnings[w].severity, saved.warnings[w].severity);
    }
    EXPECT_EQ(restored.valueNames, saved.valueNames);
    EXPECT_EQ(restored.NumClasses(), saved.NumClasses());
    EXPECT_EQ(restored.NumSkippables(), saved.NumSkippables());
    for (int i = 1; i <= saved.NumPhones(); ++i)
        for (int j = 1; j <= saved.NumPhones(); ++j) {
            EXPECT_EQ(restored.Shared(i, j), saved.Shared(i, j)) << i << "," << j;
            EXPECT_EQ(restored.Total(i, j), saved.Total(i, j)) << i << "," << j;
        }
    // Saved again, the same bytes.
    EXPECT_EQ(restored.Bytes(), saved.Bytes());
}

// Each test instance takes one Export row and compares what the saved result and the restored
// result write with it.
class SavedResultWrites : public testing::TestWithParam<Export> {};

TEST_P(SavedResultWrites, TheBytesOfTheResultSaved) {
    const Export& row = GetParam();
    const Result saved = NasalChart().Compute(NasalInventory());
    const Result restored = NasalChart().Restore(saved.Bytes());
    ExpectSameResult(restored, saved);
    // Both phone orders are compared, so a restored result must rebuild the data that Clustered
    // ordering uses as well as the inventory order.
    for (const PhoneOrder order : {PhoneOrder::Inventory, PhoneOrder::Clustered}) {
        StringSink before, after;
        saved.Write(row, before, "nasal.inv", order);
        restored.Write(row, after, "nasal.inv", order);
        EXPECT_EQ(after.Text(), before.Text()) << row.id;
    }
}

// One instance is made per entry of kExports, and each is named by ExportCaseName.
INSTANTIATE_TEST_SUITE_P(EveryExport, SavedResultWrites, testing::ValuesIn(kExports), test::ExportCaseName);

TEST(SavedResult, AResultOfManyClassesAndTheirSkippables) {
    const Chart chart(test::TablesFrom(test::kConsonantsAndVowelsChart));
    const Result saved = chart.Compute(InventoryInput::Symbols({"p", "b", "m", "i", "a"}, "cv.inv"));
    // Requiring skippables makes sure the Skippables loop below actually runs.
    ASSERT_GT(saved.NumSkippables(), 0);
    const Result restored = chart.Restore(saved.Bytes());
    ExpectSameResult(restored, saved);
    for (int c = 1; c <= saved.NumClasses(); ++c) {
        const auto values = saved.Classes().Values(c);
        const auto members = saved.Classes().Members(c);
        const auto restoredValues = restored.Classes().Values(c);
        const auto restoredMembers = restored.Classes().Members(c);
        // Passing both ends to std::equal makes a length difference fail too, not only a differing
        // element.
        EXPECT_TRUE(std::equal(restoredValues.begin(), restoredValues.end(), values.begin(), values.end())) << c;
        EXPECT_TRUE(std::equal(restoredMembers.begin(), restoredMembers.end(), members.begin(), members.end())) << c;
    }
    const SkippableTable& skippables = saved.Search().Skippables;
    ASSERT_EQ(restored.Search().Skippables.Kept(), skippables.Kept());
    // Skippables are numbered from 1 up to Kept, and each one's Base and Added must survive the
    // round trip.
    for (int s = 1; s <= skippables.Kept(); ++s) {
        EXPECT_EQ(restored.Search().Skippables.Base(s), skippables.Base(s)) << s;
        EXPECT_EQ(restored.Search().Skippables.Added(s), skippables.Added(s)) << s;
    }
}

// What ComputeMany keeps of an inventory it could not compute reads back too.
TEST(SavedResult, AnInventoryNotComputed) {
    const Chart chart(test::TablesFrom(test::kStopsChart));
    // Neither symbol is usable, so TryCompute reports NothingUsable but still returns a result
    // whose bytes can be saved and restored.
    const InventoryOutcome nothing = chart.TryCompute(InventoryInput::Symbols({"Q", "X1"}, "nothing.inv"));
    ASSERT_EQ(nothing.failure, Failure::NothingUsable);
    ExpectSameResult(chart.Restore(nothing.result.Bytes()), nothing.result);
    const InventoryOutcome missing = chart.TryCompute(InventoryInput::From(InputSource::File("/nowhere/x.inv")));
    ASSERT_EQ(missing.failure, Failure::FileProblem);
    const Result restored = chart.Restore(missing.result.Bytes());
    ExpectSameResult(restored, missing.result);
    // The restored result of a file that could not be read still refuses to write the report, just
    // as an uncomputed result does.
    StringSink report;
    EXPECT_TRUE(test::ThrowsFileError([&] { restored.Write(*FindExport("report"), report); },
                                      ErrorKind::InvalidFileFormat, ""));
}

TEST(SavedResult, BytesCutShortAnywhereAreRefused) {
    const std::string bytes = NasalChart().Compute(NasalInventory()).Bytes();
    // Every proper prefix is tried, from the empty string up to all bytes but one; for 40 bytes
    // that is 40 attempts. The test below, with one byte added, shows that Restore must also use
    // up the input exactly.
    for (std::size_t length = 0; length < bytes.size(); ++length)
        ASSERT_TRUE(test::ThrowsFileError([&] { NasalChart().Restore(std::string_view(bytes).substr(0, length)); },
                                          ErrorKind::InvalidFileFormat, "is no saved result, or is cut short"))
            << length << " of " << bytes.size();
    EXPECT_TRUE(test::ThrowsFileError([&] { NasalChart().Restore(bytes + "x"); }, ErrorKind::InvalidFileFormat,
                                      "is no saved result, or is cut short"));
}

TEST(SavedResult, BytesOfAnotherVersionOrChartAreRefused) {
    std::string bytes = NasalChart().Compute(NasalInventory()).Bytes();
    const Chart stops(test::TablesFrom(test::kStopsChart));
    // The unchanged bytes are first offered to a different chart, which refuses them with the
    // chart message before any byte is changed.
    EXPECT_TRUE(test::ThrowsFileError([&] { stops.Restore(bytes); }, ErrorKind::InvalidFileFormat,
                                      "the saved result was computed against another feature chart or diacritic "
                                      "table"));
    // This overwrites the byte that directly follows the "tarnwick result\n" header.
    bytes[std::string_view("tarnwick result\n").size()] = 2; // the format's version
    // The chart now matches, so only the changed version byte can cause the refusal.
    EXPECT_TRUE(test::ThrowsFileError([&] { NasalChart().Restore(bytes); }, ErrorKind::InvalidFileFormat,
                                      "the saved result was written by another version of the program"));
}

} // namespace
} // namespace tarnwick
