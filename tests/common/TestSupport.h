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

// A build path that ctest hands the test through its environment (pc_add_test
// ENVIRONMENT), so that no object holds the clone's own folder and a clone in
// another folder still hits the compiler cache. Throws when it is not set
// (a test program started by hand needs it exported).
std::string PathFromEnvironment(const char* name);
// The same when the file may be absent from this build: empty when not set.
std::string OptionalPathFromEnvironment(const char* name);

// Reads a whole file as bytes (empty when it cannot be read).
std::string ReadFileBytes(const std::filesystem::path& file);
// Writes bytes to a file, replacing it.
void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace pctest
