#pragma once
// The "DocInfo" stream of a card file: a version, the information flag, a
// comment and the name of the program that wrote it, little-endian. The
// password is not here: the container keeps its salted check.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qn::doc {

inline constexpr std::uint32_t kDocInfoVersion = 1;
// Bit 0 of the flags: an original of this user. Copies from samples or
// read-only places are written without it and show in angle brackets.
inline constexpr std::uint32_t kInfoFlagOriginal = 0x1;

struct DocInfoRecord {
    std::uint32_t flags = kInfoFlagOriginal;
    std::u16string comment;
    std::u16string program;
    friend bool operator==(const DocInfoRecord&, const DocInfoRecord&) = default;
};

std::vector<std::uint8_t> SerializeDocInfo(const DocInfoRecord& record);
// False for a stream that is cut short, of a newer version or malformed.
bool ParseDocInfo(std::span<const std::uint8_t> bytes, DocInfoRecord& out);

}  // namespace qn::doc
