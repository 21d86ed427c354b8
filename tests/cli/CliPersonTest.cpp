#include "CliPerson.h"
#include "ReportedInventory.h"
#include "api/LoadTables.h"
#include "base/FileError.h"
#include "fileops/CheckFile.h"
#include "support/ExpectFileError.h"
#include "support/Fixtures.h"
#include "support/ScriptedPerson.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace tarnwick::cli {
namespace {

class CliPersonTest : public testing::Test {
protected:
    std::ostringstream out;
    std::ostringstream err;
    Console console{out, err, false};
    CliPerson person{console};
};

TEST_F(CliPersonTest, MissingRequiredFileStopsTheCheck) {
    EXPECT_EQ(CheckFile("/no/such/file", CheckMode::Required, person, [](const std::string&) { return std::string(); }),
              CheckResult::Skip);
    EXPECT_EQ(err.str(), "tarnwick: File Message (answered Cancel): Tarnwick needs the file /no/such/file to "
                         "operate, but can't find it.\n"
                         "  Students: please alert your instructor.\n"
                         "  Instructors: please move /no/such/file into " +
                             person.ProgramFolder() + "\n  Choose OK if you've moved the file, Cancel to stop.\n");
}

// Whatever the box's buttons, the error reaches the caller instead of the file
// being skipped in silence.
TEST_F(CliPersonTest, DiskErrorsArePassedOn) {
    const std::vector<std::pair<ErrorKind, std::string>> cases = {
        {ErrorKind::DiskFull, "Disk Error (answered No): Disk is full. Continue?"},      // Yes, No and Cancel
        {ErrorKind::PathNotFound, "Disk Error (answered No): That path doesn't exist."}, // Yes and No
    };
    for (const auto& [number, shown] : cases) {
        err.str("");
        const FileLookUp failing = [number](const std::string& path) -> std::string {
            throw FileError(number, path, 0, "failed");
        };
        EXPECT_FILE_ERROR(CheckFile("x.sbs", CheckMode::ForOutput, person, failing), number, "x.sbs: failed");
        EXPECT_EQ(err.str(), "tarnwick: " + shown + "\n");
    }
}

// The command line answers every box as every unattended front end does (the
// Python module and R use UnattendedPerson itself), and says what it answered.
TEST_F(CliPersonTest, AnswersAsEveryUnattendedFrontEnd) {
    UnattendedPerson unattended;
    for (const Buttons buttons : {Buttons::Ok, Buttons::OkCancel, Buttons::YesNoCancel, Buttons::YesNo}) {
        err.str("");
        const MessageStyle style{buttons, Icon::Exclamation};
        EXPECT_EQ(person.ShowMessage("text", "Title", style), unattended.ShowMessage("text", "Title", style));
        EXPECT_THAT(err.str(), testing::StartsWith("tarnwick: Title (answered "));
    }
}

// Unusable symbols are named by the path as the command line gave it.
TEST(ReportedInventory, UnusableSymbolsAndWarningsNameThePathAsGiven) {
    const test::TableFolder tables;
    tables.Write("x.inv", "p\r\nbq\r\n\r\np\r\n");
    std::ostringstream out;
    std::ostringstream err;
    Console console{out, err, false};
    test::ScriptedPerson person;
    const Chart chart(
        ChooseTables({kDefaultChart, InputSource::File(tables.File("F.TXT")), InputSource::File(tables.File("D.TXT"))},
                     {}),
        person);
    const std::string path = tables.File("x.inv");
    const InventoryReading reading = ReadReportedInventory(chart, path, console);
    EXPECT_EQ(err.str(), path +
                             ":2: symbol 'bq' can't be used: character U+0071 LATIN SMALL LETTER Q is no "
                             "diacritic\n" +
                             path + ":3: symbol '' can't be used: empty symbol (a blank line or an empty field)\n" +
                             path + ":4: warning: phone 'p' is listed twice (first on line 1)\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(reading.tables.NumPhones(), 2);
    EXPECT_EQ(reading.tables.InventoryFile, "x.inv");
}

TEST_F(CliPersonTest, ProgramFolderHoldsThisExecutable) {
    const std::string folder = person.ProgramFolder();
    EXPECT_EQ(folder.front(), '/');
    EXPECT_EQ(folder, std::string(TARNWICK_TEST_BINARY_DIR));
}

} // namespace
} // namespace tarnwick::cli
