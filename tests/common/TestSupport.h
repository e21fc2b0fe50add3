#pragma once
// Helpers shared by the test programs. Tests run in parallel in one Wine
// prefix, so every name that lands in the registry, the file system or the
// kernel's object namespace must be unique to the process.
#include <filesystem>
#include <string>

namespace pctest {

// "<base>-<pid>": a name no other test process uses at the same time.
std::string UniqueName(const std::string& base);

// A fresh empty folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Reads a whole file as bytes (empty when it cannot be read).
std::string ReadFileBytes(const std::filesystem::path& file);
// Writes bytes to a file, replacing it.
void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace pctest
