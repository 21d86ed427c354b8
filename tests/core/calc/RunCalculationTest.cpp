/*
 * Tests RunCalculation end to end in a temporary folder: the names of its report (.sbs) and table
 * (.stb), where they go, what happens when a check before writing says stop, a full disk, and
 * cancelling partway. Each refusal is scripted through a lookUp hook that throws DiskFull,
 * together with a ScriptedPerson who answers Cancel. The thread tests check that any number of
 * threads gives the same bytes as the plain reference search, or as a single thread on a chart too
 * large for the reference.
 */
#include "calc/RunCalculation.h"
#include "ReferenceSearch.h"
#include "base/FileError.h"
#include "calc/Similarities.h"
#include "support/ExpectFileError.h"
#include "support/FullDisk.h"
#include "support/ScriptedPerson.h"
#include "support/Tables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <random>

namespace tarnwick {
namespace {

class RunCalculationTest : public testing::Test {
protected:
    RunCalculationTest() {
        tables.InventoryDir = folder.Path();
        tables.InventoryFile = "stops.inv";
    }

    // A run whose checks meet a full disk and whose person answers Cancel,
    // once for each file named.
    RunOptions RefusedFor(const std::vector<std::string>& extensions) {
        RunOptions options;
        // Receives each output path before it is written. It throws for any path ending in a
        // listed extension and passes every other path through unchanged.
        options.lookUp = [extensions](const std::string& path) -> std::string {
            for (const std::string& extension : extensions)
                if (path.ends_with(extension))
                    throw FileError(ErrorKind::DiskFull, path, 0, "disk full");
            return path;
        };
        // One Cancel is queued for each refusal, because each thrown DiskFull leads to one
        // question to the person.
        for (std::size_t i = 0; i < extensions.size(); ++i)
            person.WillAnswer({Answer::Cancel});
        return options;
    }

    test::TempFolder folder;
    test::ScriptedPerson person;
    Tables tables = test::VoiceNasalSonorant();
    Calc calc;
};

TEST_F(RunCalculationTest, WritesBothFilesBesideTheInventory) {
    const RunResult result = RunCalculation(tables, calc, person);
    EXPECT_TRUE(result.reportWritten);
    EXPECT_TRUE(result.tableWritten);
    EXPECT_EQ(result.reportPath, folder.File("stops.sbs"));
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"stops.sbs", "stops.stb"}));
    EXPECT_EQ(folder.Read("stops.stb"), test::kVoiceNasalSonorantTable);
    // The first 25 bytes are the whole first line, 17 + 6 + 2 with the CRLF: the report opens on
    // the singleton of the first value, +voice.
    EXPECT_EQ(folder.Read("stops.sbs").substr(0, 25), "Novel of size 1: +voice\r\n");
}

TEST_F(RunCalculationTest, RunningTwiceReplacesBothFilesWithTheSame) {
    folder.Write("stops.sbs", "old report, much longer than the new one would be, surely\r\n");
    RunCalculation(tables, calc, person);
    const std::string report = folder.Read("stops.sbs");
    const std::string table = folder.Read("stops.stb");
    RunCalculation(tables, calc, person);
    EXPECT_EQ(folder.Read("stops.sbs"), report);
    EXPECT_EQ(folder.Read("stops.stb"), table);
    // Replacing existing files asks the person nothing.
    EXPECT_TRUE(person.messages.empty());
}

struct NameCase {
    const char* name;
    std::string inventory;
    std::string report;
};

class OutputNames : public testing::TestWithParam<NameCase> {};

TEST_P(OutputNames, ReplaceDotInvOrAddTheExtension) {
    EXPECT_EQ(OutputName(GetParam().inventory, ".sbs"), GetParam().report);
}

// A final .inv in any letter case is replaced by the new extension; any other name, including one
// that only contains "inv", gets the extension appended. Non-ASCII bytes in the stem are kept
// exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputNames,
    testing::Values(NameCase{"SmallLetterExtension", "stops.inv", "stops.sbs"},
                    NameCase{"CapitalExtension", "STOPS.INV", "STOPS.sbs"},
                    NameCase{"MixedCaseExtension", "stops.iNv", "stops.sbs"},
                    NameCase{"OneLetterStem", "x.inv", "x.sbs"}, NameCase{"DotInTheStem", "a.b.inv", "a.b.sbs"},
                    NameCase{"Utf8Stem", "t\xCA\xB0.inv", "t\xCA\xB0.sbs"},
                    NameCase{"NoExtension", "german", "german.sbs"}, NameCase{"OtherExtension", "x.list", "x.list.sbs"},
                    NameCase{"InvInsideTheName", "x.inventory", "x.inventory.sbs"},
                    NameCase{"InvWithoutTheDot", "xinv", "xinv.sbs"}, NameCase{"OneCharacter", "a", "a.sbs"},
                    NameCase{"ExtensionAlone", ".inv", ".sbs"},
                    NameCase{"Latin1NameKeepsItsBytes", "caf\xE9.inv", "caf\xE9.sbs"},
                    NameCase{"FourLatin1Characters", "\xE9t\xE9x", "\xE9t\xE9x.sbs"}),
    [](const testing::TestParamInfo<NameCase>& param) { return std::string(param.param.name); });

