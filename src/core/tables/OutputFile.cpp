#include "tables/OutputFile.h"

#include "base/FileError.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick {
namespace {

constexpr std::size_t kBlock = 1 << 16;

std::atomic<WriteFailureHook> writeFailureHook{nullptr};

// Opens a new, unique temporary file beside the target; 0666 less the umask,
// like the target itself would get.
int CreateTemporary(const std::string& path, std::string& tempPath) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08llx.tmp", static_cast<unsigned long long>(random() & 0xFFFFFFFFull));
        const std::filesystem::path target(path);
        tempPath = (target.parent_path() / ("." + target.filename().string() + suffix)).string();
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The file a write to path would reach: a symbolic link is followed, so that
// the link stays and its target gets the new text.
std::string WrittenFile(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) // a dangling link is replaced
        return path;
    std::string target(resolved);
    std::free(resolved);
    return target;
}

// A file nobody may write is one its owner protected on purpose: writing it in
// place would be refused, so replacing it by a rename must be refused too. The
// bits are checked as well as access(), which lets root write anything.
bool IsProtected(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return (info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

} // namespace

void MakeOutputFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw SystemFileError(error.value(), folder, "can't create the output folder");
    if (!std::filesystem::is_directory(folder, error))
        throw SystemFileError(ENOTDIR, folder, "can't create the output folder");
}

void SetWriteFailureHook(WriteFailureHook hook) {
    writeFailureHook = hook;
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)), target_(WrittenFile(path_)) {
    if (IsProtected(target_))
        throw SystemFileError(EACCES, path_, "can't replace the file");
    fd_ = CreateTemporary(target_, tempPath_);
    if (fd_ < 0)
        throw SystemFileError(errno, path_, "can't create the file");
    buffer_.reserve(kBlock);
}

OutputFile::~OutputFile() {
    Discard();
}

void OutputFile::WriteText(std::string_view text) {
    buffer_ += text;
    if (buffer_.size() >= kBlock)
        Flush();
}

void OutputFile::Flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const std::size_t size = buffer_.size() - done;
        int failure = 0;
        if (auto hook = writeFailureHook.load())
            failure = hook(size);
        ssize_t written = -1;
        if (failure == 0) {
            written = ::write(fd_, buffer_.data() + done, size);
            if (written < 0 && errno == EINTR)
                continue;
            failure = written < 0 ? errno : 0;
        }
        if (failure != 0) {
            Discard();
            throw SystemFileError(failure, path_, "can't write the file");
        }
        done += static_cast<std::size_t>(written);
    }
    buffer_.clear();
}

void OutputFile::Commit() {
    if (fd_ < 0)
        throw FileError(ErrorKind::BadFileMode, path_, 0, "the file is already closed");
    Flush();
    const int fd = fd_;
    fd_ = -1;
    // The replaced file keeps its permissions, as a file written in place would.
    if (struct stat info{}; ::stat(target_.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        ::fchmod(fd, info.st_mode & 07777);
    if (::close(fd) != 0) {
        const int failure = errno;
        ::unlink(tempPath_.c_str());
        throw SystemFileError(failure, path_, "can't write the file");
    }
    if (::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        const int failure = errno;
        ::unlink(tempPath_.c_str());
        throw SystemFileError(failure, path_, "can't replace the file");
    }
}

void OutputFile::Discard() noexcept {
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(tempPath_.c_str());
}

} // namespace tarnwick
