/*
 * Wraps the platform calls for opening, seeking, sizing and flushing a stdio file, and reports
 * failure through the return value. The caller owns the FILE and closes it.
 */
#include "viewsupport/core/FileIo.h"

#include <limits>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <sys/types.h>
#include <unistd.h>
#endif

namespace qn::vda {

std::FILE* OpenBinaryFile(const std::filesystem::path& path, const char* mode)
{
#ifdef _WIN32
    const std::string narrow(mode);
    // Widens character by character, which is enough for ASCII mode strings.
    const std::wstring wide(narrow.begin(), narrow.end());
    return _wfopen(path.c_str(), wide.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

bool SeekTo(std::FILE* file, std::uint64_t offset)
{
#ifdef _WIN32
    // A larger offset would turn negative in the signed cast, so it is refused before the seek.
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<long long>::max()))
        return false;
    return _fseeki64(file, static_cast<long long>(offset), SEEK_SET) == 0;
#else
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()))
        return false;
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

// An empty result means failure, while 0 is a real empty file. Seek back before reading.
std::optional<std::uint64_t> SizeOfOpenFile(std::FILE* file)
{
#ifdef _WIN32
    if (_fseeki64(file, 0, SEEK_END) != 0)
        return std::nullopt;
    const long long end = _ftelli64(file);
#else
    if (fseeko(file, 0, SEEK_END) != 0)
        return std::nullopt;
    const off_t end = ftello(file);
#endif
    if (end < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(end);
}

bool FlushToDisk(std::FILE* file)
{
    // Must come first: the system flush cannot see bytes still in the stdio buffer.
    if (std::fflush(file) != 0)
        return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

}  // namespace qn::vda