// An empty inventory name is a BadFileName error, not an empty output name.
TEST(OutputName, NeedsAName) {
    EXPECT_FILE_ERROR(OutputName("", ".sbs"), ErrorKind::BadFileName,
                      "the inventory has no name to name its output files by");
}

// outputDir takes the place of the inventory's folder, which stays empty.
TEST_F(RunCalculationTest, OutputFolderCanBeChosen) {
    test::TempFolder other;
    RunOptions options;
    options.outputDir = other.Path();
    RunCalculation(tables, calc, person, options);
    EXPECT_EQ(other.Entries(), (std::vector<std::string>{"stops.sbs", "stops.stb"}));
    EXPECT_TRUE(folder.Entries().empty());
}

// The report's check says stop, the table's says go on: the table still holds
// this run's classes, and the earlier report stays as it was.
TEST_F(RunCalculationTest, TableWithoutReportUsesThisRunsClasses) {
    test::SetInventory(tables, {"m", "b"});
    RunCalculation(tables, calc, person);
    const std::string expectedTable = folder.Read("stops.stb");
    folder.Write("stops.sbs", "earlier\r\n");
    folder.Write("stops.stb", "earlier\r\n");

    const RunOptions options = RefusedFor({".sbs"});
    // A fresh Calc means the table can only come from this run's own search, not from state an
    // earlier run left behind.
    Calc fresh;
    const RunResult result = RunCalculation(tables, fresh, person, options);
    EXPECT_FALSE(result.reportWritten);
    EXPECT_TRUE(result.tableWritten);
    EXPECT_EQ(fresh.NumClasses(), calc.NumClasses());
    EXPECT_EQ(folder.Read("stops.sbs"), "earlier\r\n");
    EXPECT_EQ(folder.Read("stops.stb"), expectedTable);
    ASSERT_EQ(person.messages.size(), 1u);
    EXPECT_EQ(person.messages[0].text, "Disk is full. Continue?");
}

// Both checks say stop: nothing is written and no search runs. What the run
// before found is gone, so whatever reads the state finds no class at all.
TEST_F(RunCalculationTest, RunThatWritesNeitherFileLeavesNoClassToRead) {
    // A first, complete run fills calc, so the emptying afterwards is the second run's doing.
    RunCalculation(tables, calc, person);
    ASSERT_GT(calc.NumClasses(), 0);
    const RunOptions options = RefusedFor({".sbs", ".stb"});
    const RunResult result = RunCalculation(tables, calc, person, options);
    EXPECT_FALSE(result.reportWritten);
    EXPECT_FALSE(result.tableWritten);
    EXPECT_EQ(calc.NumClasses(), 0);
    EXPECT_EQ(calc.NumSkippables(), 0);
    for (int size = 0; size <= calc.NumValues(); ++size)
        EXPECT_EQ(calc.SizeCount(size), 0) << "size " << size;
    StringSink table;
    WriteSimilarities(tables, calc, table);
    // With no class, every pair counts 0 of 0. The three pairs of p, b and m come in inventory
    // order.
    EXPECT_EQ(table.Text(), "p b 0/0 = NaN\r\np m 0/0 = NaN\r\nb m 0/0 = NaN\r\n");
}

TEST_F(RunCalculationTest, FailedWriteKeepsTheEarlierFilesAndLeavesNoTemporaryFile) {
    folder.Write("stops.sbs", "earlier report\r\n");
    {
        // The disk is full only inside this scope; it is released before the folder is checked.
        const test::FullDisk full;
        EXPECT_FILE_ERROR(RunCalculation(tables, calc, person), ErrorKind::DiskFull,
                          folder.File("stops.sbs") + ": can't write the file: No space left on device");
    }
    // The only entry is the earlier report: no table and no temporary file remain.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"stops.sbs"}));
    EXPECT_EQ(folder.Read("stops.sbs"), "earlier report\r\n");
}

// A dense chart of random values and an inventory of all its segments.
Tables DenseChart(int features, int segments) {
    // The seed depends only on the chart's size, so the same arguments always give the same chart
    // and the same files.
    std::mt19937 random(static_cast<unsigned>(features * 1000 + segments));
    std::string chart;
    for (int f = 1; f <= features; ++f)
        chart += "f" + std::to_string(f) + ",";
    chart += "NoMoreFeatures\r\n";
    std::vector<std::string> symbols;
    for (int s = 0; s < segments; ++s) {
        symbols.push_back("s" + std::to_string(s));
        chart += symbols.back() + ",,";
        for (int f = 1; f <= features; ++f)
            chart += std::string(1, "+-0"[std::uniform_int_distribution<int>(0, 2)(random)]) + ",";
        chart += "\r\n";
    }
    chart += "NoMoreSegments\r\n";
    Tables tables = test::TablesFrom(chart);
    test::SetInventory(tables, symbols);
    // Makes the output names dense.sbs and dense.stb, which RunWith reads.
    tables.InventoryFile = "dense.inv";
    return tables;
}

