/*
 * Checks how UnattendedPerson answers the file check and keeps the symbols it is told are
 * unusable. For each disk error the lookup throws, CheckFile lets the FileError through with its
 * kind and a message that starts with the file name. A lookup returning an empty string makes a
 * required file Skip and an output file GoOn. ShowErrorWindow calls are kept as Unusable entries
 * in the order they were made.
 */
#include "api/UnattendedPerson.h"
#include "base/FileError.h"
#include "fileops/CheckFile.h"
#include "support/ExpectFileError.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Every box the file check can show, answered as every front end without a
// person answers it: never retry, never go on past a problem.
TEST(UnattendedPerson, DiskErrorsPassOnAndAMissingFileIsSkipped) {
    UnattendedPerson person("/opt/tarnwick");
    // box names the buttons of the prompt each error would bring and serves only as the failure
    // label.
    const struct {
        ErrorKind number;
        const char* box;
    } diskErrors[] = {
        {ErrorKind::DiskFull, "Yes, No and Cancel"}, {ErrorKind::PathNotFound, "Yes and No"},
        {ErrorKind::DeviceIo, "Yes and No"},         {ErrorKind::InputPastEnd, "Yes and No"},
        {ErrorKind::DiskNotReady, "Yes and No"},
    };
    for (const auto& c : diskErrors) {
        const FileLookUp failing = [&](const std::string& path) -> std::string {
            throw FileError(c.number, path, 0, "failed");
        };
        EXPECT_FILE_ERROR(CheckFile("x.sbs", CheckMode::ForOutput, person, failing), c.number, "x.sbs: failed")
            << c.box;
    }
    // An empty string from the lookup is the file-not-there answer.
    const FileLookUp missing = [](const std::string&) { return std::string(); };
    EXPECT_EQ(CheckFile("OLDFEAT.TXT", CheckMode::Required, person, missing), CheckResult::Skip);
    EXPECT_EQ(CheckFile("x.sbs", CheckMode::ForOutput, person, missing), CheckResult::GoOn);
}

TEST(UnattendedPerson, KeepsTheUnusableSymbolsInOrder) {
    UnattendedPerson person;
    person.ShowErrorWindow({"q", "", "no base segment", {"x.inv", 2, 1}});
    person.ShowErrorWindow({"", "", "empty symbol", {"x.inv", 5, 1}});
    ASSERT_EQ(person.Unusable().size(), 2u);
    EXPECT_EQ(person.Unusable()[0].symbol, "q");
    EXPECT_EQ(person.Unusable()[1].place.line, 5);
}

} // namespace
} // namespace tarnwick
