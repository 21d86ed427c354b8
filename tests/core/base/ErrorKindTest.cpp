// The kinds of error: the names the bindings map them by, and the numbers the
// disk-error prompt and the files' errors have always carried.
#include "base/FileError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>

namespace tarnwick {
namespace {

// Each row pairs a kind with the name the bindings map it by and its number. OutOfMemory and
// ClassLimit share 7, so the number alone can't tell them apart, and TheClassLimitIsNotOutOfMemory
// checks them by kind.
TEST(ErrorKind, EachKindHasItsNameAndNumber) {
    const struct {
        ErrorKind kind;
        const char* name;
        int number;
    } cases[] = {
        {ErrorKind::OutOfMemory, "OUT_OF_MEMORY", 7},
        {ErrorKind::UserInterrupt, "USER_INTERRUPT", 18},
        {ErrorKind::ClassLimit, "CLASS_LIMIT", 7},
        {ErrorKind::BadFileName, "BAD_FILE_NAME", 52},
        {ErrorKind::FileNotFound, "FILE_NOT_FOUND", 53},
        {ErrorKind::BadFileMode, "BAD_FILE_MODE", 54},
        {ErrorKind::FileAlreadyOpen, "FILE_ALREADY_OPEN", 55},
        {ErrorKind::DeviceIo, "DEVICE_IO", 57},
        {ErrorKind::DiskFull, "DISK_FULL", 61},
        {ErrorKind::InputPastEnd, "INPUT_PAST_END", 62},
        {ErrorKind::TooManyFiles, "TOO_MANY_FILES", 67},
        {ErrorKind::DeviceUnavailable, "DEVICE_UNAVAILABLE", 68},
        {ErrorKind::PermissionDenied, "PERMISSION_DENIED", 70},
        {ErrorKind::DiskNotReady, "DISK_NOT_READY", 71},
        {ErrorKind::PathFileAccess, "PATH_FILE_ACCESS", 75},
        {ErrorKind::PathNotFound, "PATH_NOT_FOUND", 76},
        {ErrorKind::InvalidFileFormat, "INVALID_FILE_FORMAT", 321},
    };
    // Checked at compile time: adding a kind to kErrorKinds without a row here stops the build.
    static_assert(std::size(cases) == std::size(kErrorKinds), "a row for every kind");
    for (const auto& c : cases) {
        EXPECT_STREQ(ErrorKindName(c.kind), c.name);
        EXPECT_EQ(ErrorNumber(c.kind), c.number) << c.name;
        // A FileError built from a kind reports that kind's number.
        EXPECT_EQ(FileError(c.kind, "x.inv", 3, "detail").Number(), c.number) << c.name;
    }
}

TEST(ErrorKind, NamesAreDistinctAndEveryKindIsListed) {
    std::set<std::string> names;
    for (const ErrorKind kind : kErrorKinds)
        EXPECT_TRUE(names.insert(ErrorKindName(kind)).second) << ErrorKindName(kind);
    // The set's size equals the last enumerator plus one, so the list has as many distinct names
    // as the values from 0 to InvalidFileFormat.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(ErrorKind::InvalidFileFormat) + 1);
}

TEST(ErrorKind, TheClassLimitIsNotOutOfMemory) {
    const FileError limit(ErrorKind::ClassLimit, "x.inv", 0, "too many classes");
    EXPECT_EQ(limit.Kind(), ErrorKind::ClassLimit);
    EXPECT_NE(limit.Kind(), ErrorKind::OutOfMemory);
    // WithDetail changes the text but keeps the kind.
    EXPECT_EQ(limit.WithDetail("other").Kind(), ErrorKind::ClassLimit);
}

TEST(ErrorKind, SystemErrorsFitTheirKinds) {
    const struct {
        int errnum;
        ErrorKind kind;
    } cases[] = {
        {ENOENT, ErrorKind::FileNotFound},
        {ENOTDIR, ErrorKind::PathNotFound},
        {ENAMETOOLONG, ErrorKind::BadFileName},
        {EISDIR, ErrorKind::PathFileAccess},
        {EIO, ErrorKind::DeviceIo},
        {ENOSPC, ErrorKind::DiskFull},
        {ENODEV, ErrorKind::DeviceUnavailable},
        {EBUSY, ErrorKind::FileAlreadyOpen},
        {EACCES, ErrorKind::PermissionDenied},
        {EROFS, ErrorKind::PermissionDenied},
        {EMFILE, ErrorKind::TooManyFiles},
        {ENOMEM, ErrorKind::OutOfMemory},
        {EXDEV, ErrorKind::PathFileAccess},
    };
    // Several errno values share a kind: EACCES and EROFS give PermissionDenied, and EISDIR and
    // EXDEV give PathFileAccess.
    for (const auto& c : cases)
        EXPECT_EQ(ErrorFromErrno(c.errnum), c.kind) << c.errnum;
}

} // namespace
} // namespace tarnwick
