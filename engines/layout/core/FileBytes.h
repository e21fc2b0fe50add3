#pragma once
// Reading a whole file (pictures, dictionaries) with a size limit.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qn::pcx {

inline constexpr std::uintmax_t kMaxPictureBytes = 256u << 20;

// Paths from and to the UTF-16 texts of records and requests (the standard
// library's own u16string conversions are not reliable on every target).
std::filesystem::path PathOf(std::u16string_view text);
std::u16string PathText(const std::filesystem::path& path);

// False when the file is missing, unreadable or larger than maxBytes.
bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                   std::uintmax_t maxBytes = kMaxPictureBytes);

}  // namespace qn::pcx
