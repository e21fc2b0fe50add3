#pragma once
// A list of found files that a finder hands to a file dialog (data code
// 2003): a zero-ended 8-bit text, a 32-bit count (little-endian, right
// after the text's zero), then that many zero-ended names in code page 932,
// each a full path. The block comes from outside: every read stays inside it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace filer {

inline constexpr std::uint32_t kFoundFilesDataCode = 2003;
// More names than a list is worth showing: such a block is refused.
inline constexpr std::uint32_t kMostFoundFiles = 100000;

struct FoundFileList {
    std::string label;                 // the text before the names, as sent
    std::vector<std::u16string> paths;  // full paths only; other names are left out
};

// Nothing when the block is cut short, its count is larger than the block
// can hold or than kMostFoundFiles, or it holds bytes past the last name.
std::optional<FoundFileList> ParseFoundFiles(const void* data, std::size_t size);

// A full path: a drive letter with ":\" or a "\\server\share" name.
bool IsFullPath(std::u16string_view path);

}  // namespace filer
