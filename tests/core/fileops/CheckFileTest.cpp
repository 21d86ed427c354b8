#include "fileops/CheckFile.h"
#include "base/FileError.h"
#include "support/ScriptedPerson.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <deque>

#include <sys/stat.h>

namespace tarnwick {
namespace {

using test::ScriptedPerson;

// A non-empty return means the file was found.
FileLookUp Found() {
    return [](const std::string& path) { return path; };
}
// An empty string means the file was not found.
FileLookUp Missing() {
    return [](const std::string&) { return std::string(); };
}
// Fails with the error number `times` times, then finds nothing (or the file).
FileLookUp FailsWith(ErrorKind number, int times, bool thenFound = false) {
    // The counter sits behind a shared_ptr, so every copy of the lambda shares one count. With
    // times = 3, the first three calls throw and the fourth returns.
    auto left = std::make_shared<int>(times);
    return [=](const std::string& path) {
        if ((*left)-- > 0)
            throw FileError(number, path, 0, "look-up failed");
        return thenFound ? path : std::string();
    };
}

// Answers from its script whether or not the box offers the button: CheckFile
// must act on every answer a box can give, such as Retry and Ignore, though
// its own boxes offer none of them.
class AnswersAnything : public ScriptedPerson {
public:
    // The script needs one answer for each box CheckFile shows.
    explicit AnswersAnything(std::deque<Answer> answers) : answers_(std::move(answers)) {}
    // Records the box first, then returns the next answer in the script, so the messages list
    // reflects every box even when the answer ends the check.
    Answer ShowMessage(const std::string& text, const std::string& title, MessageStyle style) override {
        messages.push_back({text, title, style});
        const Answer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

private:
    std::deque<Answer> answers_;
};

// A file that is there, in either mode, and an output that is not there yet.
TEST(CheckFile, GoesOnWithoutABoxWhenNothingIsAmiss) {
    // A missing file in ForOutput mode is not an error, since the file is to be written.
    const std::vector<std::pair<CheckMode, FileLookUp>> cases = {
        {CheckMode::ForOutput, Found()},
        {CheckMode::Required, Found()},
        {CheckMode::ForOutput, Missing()},
    };
    for (const auto& [mode, lookUp] : cases) {
        ScriptedPerson person;
        EXPECT_EQ(CheckFile("a.txt", mode, person, lookUp), CheckResult::GoOn);
        EXPECT_TRUE(person.messages.empty());
    }
}

TEST(CheckFile, MissingRequiredFileAsksOkOrCancel) {
    const std::vector<std::pair<Answer, CheckResult>> answers = {{Answer::Ok, CheckResult::GoOn},
                                                                 {Answer::Cancel, CheckResult::Skip}};
    for (const auto& [answer, result] : answers) {
        // The folder given here is the one named in the message as the place to move the file.
        ScriptedPerson person("/usr/lib/tarnwick");
        person.WillAnswer({answer});
        // Whatever the answer, only one box appears: Ok gives GoOn and Cancel gives Skip.
        EXPECT_EQ(CheckFile("OLDFEAT.TXT", CheckMode::Required, person, Missing()), result);
        ASSERT_EQ(person.messages.size(), 1u);
        EXPECT_EQ(person.messages[0].title, "File Message");
        EXPECT_EQ(person.messages[0].style, (MessageStyle{Buttons::OkCancel, Icon::Information}));
        EXPECT_EQ(person.messages[0].text, "Tarnwick needs the file OLDFEAT.TXT to operate, but can't find it.\r\n"
                                           "Students: please alert your instructor.\r\n"
                                           "\r\n"
                                           "Instructors: please move OLDFEAT.TXT into /usr/lib/tarnwick\r\n"
                                           "\r\n"
                                           "Choose OK if you've moved the file, Cancel to stop.");
    }
}

// A full disk is the only error whose box offers Cancel. Cancel gives Skip, and no missing-file
// box follows it.
TEST(CheckFile, DiskFullCancelStopsWithoutAnotherBox) {
    ScriptedPerson person;
    person.WillAnswer({Answer::Cancel});
    EXPECT_EQ(CheckFile("a.txt", CheckMode::Required, person, FailsWith(ErrorKind::DiskFull, 1)), CheckResult::Skip);
    ASSERT_EQ(person.messages.size(), 1u);
    EXPECT_EQ(person.messages[0].title, "Disk Error");
    EXPECT_EQ(person.messages[0].text, "Disk is full. Continue?");
    EXPECT_EQ(person.messages[0].style, (MessageStyle{Buttons::YesNoCancel, Icon::Exclamation}));
}

// Yes and No both rethrow the FileError with the kind it was thrown with, for each of these three
// kinds.
TEST(CheckFile, YesOrNoPassesTheErrorOn) {
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        for (const ErrorKind number : {ErrorKind::DiskFull, ErrorKind::DeviceUnavailable, ErrorKind::PathNotFound}) {
            ScriptedPerson person;
            person.WillAnswer({answer});
            try {
                CheckFile("a.txt", CheckMode::ForOutput, person, FailsWith(number, 1));
                ADD_FAILURE() << "no error for " << ErrorKindName(number);
            } catch (const FileError& error) {
                EXPECT_EQ(error.Kind(), number);
            }
        }
    }
}

// PermissionDenied has no box of its own, so its error escapes with no message shown.
TEST(CheckFile, UnknownErrorNumberIsPassedOnWithoutABox) {
    ScriptedPerson person;
    EXPECT_THROW(CheckFile("a.txt", CheckMode::Required, person, FailsWith(ErrorKind::PermissionDenied, 1)), FileError);
    EXPECT_TRUE(person.messages.empty());
}

// Each of Retry, Ok and Retry triggers another look-up. The fourth look-up finds the file, so the
// check ends with GoOn after exactly three boxes.
TEST(CheckFile, RetryLooksAgainAsOftenAsAsked) {
    AnswersAnything person({Answer::Retry, Answer::Ok, Answer::Retry});
    EXPECT_EQ(CheckFile("a.txt", CheckMode::Required, person, FailsWith(ErrorKind::DeviceIo, 3, true)),
              CheckResult::GoOn);
    EXPECT_EQ(person.messages.size(), 3u);
}

// The look-up here never finds the file, yet Ignore still gives GoOn, even in Required mode.
TEST(CheckFile, IgnoreGoesOnAsIfFoundInBothModes) {
    for (const CheckMode mode : {CheckMode::ForOutput, CheckMode::Required}) {
        AnswersAnything person({Answer::Ignore});
        EXPECT_EQ(CheckFile("a.txt", mode, person, FailsWith(ErrorKind::InputPastEnd, 1)), CheckResult::GoOn);
        EXPECT_EQ(person.messages.size(), 1u); // no missing-file box after it
    }
}

// Each error number gets its own message. Every box is titled Disk Error, and only 61 adds Cancel
// to Yes and No.
TEST(DiskErrorAction, MessagesStylesAndActions) {
    struct Case {
        int number;
        std::string message;
        MessageStyle style;
    };
    const MessageStyle yesNo{Buttons::YesNo, Icon::Exclamation};
    const std::vector<Case> cases = {
        {68, "That device appears unavailable.", yesNo},
        {71, "Insert a disk in the drive and close the door.", yesNo},
        {57, "Internal disk error.", yesNo},
        {61, "Disk is full. Continue?", {Buttons::YesNoCancel, Icon::Exclamation}},
        {52, "That filename is illegal.", yesNo},
        {76, "That path doesn't exist.", yesNo},
        {54, "Can't open your file for that type of access.", yesNo},
        {55, "This file is already open.", yesNo},
        {62,
         "This file has a nonstandard end-of-file marker, or an attempt was made to read beyond the "
         "end-of-file marker.",
         yesNo},
    };
    // For every number, the answer No gives PassOn.
    for (const auto& c : cases) {
        ScriptedPerson person;
        person.WillAnswer({Answer::No});
        EXPECT_EQ(DiskErrorAction(c.number, person), DiskAction::PassOn);
        ASSERT_EQ(person.messages.size(), 1u);
        EXPECT_EQ(person.messages[0].text, c.message);
        EXPECT_EQ(person.messages[0].style, c.style) << c.number;
        EXPECT_EQ(person.messages[0].title, "Disk Error");
    }
    // Ok and Retry both mean Retry, Cancel and Abort both mean Stop, and Yes and No both pass the
    // error on.
    const std::vector<std::pair<Answer, DiskAction>> buttons = {
        {Answer::Ok, DiskAction::Retry},    {Answer::Retry, DiskAction::Retry}, {Answer::Ignore, DiskAction::Ignore},
        {Answer::Cancel, DiskAction::Stop}, {Answer::Abort, DiskAction::Stop},  {Answer::Yes, DiskAction::PassOn},
        {Answer::No, DiskAction::PassOn}};
    for (const auto& [button, action] : buttons) {
        AnswersAnything person({button});
        EXPECT_EQ(DiskErrorAction(57, person), action) << static_cast<int>(button);
    }
}

// A look-up returns the path only for a visible ordinary file. A missing file, a name with a
// leading dot and a folder all give an empty string.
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

// A path through a missing folder or through a file gives 76. An overlong name or an empty path
// gives 52. These are the same numbers DiskErrorAction maps to "That path doesn't exist." and
// "That filename is illegal."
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
