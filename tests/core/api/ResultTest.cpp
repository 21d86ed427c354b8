// The lean result: it writes every export, the class report and the
// similarity table among them, with the bytes of the full computation, while
// the chart stays shared with the session it came from.
#include "api/Result.h"
#include "api/Chart.h"
#include "calc/ClassReport.h"
#include "support/ComputedRun.h"
#include "support/ExpectFileError.h"
#include "support/ExportCases.h"
#include "support/Fixtures.h"
#include "support/Tables.h"
#include "support/TempFolder.h"
#include "support/WrittenSymbols.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>

namespace tarnwick {
namespace {

// The precomposed nasal a written by the inventory, labelled a and a tilde.
std::vector<std::string> NasalSymbols() {
    return {"p", "a", test::kComposedNasalA, "p"};
}

class ResultWrites : public testing::TestWithParam<Export> {};

// A result from the session writes what the full computation writes, in both phone orders.
TEST_P(ResultWrites, TheBytesOfTheFullComputation) {
    const Export& row = GetParam();
    const Chart chart(test::TablesFrom(test::kNasalChart, test::kTildeTable));
    const InventoryInput input = InventoryInput::Symbols(NasalSymbols(), "nasal.inv");
    const Result result = chart.Compute(input);
    const Computation full = Compute(chart.Read(input));
    // A computation run by the front end itself, then kept by the chart.
    const Result kept = chart.Keep(Compute(chart.Read(input)));
    for (const PhoneOrder order : {PhoneOrder::Inventory, PhoneOrder::Clustered}) {
        StringSink lean, keptText, expected;
        result.Write(row, lean, "nasal.inv", order);
        kept.Write(row, keptText, "nasal.inv", order);
        row.write(full.Source("nasal.inv", order), expected);
        EXPECT_EQ(lean.Text(), expected.Text()) << row.id;
        EXPECT_EQ(keptText.Text(), expected.Text()) << row.id;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryExport, ResultWrites, testing::ValuesIn(kExports), test::ExportCaseName);

// Results of one chart don't disturb one another: each writes its own inventory.
TEST(Result, ResultsOfOneChartKeepTheirOwnInventories) {
    const Chart chart(test::TablesFrom(test::kStopsChart));
    const Result first = chart.Compute(InventoryInput::Symbols({"p", "b", "m"}, "a.inv"));
    const Result second = chart.Compute(InventoryInput::Symbols({"m", "p"}, "b.inv"));
    StringSink firstTable, secondTable;
    first.Write(*FindExport("table"), firstTable);
    second.Write(*FindExport("table"), secondTable);
    EXPECT_EQ(firstTable.Text(), "p b 1/4 = 0.25\r\np m 0/4 = 0\r\nb m 1/4 = 0.25\r\n");
    EXPECT_EQ(secondTable.Text(), "m p 0/2 = 0\r\n");
    EXPECT_EQ(first.WithInventory().NumPhones(), 3);
    EXPECT_EQ(second.WithInventory().NumPhones(), 2);
    EXPECT_EQ(chart.ChartTables().NumPhones(), 0) << "the chart holds no inventory";
}

// A result keeps of the skippables only the leading ones the report lists,
// and their count: its report is the full computation's.
TEST(Result, KeepsOnlyTheSkippablesTheReportReads) {
    const Chart chart(test::TablesFrom(test::kStopsChart));
    const InventoryInput input = InventoryInput::Symbols({"p", "b", "m"}, "stops.inv");
    const Computation full = Compute(chart.Read(input));
    const Result result = chart.Compute(input);
    const SkippableTable& skippables = result.Search().Skippables;
    // +sonorant repeats +nasal, -sonorant -nasal: they lead; +voice +nasal is m again.
    ASSERT_EQ(full.calc.Skippables.Leading(), 2);
    ASSERT_GT(full.calc.NumSkippables(), 2);
    EXPECT_EQ(skippables.Kept(), 2);
    EXPECT_EQ(result.NumSkippables(), full.calc.NumSkippables());
    StringSink lean, expected;
    result.Write(*FindExport("report"), lean);
    WriteClassReport(full.tables, full.calc, expected);
    EXPECT_EQ(lean.Text(), expected.Text());
}

// The similarity table tells how far it has come, as the calculation's
// progress does, and writes the same bytes with or without anyone listening;
// the other exports say nothing.
TEST(Result, WritingTheTableReportsItsProgress) {
    const Chart chart(test::TablesFrom(test::kStopsChart));
    const Result result = chart.Compute(InventoryInput::Symbols({"p", "b", "m", "p"}, "a.inv"));
    for (const Export& row : kExports) {
        std::vector<Progress> heard;
        StringSink watched, quiet;
        result.Write(row, watched, {}, PhoneOrder::Inventory, [&](const Progress& p) { heard.push_back(p); });
        result.Write(row, quiet);
        EXPECT_EQ(watched.Text(), quiet.Text()) << row.id;
        if (row.id != "table") {
            EXPECT_TRUE(heard.empty()) << row.id;
            continue;
        }
        ASSERT_FALSE(heard.empty());
        for (const Progress& p : heard) {
            EXPECT_EQ(p.stage, Progress::Stage::Table);
            EXPECT_EQ(p.classes, result.NumClasses());
            EXPECT_EQ(p.pairsTotal, 6);
        }
        EXPECT_EQ(heard.back().pairsDone, 6);
    }
}

TEST(Result, FileNamesFollowTheInventoryName) {
    const test::TableFolder folder;
    const std::string path = folder.Write("Stops.INV", "p\r\nb\r\n");
    const Chart chart(test::TablesFrom(test::kStopsChart));
    const Result fromFile = chart.Compute(InventoryInput::From(InputSource::File(path)));
    EXPECT_EQ(fromFile.FileName(*FindExport("pairs_csv")), "Stops.pairs.csv");
    const Result fromText = chart.Compute(InventoryInput::From(InputSource::Text("p\r\n", "german")));
    EXPECT_EQ(fromText.FileName(*FindExport("report")), "german.sbs");
    // A text named by the path it was read from names its files by the path's last part.
    const Result fromPath = chart.Compute(InventoryInput::From(InputSource::Text("p\r\n", "data/Greek.inv")));
    EXPECT_EQ(fromPath.FileName(*FindExport("json")), "Greek.json");
    const Result nameless = chart.Compute(InventoryInput::Symbols({"p"}));
    EXPECT_FILE_ERROR(nameless.FileName(*FindExport("report")), ErrorKind::BadFileName,
                      "the inventory has no name to name its output files by");
}

// Saved in a folder, made on the way, the export has the bytes Write writes,
// under the command line's name; a file named otherwise gets them too.
TEST(Result, SavesWriteTheBytesUnderTheCommandLinesName) {
    const test::TempFolder folder;
    const Chart chart(test::TablesFrom(test::kNasalChart, test::kTildeTable));
    const Result result = chart.Compute(InventoryInput::Symbols(NasalSymbols(), "nasal.inv"));
    for (const Export& row : kExports) {
        StringSink expected;
        result.Write(row, expected, {}, PhoneOrder::Clustered);
        const std::string path = result.SaveIn(row, folder.File("out/deeper"), PhoneOrder::Clustered);
        EXPECT_EQ(path, folder.File("out/deeper/nasal" + std::string(row.extension)));
        EXPECT_EQ(test::ReadFileBytes(path), expected.Text()) << row.id;
        result.Save(row, folder.File("any.name"), PhoneOrder::Clustered);
        EXPECT_EQ(folder.Read("any.name"), expected.Text()) << row.id;
    }
}

// An inventory not computed leaves no file, not even an empty one, and no folder.
TEST(Result, AnInventoryNotComputedSavesNothing) {
    const test::TempFolder folder;
    const Chart chart(test::TablesFrom(test::kStopsChart));
    const InventoryOutcome outcome = chart.TryCompute(InventoryInput::Symbols({"Q"}, "q.inv"));
    EXPECT_FILE_ERROR(outcome.result.SaveIn(*FindExport("report"), folder.File("out")), ErrorKind::InvalidFileFormat,
                      "q.inv: not computed, so the class report can't be written");
    EXPECT_FILE_ERROR(outcome.result.Save(*FindExport("json"), folder.File("q.json")), ErrorKind::InvalidFileFormat,
                      "q.inv: not computed, so the JSON file can't be written");
    EXPECT_TRUE(folder.Entries().empty());
}

TEST(Result, AnInventoryNotComputedWritesNothing) {
    const Chart chart(test::TablesFrom(test::kStopsChart));
    const InventoryOutcome outcome = chart.TryCompute(InventoryInput::Symbols({"Q"}, "q.inv"));
    ASSERT_EQ(outcome.failure, Failure::NothingUsable);
    EXPECT_FALSE(outcome.result.Computed());
    StringSink out;
    EXPECT_FILE_ERROR(outcome.result.Write(*FindExport("matrix"), out), ErrorKind::InvalidFileFormat,
                      "q.inv: not computed, so the matrix can't be written");
    EXPECT_EQ(out.Text(), "");
}

TEST(Chart, FeaturesGivesEveryPhonesValuesInEitherLayout) {
    const Chart chart(test::TablesFrom(test::kStopsChart));
    const InventoryInput input = InventoryInput::Symbols({"m", "p", "Q"}, "x.inv");
    const PhoneFeatureTable byPhone = chart.Features(input);
    EXPECT_EQ(byPhone.features, (std::vector<std::string>{"voice", "nasal", "sonorant"}));
    ASSERT_EQ(byPhone.phones.size(), 2u);
    EXPECT_EQ(byPhone.phones[1].symbol, "p");
    EXPECT_EQ(byPhone.values, (std::vector<signed char>{1, 1, 1, -1, -1, -1}));
    ASSERT_EQ(byPhone.unusable.size(), 1u);
    EXPECT_EQ(byPhone.unusable[0].symbol, "Q");
    EXPECT_EQ(chart.Features(input, ValueLayout::ByFeature).values, (std::vector<signed char>{1, -1, 1, -1, 1, -1}));
}

// Every job runs once, whatever the number of threads, more than the jobs included.
// The cores the inventories at once leave, shared out, and never none.
TEST(DefaultThreads, TheCoresLeftBesideTheJobs) {
    const unsigned cores = DefaultJobs();
    EXPECT_EQ(DefaultThreads(1), cores);
    EXPECT_EQ(DefaultThreads(0), cores) << "no jobs count as one";
    EXPECT_EQ(DefaultThreads(cores), 1u);
    EXPECT_EQ(DefaultThreads(cores * 4), 1u);
    if (cores >= 2) {
        EXPECT_EQ(DefaultThreads(2), cores / 2);
    }
}

TEST(RunEach, RunsEveryJobOnce) {
    for (const unsigned jobs : {1u, 3u, 20u}) {
        std::mutex mutex;
        std::multiset<std::size_t> ran;
        RunEach(10, jobs, [&](std::size_t job) {
            const std::lock_guard lock(mutex);
            ran.insert(job);
        });
        EXPECT_EQ(ran, (std::multiset<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << jobs;
    }
    std::atomic<int> calls{0};
    RunEach(0, 4, [&](std::size_t) { ++calls; });
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace tarnwick
