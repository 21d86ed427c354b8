#include "fileops/CheckFile.h"
#include "FileError.h"
#include "support/ScriptedPerson.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tarnwick {
namespace {

using test::ScriptedPerson;

FileLookUp Found() {
    return [](const std::string& path) { return path; };
}
FileLookUp Missing() {
    return [](const std::string&) { return std::string(); };
}
// Fails with the error number `times` times, then finds nothing (or the file).
FileLookUp FailsWith(int number, int times, bool thenFound = false) {
    auto left = std::make_shared<int>(times);
    return [=](const std::string& path) {
        if ((*left)-- > 0)
            throw FileError(number, path, 0, "look-up failed");
        return thenFound ? path : std::string();
    };
}

// A file that is there, in either mode, and an output that is not there yet.
TEST(CheckFile, GoesOnWithoutABoxWhenNothingIsAmiss) {
    const std::vector<std::pair<int, FileLookUp>> cases = {
        {CheckForOutput, Found()},
        {CheckRequired, Found()},
        {CheckForOutput, Missing()},
    };
    for (const auto& [mode, lookUp] : cases) {
        ScriptedPerson person;
        EXPECT_EQ(CheckFile("a.txt", mode, person, lookUp), 1) << mode;
        EXPECT_TRUE(person.messages.empty()) << mode;
    }
}

TEST(CheckFile, MissingRequiredFileAsksOkOrCancel) {
    const std::vector<std::pair<int, int>> answers = {{IdOk, 1}, {IdCancel, 0}};
    for (const auto& [answer, result] : answers) {
        ScriptedPerson person("/usr/lib/tarnwick");
        person.Answer({answer});
        EXPECT_EQ(CheckFile("OLDFEAT.TXT", CheckRequired, person, Missing()), result);
        ASSERT_EQ(person.messages.size(), 1u);
        EXPECT_EQ(person.messages[0].title, "File Message");
        EXPECT_EQ(person.messages[0].style, 65);
        EXPECT_EQ(person.messages[0].text, "Tarnwick needs the file OLDFEAT.TXT to operate, but can't find it.\r\n"
                                           "Students: please alert your instructor.\r\n"
                                           "\r\n"
                                           "Instructors: please move OLDFEAT.TXT into /usr/lib/tarnwick\r\n"
                                           "\r\n"
                                           "Choose OK if you've moved the file, Cancel to stop.");
    }
}

TEST(CheckFile, DiskFullCancelStopsWithoutAnotherBox) {
    ScriptedPerson person;
    person.Answer({IdCancel});
    EXPECT_EQ(CheckFile("a.txt", CheckRequired, person, FailsWith(61, 1)), 0);
    ASSERT_EQ(person.messages.size(), 1u);
    EXPECT_EQ(person.messages[0].title, "Disk Error");
    EXPECT_EQ(person.messages[0].text, "Disk is full. Continue?");
    EXPECT_EQ(person.messages[0].style, 51);
}

TEST(CheckFile, YesOrNoPassesTheErrorOn) {
    for (const int answer : {IdYes, IdNo}) {
        for (const int number : {61, 68, 76}) {
            ScriptedPerson person;
            person.Answer({answer});
            try {
                CheckFile("a.txt", CheckForOutput, person, FailsWith(number, 1));
                ADD_FAILURE() << "no error for " << number;
            } catch (const FileError& error) {
                EXPECT_EQ(error.Number(), number);
            }
        }
    }
}

TEST(CheckFile, UnknownErrorNumberIsPassedOnWithoutABox) {
    ScriptedPerson person;
    EXPECT_THROW(CheckFile("a.txt", CheckRequired, person, FailsWith(70, 1)), FileError);
    EXPECT_TRUE(person.messages.empty());
}

TEST(CheckFile, RetryLooksAgainAsOftenAsAsked) {
    ScriptedPerson person;
    person.Answer({IdRetry, IdOk, IdRetry});
    EXPECT_EQ(CheckFile("a.txt", CheckRequired, person, FailsWith(57, 3, true)), 1);
    EXPECT_EQ(person.messages.size(), 3u);
}

TEST(CheckFile, IgnoreGoesOnAsIfFoundInBothModes) {
    for (const int mode : {CheckForOutput, CheckRequired}) {
        ScriptedPerson person;
        person.Answer({IdIgnore});
        EXPECT_EQ(CheckFile("a.txt", mode, person, FailsWith(62, 1)), 1);
        EXPECT_EQ(person.messages.size(), 1u); // no missing-file box after it
    }
}

TEST(DiskErrorAction, MessagesStylesAndActions) {
    struct Case {
        int number;
        std::string message;
        int style;
    };
    const std::vector<Case> cases = {
        {68, "That device appears unavailable.", 52},
        {71, "Insert a disk in the drive and close the door.", 52},
        {57, "Internal disk error.", 52},
        {61, "Disk is full. Continue?", 51},
        {52, "That filename is illegal.", 52},
        {76, "That path doesn't exist.", 52},
        {54, "Can't open your file for that type of access.", 52},
        {55, "This file is already open.", 52},
        {62,
         "This file has a nonstandard end-of-file marker, or an attempt was made to read beyond the "
         "end-of-file marker.",
         52},
    };
    for (const auto& c : cases) {
        ScriptedPerson person;
        person.Answer({IdNo});
        EXPECT_EQ(DiskErrorAction(c.number, person), ActionPassOn);
        ASSERT_EQ(person.messages.size(), 1u);
        EXPECT_EQ(person.messages[0].text, c.message);
        EXPECT_EQ(person.messages[0].style, c.style);
        EXPECT_EQ(person.messages[0].title, "Disk Error");
    }
    const std::vector<std::pair<int, int>> buttons = {{IdOk, 0},    {IdRetry, 0}, {IdIgnore, 1}, {IdCancel, 2},
                                                      {IdAbort, 2}, {IdYes, 3},   {IdNo, 3},     {99, 3}};
    for (const auto& [button, action] : buttons) {
        ScriptedPerson person;
        person.Answer({button});
        EXPECT_EQ(DiskErrorAction(57, person), action) << button;
    }
}

TEST(LookUpFile, OnlyVisibleOrdinaryFilesCount) {
    test::TempFolder folder;
    folder.Write("a.inv", "p");
    folder.Write(".hidden.inv", "p");
    ::mkdir(folder.File("dir.inv").c_str(), 0755);
    EXPECT_EQ(LookUpFile(folder.File("a.inv")), folder.File("a.inv"));
    EXPECT_EQ(LookUpFile(folder.File("none.inv")), "");
    EXPECT_EQ(LookUpFile(folder.File(".hidden.inv")), "");
    EXPECT_EQ(LookUpFile(folder.File("dir.inv")), "");
}

TEST(LookUpFile, FailuresCarryTheirNumbers) {
    test::TempFolder folder;
    folder.Write("file", "x");
    const std::vector<std::pair<std::string, int>> cases = {
        {folder.File("no-folder/a.sbs"), 76},
        {folder.File("file/a.sbs"), 76},
        {folder.File(std::string(5000, 'a')), 52},
        {"", 52},
    };
    for (const auto& [path, number] : cases) {
        try {
            LookUpFile(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const FileError& error) {
            EXPECT_EQ(error.Number(), number) << path;
        }
    }
}

} // namespace
} // namespace tarnwick
