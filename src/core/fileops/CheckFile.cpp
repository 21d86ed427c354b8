/*
 * Checks a file before it is opened. LookUpFile asks the file system with stat and tells an
 * ordinary visible file, an absent file and a failed look-up apart. CheckFile calls a look-up, by
 * default that one, in a loop; for each FileError it shows the matching Disk Error box through the
 * Person and acts on the answer: look again, take the given name, skip the file or rethrow. When a
 * required file is absent, a File Message box lets the person decide whether the caller opens it.
 */
#include "fileops/CheckFile.h"

#include "base/FileError.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace tarnwick {
namespace {

constexpr const char* kDiskErrorTitle = "Disk Error";
constexpr const char* kFileMessageTitle = "File Message";

struct DiskErrorPrompt {
    ErrorKind kind;
    const char* message;
    MessageStyle style;
};

// Error kinds the Disk Error box has a message for; DiskErrorAction scans them in order, and a
// number matching none gets no box.
constexpr DiskErrorPrompt kPrompts[] = {
    {ErrorKind::DeviceUnavailable, "That device appears unavailable.", MessageStyle{Buttons::YesNo, Icon::Exclamation}},
    {ErrorKind::DiskNotReady, "Insert a disk in the drive and close the door.",
     MessageStyle{Buttons::YesNo, Icon::Exclamation}},
    {ErrorKind::DeviceIo, "Internal disk error.", MessageStyle{Buttons::YesNo, Icon::Exclamation}},
    {ErrorKind::DiskFull, "Disk is full. Continue?", MessageStyle{Buttons::YesNoCancel, Icon::Exclamation}},
    {ErrorKind::BadFileName, "That filename is illegal.", MessageStyle{Buttons::YesNo, Icon::Exclamation}},
    {ErrorKind::PathNotFound, "That path doesn't exist.", MessageStyle{Buttons::YesNo, Icon::Exclamation}},
    {ErrorKind::BadFileMode, "Can't open your file for that type of access.",
     MessageStyle{Buttons::YesNo, Icon::Exclamation}},
    {ErrorKind::FileAlreadyOpen, "This file is already open.", MessageStyle{Buttons::YesNo, Icon::Exclamation}},
    {ErrorKind::InputPastEnd,
     "This file has a nonstandard end-of-file marker, or an attempt was made to read beyond the end-of-file marker.",
     MessageStyle{Buttons::YesNo, Icon::Exclamation}},
};

// OK and Retry look the file up again, Ignore goes on with the given name, Cancel and Abort skip
// the file.
DiskAction ActionForAnswer(Answer answer) {
    switch (answer) {
    case Answer::Ok:
    case Answer::Retry:
        return DiskAction::Retry;
    case Answer::Ignore:
        return DiskAction::Ignore;
    case Answer::Cancel:
    case Answer::Abort:
        return DiskAction::Stop;
    case Answer::Yes:
    case Answer::No:
        // The boxes ask Yes or No, but neither answer can mend the look-up:
        // both hand the error on to the caller.
        break;
    }
    return DiskAction::PassOn;
}

// A failed look-up that means only "no such file" gives no error; a missing
// folder on the way does.
[[noreturn]] void ThrowLookUpError(int errnum, const std::string& path) {
    throw SystemFileError(errnum, path, "can't look the file up");
}

} // namespace

std::string LookUpFile(const std::string& path) {
    // An empty name, or one with an embedded NUL that c_str would cut short, is rejected as a bad
    // name before any system call.
    if (path.empty())
        throw FileError(ErrorKind::BadFileName, path, 0, "the file name is empty");
    if (path.find('\0') != std::string::npos)
        throw FileError(ErrorKind::BadFileName, path, 0, "the file name holds a NUL character");
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // errno is saved at once, since the second stat below may change it.
        const int failure = errno;
        if (failure != ENOENT)
            ThrowLookUpError(failure, path);
        struct stat folder {};
        // A bare name has an empty parent, so the current folder is checked instead: "data.txt"
        // checks ".", "in/data.txt" checks "in".
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        // The empty text comes back only when the file alone is missing; a parent that is absent
        // or not a folder is PathNotFound.
        if (::stat(parent.empty() ? "." : parent.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
            throw FileError(ErrorKind::PathNotFound, path, 0, "the folder doesn't exist");
        return {};
    }
    const std::string base = std::filesystem::path(path).filename().string();
    // Folders, other non-regular entries and names starting with a dot give the empty text, like a
    // missing file.
    if (!S_ISREG(info.st_mode) || (!base.empty() && base[0] == '.'))
        return {};
    return path;
}

bool FileIsMissing(const std::string& path) {
    try {
        // An empty result means missing, and so does a PathNotFound error; a FileError of any
        // other kind gives false.
        return LookUpFile(path).empty();
    } catch (const FileError& error) {
        return error.Kind() == ErrorKind::PathNotFound;
    }
}

std::string MissingFileText(const std::string& givenName, const std::string& programFolder) {
    // The parts are joined with CR LF, with an empty line before the instructors' part and before
    // the closing choice.
    return "Tarnwick needs the file " + givenName + " to operate, but can't find it.\r\n" +
           "Students: please alert your instructor.\r\n" + "\r\n" + "Instructors: please move " + givenName + " into " +
           programFolder + "\r\n" + "\r\n" + "Choose OK if you've moved the file, Cancel to stop.";
}

DiskAction DiskErrorAction(int errorNumber, Person& person) {
    for (const auto& prompt : kPrompts)
        if (ErrorNumber(prompt.kind) == errorNumber)
            return ActionForAnswer(person.ShowMessage(prompt.message, kDiskErrorTitle, prompt.style));
    return DiskAction::PassOn;
}

CheckResult CheckFile(const std::string& fileName, CheckMode mode, Person& person, const FileLookUp& lookUp) {
    // The name is kept unchanged, so each retry looks up the same name.
    const std::string givenName = fileName;
    std::string found;
    // Runs until a look-up succeeds or an answer ends it; each Retry asks again for as long as the
    // error lasts.
    for (;;) {
        try {
            found = lookUp(givenName);
            break;
        } catch (const FileError& error) {
            const DiskAction action = DiskErrorAction(error.Number(), person);
            if (action == DiskAction::Retry)
                continue;
            if (action == DiskAction::Ignore) {
                // Ignore treats the given name as found, so the missing-file box below is skipped
                // even for a required file.
                found = givenName;
                break;
            }
            if (action == DiskAction::Stop)
                return CheckResult::Skip;
            // PassOn rethrows the same FileError to the caller.
            throw;
        }
    }
    // Output files, and files that were found, go on without a box.
    if (mode != CheckMode::Required || !found.empty())
        return CheckResult::GoOn;
    // OK goes on whether or not the file was moved: the caller opens it and
    // fails there if it is still missing.
    const Answer kept = person.ShowMessage(MissingFileText(givenName, person.ProgramFolder()), kFileMessageTitle,
                                           {Buttons::OkCancel, Icon::Information});
    return kept == Answer::Ok ? CheckResult::GoOn : CheckResult::Skip;
}

} // namespace tarnwick
