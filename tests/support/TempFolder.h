// TempFolder: a fresh folder for one test, removed with everything in it.
#pragma once

#include <string>
#include <vector>

namespace tarnwick::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Path of a file in the folder.
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Writes bytes exactly as given, making the folders on the way; returns the file's path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    // Names of the entries in the folder, sorted.
    std::vector<std::string> Entries() const;

private:
    std::string path_;
};

std::string ReadFileBytes(const std::string& path);

} // namespace tarnwick::test
