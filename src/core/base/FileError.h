// FileError: the one error type the core raises for file and input problems.
#pragma once

#include <stdexcept>
#include <string>

namespace tarnwick {

// What went wrong, one kind each. Most are the platform's numbered file
// errors, which the disk-error prompt knows by number (ErrorNumber); the class
// limit is the program's own. Bindings map the kinds, by their stable names
// (ErrorKindName), to their own errors.
enum class ErrorKind {
    OutOfMemory,
    UserInterrupt,
    ClassLimit,
    BadFileName,
    FileNotFound,
    BadFileMode,
    FileAlreadyOpen,
    DeviceIo,
    DiskFull,
    InputPastEnd,
    TooManyFiles,
    DeviceUnavailable,
    PermissionDenied,
    DiskNotReady,
    PathFileAccess,
    PathNotFound,
    InvalidFileFormat,
};

inline constexpr ErrorKind kErrorKinds[] = {
    ErrorKind::OutOfMemory,       ErrorKind::UserInterrupt, ErrorKind::ClassLimit,      ErrorKind::BadFileName,
    ErrorKind::FileNotFound,      ErrorKind::BadFileMode,   ErrorKind::FileAlreadyOpen, ErrorKind::DeviceIo,
    ErrorKind::DiskFull,          ErrorKind::InputPastEnd,  ErrorKind::TooManyFiles,    ErrorKind::DeviceUnavailable,
    ErrorKind::PermissionDenied,  ErrorKind::DiskNotReady,  ErrorKind::PathFileAccess,  ErrorKind::PathNotFound,
    ErrorKind::InvalidFileFormat,
};

// The kind's stable name, as the bindings know it: "FILE_NOT_FOUND", "CLASS_LIMIT" ...
const char* ErrorKindName(ErrorKind kind);

// The platform's number of the error (53 for a missing file, 62 for input past
// its end ...). The class limit keeps 7, out of memory, as the search stops
// before it would run out.
int ErrorNumber(ErrorKind kind);

// Carries the kind of error, the file, the line and the column (0 when none
// applies). what() is the whole sentence a person reads, e.g.
// "OLDFEAT.TXT line 41: the file ends before NoMoreSegments", or with a
// column "features.csv line 3, column 5: ...".
class FileError : public std::runtime_error {
public:
    FileError(ErrorKind kind, std::string fileName, int line, std::string detail);
    FileError(ErrorKind kind, std::string fileName, int line, int column, std::string detail);

    ErrorKind Kind() const { return kind_; }
    int Number() const { return ErrorNumber(kind_); }
    const std::string& FileName() const { return fileName_; }
    int Line() const { return line_; }
    // The character in the line, or in a table the column of the field.
    int Column() const { return column_; }
    const std::string& Detail() const { return detail_; }

    // The same error with another detail, for a caller that knows better what went wrong.
    FileError WithDetail(std::string detail) const { return {kind_, fileName_, line_, column_, std::move(detail)}; }

private:
    ErrorKind kind_;
    std::string fileName_;
    int line_;
    int column_;
    std::string detail_;
};

// The kind of error that fits a failed system call's errno (ENOSPC is a full
// disk, EIO a device error, ENOTDIR a path not found ...); errors that fit
// none are a path or file access error.
ErrorKind ErrorFromErrno(int errnum);

// A FileError for a failed system call on fileName, worded by the system.
FileError SystemFileError(int errnum, const std::string& fileName, const std::string& action);

} // namespace tarnwick
