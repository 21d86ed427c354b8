#include "CheckFile.h"

#include "FileError.h"

#include <cerrno>
#include <sys/stat.h>

namespace tarnwick {
namespace {

constexpr const char* kDiskErrorTitle = "Disk Error";
constexpr const char* kFileMessageTitle = "File Message";

struct DiskErrorPrompt {
    int number;
    const char* message;
    int style;
};

constexpr DiskErrorPrompt kPrompts[] = {
    {ErrDeviceUnavailable, "That device appears unavailable.", MbYesNo + MbExclamation},
    {ErrDiskNotReady, "Insert a disk in the drive and close the door.", MbYesNo + MbExclamation},
    {ErrDeviceIo, "Internal disk error.", MbYesNo + MbExclamation},
    {ErrDiskFull, "Disk is full. Continue?", MbYesNoCancel + MbExclamation},
    {ErrBadFileName, "That filename is illegal.", MbYesNo + MbExclamation},
    {ErrPathNotFound, "That path doesn't exist.", MbYesNo + MbExclamation},
    {ErrBadFileMode, "Can't open your file for that type of access.", MbYesNo + MbExclamation},
    {ErrFileAlreadyOpen, "This file is already open.", MbYesNo + MbExclamation},
    {ErrInputPastEnd,
     "This file has a nonstandard end-of-file marker, or an attempt was made to read beyond the end-of-file marker.",
     MbYesNo + MbExclamation},
};

int ActionForAnswer(int answer) {
    switch (answer) {
    case IdOk:
    case IdRetry:
        return ActionRetry;
    case IdIgnore:
        return ActionIgnore;
    case IdCancel:
    case IdAbort:
        return ActionStop;
    default:
        return ActionPassOn;
    }
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A failed look-up that means only "no such file" gives no error; a missing
// folder on the way does.
[[noreturn]] void ThrowLookUpError(int errnum, const std::string& path) {
    throw SystemFileError(errnum, path, "can't look the file up");
}

} // namespace

std::string LookUpFile(const std::string& path) {
    if (path.empty())
        throw FileError(ErrBadFileName, path, 0, "the file name is empty");
    if (path.find('\0') != std::string::npos)
        throw FileError(ErrBadFileName, path, 0, "the file name holds a NUL character");
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const int failure = errno;
        if (failure != ENOENT)
            ThrowLookUpError(failure, path);
        struct stat folder {};
        if (::stat(FolderOf(path).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
            throw FileError(ErrPathNotFound, path, 0, "the folder doesn't exist");
        return {};
    }
    const std::string base = BaseName(path);
    if (!S_ISREG(info.st_mode) || (!base.empty() && base[0] == '.'))
        return {};
    return path;
}

std::string MissingFileText(const std::string& givenName, const std::string& programFolder) {
    return "Tarnwick needs the file " + givenName + " to operate, but can't find it.\r\n" +
           "Students: please alert your instructor.\r\n" + "\r\n" + "Instructors: please move " + givenName + " into " +
           programFolder + "\r\n" + "\r\n" + "Choose OK if you've moved the file, Cancel to stop.";
}

int DiskErrorAction(int errorNumber, Interaction& person) {
    for (const auto& prompt : kPrompts)
        if (prompt.number == errorNumber)
            return ActionForAnswer(person.ShowMessage(prompt.message, kDiskErrorTitle, prompt.style));
    return ActionPassOn;
}

int CheckFile(const std::string& fileName, int mode, Interaction& person, const FileLookUp& lookUp) {
    const std::string givenName = fileName;
    std::string found;
    for (;;) {
        try {
            found = lookUp(givenName);
            break;
        } catch (const FileError& error) {
            const int action = DiskErrorAction(error.Number(), person);
            if (action == ActionRetry)
                continue;
            if (action == ActionIgnore) {
                found = givenName;
                break;
            }
            if (action == ActionStop)
                return 0;
            throw;
        }
    }
    int kept = 0;
    if (mode == CheckRequired && found.empty())
        kept = person.ShowMessage(MissingFileText(givenName, person.ProgramFolder()), kFileMessageTitle,
                                  MbOkCancel + MbInformation);
    return kept > 1 ? 0 : 1;
}

} // namespace tarnwick
