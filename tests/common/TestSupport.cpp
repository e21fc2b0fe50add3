/*
 * Gives the test programs paths from the environment, names tied to the process, temporary folders
 * and whole-file reads and writes. TempDir builds its folder name with UniqueName, and
 * PathFromEnvironment is the strict form of OptionalPathFromEnvironment.
 */
#include "TestSupport.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#define PC_GETPID _getpid
#else
#include <unistd.h>
#define PC_GETPID getpid
#endif

namespace pctest {

std::string PathFromEnvironment(const char* name)
{
    const std::string path = OptionalPathFromEnvironment(name);
    // A variable that is set but empty counts as not set.
    if (path.empty())
        throw std::runtime_error(std::string(name) + " is not set: run the test through ctest or export it");
    return path;
}

std::string OptionalPathFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string UniqueName(const std::string& base)
{
    return base + "-" + std::to_string(PC_GETPID());
}

TempDir::TempDir()
{
    // The counter separates folders within a process and the pid separates processes: the first
    // one in process 1234 is pctest-0-1234.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            UniqueName("pctest-" + std::to_string(counter++));
    std::error_code ec;
    // An earlier process with the same pid may have left its folder behind.
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir()
{
    // With an error code, a file still in use cannot make the destructor throw.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace pctest
