/*
 * Builds a FileError's message from its place and detail, and maps each ErrorKind to its stable
 * name and platform number through one table. It also turns a failed system call's errno into a
 * kind and a worded FileError. The four-argument constructor passes column 0, so its message never
 * names a column.
 */
#include "base/FileError.h"

#include <cerrno>
#include <cstring>

namespace tarnwick {
namespace {

std::string Compose(const std::string& fileName, int line, int column, const std::string& detail) {
    std::string where = fileName;
    if (line > 0)
        where += " line " + std::to_string(line);
    // A column is named only after a line, so ("a.csv", 0, 5, "d") gives "a.csv: d".
    if (line > 0 && column > 0)
        where += ", column " + std::to_string(column);
    // With no file name and no line, the detail stands alone, without a leading colon.
    return where.empty() ? detail : where + ": " + detail;
}

struct KindRow {
    ErrorKind kind;
    const char* name;
    int number;
};

// Two kinds share 7, so a number does not lead back to one kind; lookups go only by kind.
constexpr KindRow kKindRows[] = {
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

const KindRow& RowOf(ErrorKind kind) {
    for (const KindRow& row : kKindRows)
        if (row.kind == kind)
            return row;
    // A kind missing from the table reads as the first row, OUT_OF_MEMORY and 7. Each enumerator
    // has a row, so only a value cast outside them lands here.
    return kKindRows[0];
}

} // namespace

const char* ErrorKindName(ErrorKind kind) {
    return RowOf(kind).name;
}

int ErrorNumber(ErrorKind kind) {
    return RowOf(kind).number;
}

FileError::FileError(ErrorKind kind, std::string fileName, int line, std::string detail)
    : FileError(kind, std::move(fileName), line, 0, std::move(detail)) {}

FileError::FileError(ErrorKind kind, std::string fileName, int line, int column, std::string detail)
    : std::runtime_error(Compose(fileName, line, column, detail)), kind_(kind), fileName_(std::move(fileName)),
      line_(line), column_(column), detail_(std::move(detail)) {}

ErrorKind ErrorFromErrno(int errnum) {
    switch (errnum) {
    case ENOENT:
        return ErrorKind::FileNotFound;
    case ENOTDIR:
        return ErrorKind::PathNotFound;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return ErrorKind::BadFileName;
    case EISDIR:
        return ErrorKind::PathFileAccess;
    case EIO:
        return ErrorKind::DeviceIo;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ErrorKind::DiskFull;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
    case ESTALE:
        return ErrorKind::DeviceUnavailable;
    case EBUSY:
    case ETXTBSY:
        return ErrorKind::FileAlreadyOpen;
    case EACCES:
    case EPERM:
    case EROFS:
        return ErrorKind::PermissionDenied;
    case EMFILE:
    case ENFILE:
        return ErrorKind::TooManyFiles;
    case ENOMEM:
        return ErrorKind::OutOfMemory;
    default:
        // Any errno not listed, 0 included, becomes a path or file access error.
        return ErrorKind::PathFileAccess;
    }
}

FileError SystemFileError(int errnum, const std::string& fileName, const std::string& action) {
    return {ErrorFromErrno(errnum), fileName, 0, action + ": " + std::strerror(errnum)};
}

} // namespace tarnwick
