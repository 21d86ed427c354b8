#include "calc/RunCalculation.h"
#include "FileError.h"
#include "support/FullDisk.h"
#include "support/ScriptedPerson.h"
#include "support/Tables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

class RunCalculationTest : public testing::Test {
protected:
    RunCalculationTest() {
        tables.InventoryDir = folder.Path();
        tables.InventoryFile = "stops.inv";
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
    EXPECT_TRUE(person.messages.empty());
}

TEST_F(RunCalculationTest, OutputNamesDropTheLastFourCharacters) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"stops.inv", "stops.sbs"}, {"STOPS.INV", "STOPS.sbs"},         {"x.inv", "x.sbs"},
        {"a.b.inv", "a.b.sbs"},     {"t\xCA\xB0.inv", "t\xCA\xB0.sbs"}, {"stops", "s.sbs"},
        {".inv", ".sbs"},           {"caf\xE9.inv", "caf\xE9.sbs"}, // a Latin-1 name keeps its bytes
        {"\xE9t\xE9x", ".sbs"},
    };
    for (const auto& [inventory, report] : cases)
        EXPECT_EQ(OutputName(inventory, ".sbs"), report) << inventory;
    for (const std::string shortName : {"", "a", "inv", "t\xCA\xB0\xCA\xB0", "\xE9\xE9\xE9"})
        EXPECT_THROW(OutputName(shortName, ".sbs"), FileError) << shortName;
}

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

    RunOptions options;
    options.lookUp = [](const std::string& path) -> std::string {
        if (path.ends_with(".sbs"))
            throw FileError(ErrDiskFull, path, 0, "disk full");
        return path;
    };
    person.WillAnswer({Answer::Cancel});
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

TEST_F(RunCalculationTest, FailedWriteKeepsTheEarlierFilesAndLeavesNoTemporaryFile) {
    folder.Write("stops.sbs", "earlier report\r\n");
    try {
        const test::FullDisk full;
        RunCalculation(tables, calc, person);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Number(), ErrDiskFull);
    }
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"stops.sbs"}));
    EXPECT_EQ(folder.Read("stops.sbs"), "earlier report\r\n");
}

// Both checks say stop: nothing is written and no search runs, and nothing
// of the run before is left to read.
TEST_F(RunCalculationTest, RunWithoutOutputsLeavesNoClass) {
    RunCalculation(tables, calc, person);
    ASSERT_GT(calc.NumClasses(), 0);
    RunOptions options;
    options.lookUp = [](const std::string& path) -> std::string { throw FileError(ErrDiskFull, path, 0, "disk full"); };
    person.WillAnswer({Answer::Cancel, Answer::Cancel});
    const RunResult result = RunCalculation(tables, calc, person, options);
    EXPECT_FALSE(result.reportWritten);
    EXPECT_FALSE(result.tableWritten);
    EXPECT_EQ(calc.NumClasses(), 0);
    EXPECT_EQ(calc.NumSkippables(), 0);
}

// Stopped before the search, or in the middle of the table: each file not yet
// complete keeps its earlier contents, and no temporary file is left.
TEST_F(RunCalculationTest, CancelStopsTheRunWithoutHalfWrittenFiles) {
    struct Case {
        const char* when;
        Progress::Stage stopAt;
        const char* reportAfter;
    };
    const std::string newReport = [&] {
        const test::TempFolder elsewhere;
        Tables copy = tables;
        copy.InventoryDir = elsewhere.Path();
        Calc fresh;
        RunCalculation(copy, fresh, person);
        return elsewhere.Read("stops.sbs");
    }();
    for (const Case& c : {Case{"in the search", Progress::Stage::Search, "earlier report\r\n"},
                          Case{"in the table", Progress::Stage::Table, newReport.c_str()}}) {
        SCOPED_TRACE(c.when);
        folder.Write("stops.sbs", "earlier report\r\n");
        folder.Write("stops.stb", "earlier table\r\n");
        std::atomic<bool> cancel{false};
        RunOptions options;
        options.cancel = &cancel;
        options.progress = [&](const Progress& progress) {
            if (progress.stage == c.stopAt)
                cancel = true;
        };
        Calc fresh;
        try {
            RunCalculation(tables, fresh, person, options);
            ADD_FAILURE() << "not stopped";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Number(), ErrUserInterrupt);
        }
        EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"stops.sbs", "stops.stb"}));
        EXPECT_EQ(folder.Read("stops.sbs"), c.reportAfter);
        EXPECT_EQ(folder.Read("stops.stb"), "earlier table\r\n");
    }
}

} // namespace
} // namespace tarnwick