// Both files of a run with this many threads.
reference::Files RunWith(Tables tables, int threads) {
    // tables is a copy, so pointing it at this folder leaves the caller's tables alone. Both files
    // are read before the folder goes away on return.
    const test::TempFolder folder;
    tables.InventoryDir = folder.Path();
    RunOptions options;
    options.threads = threads;
    test::ScriptedPerson person;
    Calc calc;
    const RunResult result = RunCalculation(tables, calc, person, options);
    EXPECT_TRUE(result.reportWritten && result.tableWritten);
    return {folder.Read("dense.sbs"), folder.Read("dense.stb")};
}

// At 1, 2 and 3 threads: on a chart past one word of phones, the files of the
// plain reference; on one whose search takes long enough for a thread started
// too early to show, the files of one thread.
TEST(RunCalculationThreads, SameFilesWhateverTheThreads) {
    const Tables small = DenseChart(10, 70);
    reference::Calc plain;
    const reference::Files expected = reference::CalculateFiles(small, plain);
    // Guards against a chart so small that matching files would prove little.
    ASSERT_GT(plain.NumClasses, 500);
    const Tables large = DenseChart(24, 120);
    const reference::Files one = RunWith(large, 1);
    // The large chart is compared only between thread counts, since the reference search is too
    // slow for it.
    ASSERT_GT(one.report.size(), 1'000'000u);
    for (const int threads : {1, 2, 3}) {
        const reference::Files files = RunWith(small, threads);
        EXPECT_TRUE(files.report == expected.report) << threads << " threads";
        EXPECT_TRUE(files.table == expected.table) << threads << " threads";
        if (threads > 1) {
            const reference::Files many = RunWith(large, threads);
            EXPECT_TRUE(many.report == one.report) << threads << " threads";
            EXPECT_TRUE(many.table == one.table) << threads << " threads";
        }
    }
}

// Stopped in the search, or in the middle of the table: each file not yet
// complete keeps its earlier contents, and no temporary file is left.
struct CancelCase {
    const char* name;
    Progress::Stage stopAt;
    bool reportReplaced; // the report was complete before the stop
    int threads = 1;     // with 2, the table is stopped on a thread of its own
};

class CancelledRun : public RunCalculationTest, public testing::WithParamInterface<CancelCase> {};

TEST_P(CancelledRun, LeavesNoHalfWrittenFile) {
    // The full report is made in a separate folder with its own Calc, so the expected bytes are
    // known without touching the folder under test.
    const std::string newReport = [&] {
        const test::TempFolder elsewhere;
        Tables copy = tables;
        copy.InventoryDir = elsewhere.Path();
        Calc fresh;
        RunCalculation(copy, fresh, person);
        return elsewhere.Read("stops.sbs");
    }();
    folder.Write("stops.sbs", "earlier report\r\n");
    folder.Write("stops.stb", "earlier table\r\n");
    std::atomic<bool> cancel{false};
    RunOptions options;
    options.threads = GetParam().threads;
    options.cancel = &cancel;
    // Cancelling as soon as the chosen stage first reports progress places the stop inside that
    // stage.
    options.progress = [&](const Progress& progress) {
        if (progress.stage == GetParam().stopAt)
            cancel = true;
    };
    EXPECT_FILE_ERROR(RunCalculation(tables, calc, person, options), ErrorKind::UserInterrupt,
                      "stops.inv: the calculation was interrupted");
    // Exactly the two earlier files remain: the stop leaves no temporary file behind.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"stops.sbs", "stops.stb"}));
    EXPECT_EQ(folder.Read("stops.sbs"), GetParam().reportReplaced ? newReport : "earlier report\r\n");
    // The table is never complete before the stop in any case, so it always keeps its earlier
    // contents.
    EXPECT_EQ(folder.Read("stops.stb"), "earlier table\r\n");
}

// A stop in the search comes before the report is complete; a stop in the table comes after it, so
// only then is the report replaced.
INSTANTIATE_TEST_SUITE_P(Cases, CancelledRun,
                         testing::Values(CancelCase{"InTheSearch", Progress::Stage::Search, false},
                                         CancelCase{"InTheTable", Progress::Stage::Table, true},
                                         CancelCase{"InTheTableOnItsOwnThread", Progress::Stage::Table, true, 2}),
                         [](const testing::TestParamInfo<CancelCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace tarnwick
