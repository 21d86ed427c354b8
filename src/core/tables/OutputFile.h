// OutputFile: an output file written line by line, that replaces the file of
// its name only when it is complete.
#pragma once

#include "tables/TextSink.h"

#include <string>

namespace tarnwick {

// Writes go to a temporary file in the same folder; Commit() renames it over
// the target, which keeps its permissions (through a symbolic link, the
// link's target is replaced and the link kept). A file dropped without Commit() (an error, an interruption)
// leaves the earlier file of that name as it was and removes the temporary one.
// An existing file that nobody may write (no write bit) is refused with error
// 70, even for root, and stays as it was.
// Text is written byte for byte (UTF-8); WriteLine ends a line with CR LF.
class OutputFile : public TextSink {
public:
    // Throws FileError when the temporary file cannot be created.
    explicit OutputFile(std::string path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() override;

    void WriteText(std::string_view text) override;
    // Flushes, closes and renames over the target. Throws FileError on failure,
    // and the target is then left as it was.
    void Commit();

    const std::string& Path() const { return path_; }

private:
    void Flush();
    void Discard() noexcept;

    std::string path_;
    std::string target_; // path_, or what its symbolic link points to
    std::string tempPath_;
    int fd_ = -1;
    std::string buffer_;
};

// Makes the folder, and the folders it is in, when missing; throws FileError
// when it can't, or when the name is taken by something else than a folder.
void MakeOutputFolder(const std::string& folder);

// Hooks for tests that simulate a failing disk: when set, called before each
// block is written with the number of bytes; a non-zero result is taken as the
// errno of a failed write.
using WriteFailureHook = int (*)(std::size_t bytes);
void SetWriteFailureHook(WriteFailureHook hook);

} // namespace tarnwick
