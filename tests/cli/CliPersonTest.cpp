#include "CliPerson.h"
#include "FileError.h"
#include "fileops/CheckFile.h"
#include "support/ExpectFileError.h"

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
    const std::vector<std::pair<int, std::string>> cases = {
        {ErrDiskFull, "Disk Error (answered No): Disk is full. Continue?"},      // Yes, No and Cancel
        {ErrPathNotFound, "Disk Error (answered No): That path doesn't exist."}, // Yes and No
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

TEST_F(CliPersonTest, UnusableSymbolLine) {
    person.ShowErrorWindow({"bq", "explanation", "character U+0071 is no diacritic", {"x.inv", 3, 2}});
    person.ShowErrorWindow({"", "explanation", "empty symbol", {"x.inv", 0, 0}});
    CliPerson named(console, "data/x.inv");
    named.ShowErrorWindow({"q", "explanation", "no base segment", {"x.inv", 7, 1}});
    EXPECT_EQ(err.str(), "x.inv:3: symbol 'bq' can't be used: character U+0071 is no diacritic\n"
                         "x.inv: symbol '' can't be used: empty symbol\n"
                         "data/x.inv:7: symbol 'q' can't be used: no base segment\n");
    EXPECT_EQ(out.str(), "");
}

TEST_F(CliPersonTest, ProgramFolderHoldsThisExecutable) {
    const std::string folder = person.ProgramFolder();
    EXPECT_EQ(folder.front(), '/');
    EXPECT_EQ(folder, std::string(TARNWICK_TEST_BINARY_DIR));
}

} // namespace
} // namespace tarnwick::cli
