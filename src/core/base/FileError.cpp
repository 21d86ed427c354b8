#include "base/FileError.h"

#include <cerrno>
#include <cstring>

namespace tarnwick {
namespace {

std::string Compose(const std::string& fileName, int line, int column, const std::string& detail) {
    std::string where = fileName;
    if (line > 0)
        where += " line " + std::to_string(line);
    if (line > 0 && column > 0)
        where += ", column " + std::to_string(column);
    return where.empty() ? detail : where + ": " + detail;
}

} // namespace

FileError::FileError(int number, std::string fileName, int line, std::string detail)
    : FileError(number, std::move(fileName), line, 0, std::move(detail)) {}

FileError::FileError(int number, std::string fileName, int line, int column, std::string detail)
    : std::runtime_error(Compose(fileName, line, column, detail)), number_(number), fileName_(std::move(fileName)),
      line_(line), column_(column), detail_(std::move(detail)) {}

int ErrorFromErrno(int errnum) {
    switch (errnum) {
    case ENOENT:
        return ErrFileNotFound;
    case ENOTDIR:
        return ErrPathNotFound;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return ErrBadFileName;
    case EISDIR:
        return ErrPathFileAccess;
    case EIO:
        return ErrDeviceIo;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ErrDiskFull;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
    case ESTALE:
        return ErrDeviceUnavailable;
    case EBUSY:
    case ETXTBSY:
        return ErrFileAlreadyOpen;
    case EACCES:
    case EPERM:
    case EROFS:
        return ErrPermissionDenied;
    case EMFILE:
    case ENFILE:
        return ErrTooManyFiles;
    case ENOMEM:
        return ErrOutOfMemory;
    default:
        return ErrPathFileAccess;
    }
}

FileError SystemFileError(int errnum, const std::string& fileName, const std::string& action) {
    return {ErrorFromErrno(errnum), fileName, 0, action + ": " + std::strerror(errnum)};
}

} // namespace tarnwick
