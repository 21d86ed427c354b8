/*
 * Tests the steps beneath Chart: loading tables from in-memory texts through ChooseTables and
 * LoadTables, then reading an inventory with ReadInventory from a file, a text or a symbol list.
 * NothingUsable judges a reading, and Compute runs on one. Compute takes an InventoryReading, so
 * every computation here first reads through StopsTables' tables. Compute's checks cover the
 * report it writes while searching, a cancel flag and the class limit.
 */
#include "api/Compute.h"
#include "api/LoadTables.h"
#include "support/ExpectFileError.h"
#include "support/Fixtures.h"
#include "support/ScriptedPerson.h"
#include "support/Tables.h"
#include "tables/TextSink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

namespace tarnwick {
namespace {

using test::kAspirationTable;
using test::kStopsChart;
using testing::ElementsAre;

// The stops chart and the aspiration table, read from texts.
Tables StopsTables() {
    // Both tables come from texts named F.TXT and D.TXT rather than files, and only the loaded
    // tables are kept from LoadTables' result.
    TableChoice choice;
    choice.features = InputSource::Text(kStopsChart, "F.TXT");
    choice.diacritics = InputSource::Text(kAspirationTable, "D.TXT");
    test::ScriptedPerson person;
    return LoadTables(ChooseTables(choice, {"/nonexistent"}), person).tables;
}

std::vector<std::string> Symbols(const InventoryReading& reading) {
    // Symbols are collected as written, one per phone from 1 to NumPhones, in inventory order.
    std::vector<std::string> symbols;
    for (int p = 1; p <= reading.tables.NumPhones(); ++p)
        symbols.push_back(reading.tables.WrittenSymbol(p));
    return symbols;
}

// A file, a text and a list of symbols are read alike; each is named as given.
TEST(ReadInventory, FileTextAndSymbolsReadAlike) {
    const test::TempFolder folder;
    const std::string path = folder.Write("x.inv", "p\r\nq\r\nb\xCA\xB0\r\np\r\n");
    const Tables tables = StopsTables();

    const InventoryReading file = ReadInventory(tables, InventoryInput::From(InputSource::File(path)));
    const InventoryReading text =
        ReadInventory(tables, InventoryInput::From(InputSource::Text("p\r\nq\r\nb\xCA\xB0\r\np\r\n", "typed")));
    const InventoryReading symbols =
        ReadInventory(tables, InventoryInput::Symbols({"p", "q", "b\xCA\xB0", "p"}, "list"));
    for (const InventoryReading* reading : {&file, &text, &symbols}) {
        EXPECT_THAT(Symbols(*reading), ElementsAre("p", "b\xCA\xB0", "p"));
        ASSERT_EQ(reading->unusable.size(), 1u);
        EXPECT_EQ(reading->unusable[0].symbol, "q");
        EXPECT_EQ(reading->unusable[0].place.line, 2);
        ASSERT_EQ(reading->warnings.size(), 1u);
        EXPECT_EQ(reading->warnings[0].line, 4);
        EXPECT_EQ(reading->symbols, 4);
    }
    // A file's outputs are named after its bare name, beside it; messages name it as given.
    EXPECT_EQ(file.tables.InventoryFile, "x.inv");
    EXPECT_EQ(file.tables.InventoryDir, folder.Path());
    EXPECT_EQ(file.name, path);
    EXPECT_EQ(file.unusable[0].place.fileName, path);
    EXPECT_EQ(text.name, "typed");
    EXPECT_EQ(text.unusable[0].place.fileName, "typed");
    EXPECT_EQ(symbols.unusable[0].place.fileName, "list");
    // A symbol list has no columns, so its places carry column 0.
    EXPECT_EQ(symbols.unusable[0].place.column, 0);
    // A missing file throws FileNotFound, with its path and the system's reason in the message.
    EXPECT_FILE_ERROR(ReadInventory(tables, InventoryInput::From(InputSource::File(folder.File("gone.inv")))),
                      ErrorKind::FileNotFound,
                      folder.File("gone.inv") + ": can't open the file: No such file or directory");
}

TEST(NothingUsable, OnlyWhenSymbolsWereGivenAndNoneIsUsable) {
    const Tables tables = StopsTables();
    const struct {
        std::vector<std::string> symbols;
        std::optional<std::string> why;
    } cases[] = {
        {{}, std::nullopt}, // an empty inventory is computed: it has no pair
        {{"p", "q"}, std::nullopt},
        {{"q"}, "its one symbol can't be used as a phone"},
        {{"q", "x", ""}, "none of its 3 symbols can be used as a phone"},
    };
    // An empty list and a list with one usable symbol give no verdict. The message counts symbols
    // differently for one and for several, the empty string among them.
    for (const auto& c : cases)
        EXPECT_EQ(NothingUsable(ReadInventory(tables, InventoryInput::Symbols(c.symbols))), c.why)
            << testing::PrintToString(c.symbols);
}

// The report written through the computation is the one the run writes.
TEST(Compute, WritesTheClassReportAsItSearches) {
    StringSink report;
    ComputeOptions options;
    options.report = &report;
    // The report sink is written during Compute, and the run then holds 6 classes over 3 phones.
    const Computation run = Compute(ReadInventory(StopsTables(), InventoryInput::Symbols({"p", "b", "m"})), options);
    EXPECT_EQ(report.Text(), test::kVoiceNasalSonorantReport);
    EXPECT_EQ(run.calc.NumClasses(), 6);
    EXPECT_EQ(run.tables.NumPhones(), 3);
}

TEST(Compute, StopsWhenCancelledOrPastTheClassLimit) {
    const InventoryReading reading = ReadInventory(StopsTables(), InventoryInput::Symbols({"p", "b", "m"}, "pbm"));
    // The flag is already set, so Compute throws UserInterrupt at once, naming the inventory pbm.
    // The limit of 3 is below the 6 classes, so that run throws a FileError too.
    std::atomic<bool> cancel{true};
    ComputeOptions cancelled;
    cancelled.cancel = &cancel;
    EXPECT_FILE_ERROR(Compute(reading, cancelled), ErrorKind::UserInterrupt, "pbm: the calculation was interrupted");
    ComputeOptions limited;
    limited.maxClasses = 3;
    EXPECT_THROW(Compute(reading, limited), FileError);
}

} // namespace
} // namespace tarnwick
