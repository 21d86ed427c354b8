// FileError: the one error type the core raises for file and input problems.
#pragma once

#include <stdexcept>
#include <string>

namespace tarnwick {

// Numbered file errors, as the disk-error prompt knows them.
enum ErrorNumber : int {
    ErrFileNotFound = 53,
    ErrBadFileName = 52,
    ErrBadFileMode = 54,
    ErrFileAlreadyOpen = 55,
    ErrDeviceIo = 57,
    ErrDiskFull = 61,
    ErrInputPastEnd = 62,
    ErrDeviceUnavailable = 68,
    ErrPermissionDenied = 70,
    ErrDiskNotReady = 71,
    ErrPathNotFound = 76,
    ErrOutOfMemory = 7,
    ErrUserInterrupt = 18,
    ErrTooManyFiles = 67,
    ErrPathFileAccess = 75,
    ErrInvalidFileFormat = 321,
};

// Carries the error number, the file, the line and the column (0 when none
// applies). what() is the whole sentence a person reads, e.g.
// "OLDFEAT.TXT line 41: the file ends before NoMoreSegments", or with a
// column "features.csv line 3, column 5: ...".
class FileError : public std::runtime_error {
public:
    FileError(int number, std::string fileName, int line, std::string detail);
    FileError(int number, std::string fileName, int line, int column, std::string detail);

    int Number() const { return number_; }
    const std::string& FileName() const { return fileName_; }
    int Line() const { return line_; }
    // The character in the line, or in a table the column of the field.
    int Column() const { return column_; }
    const std::string& Detail() const { return detail_; }

    // The same error with another detail, for a caller that knows better what went wrong.
    FileError WithDetail(std::string detail) const { return {number_, fileName_, line_, column_, std::move(detail)}; }

private:
    int number_;
    std::string fileName_;
    int line_;
    int column_;
    std::string detail_;
};

// The numbered error that fits a failed system call's errno (ENOSPC is 61, disk
// full; EIO 57; ENOTDIR 76 ...); errors that fit none keep a number of their own.
int ErrorFromErrno(int errnum);

// A FileError for a failed system call on fileName, worded by the system.
FileError SystemFileError(int errnum, const std::string& fileName, const std::string& action);

} // namespace tarnwick
