#pragma once
// The object and link-source descriptors the clipboard reader makes when the
// source offers none, and the texts it takes from OLE 1 link data.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qx::ole {

inline constexpr std::size_t kDescriptorHeaderSize = 52;
inline constexpr std::size_t kMaxUserTypeLength = 127;

// The standard OBJECTDESCRIPTOR block, little-endian: size, class id, aspect
// 1, no extent or point, status 8, the offsets, then the user type name and
// the source text, each UTF-16 and terminated. A name over 127 characters is
// cut; an empty name has offset 0; no source text has offset 0.
std::vector<std::uint8_t> BuildObjectDescriptor(const std::array<std::uint8_t, 16>& classId,
                                                std::u16string_view userType,
                                                const std::optional<std::u16string>& source);

// The three zero-terminated strings of "OwnerLink" or "ObjectLink" data:
// class, document, item. Missing strings are empty.
struct Ole1Link {
    std::string className;
    std::string document;
    std::string item;
};
Ole1Link ParseOle1Link(std::span<const std::uint8_t> data);
// The document directly followed by the item, or nothing without a document.
std::optional<std::string> Ole1SourceText(const Ole1Link& link);

// Sources whose own "Object Descriptor" is not trusted: the descriptor is
// made from their embedding data instead.
bool ForcesDescriptorSynthesis(std::string_view className);

}  // namespace qx::ole
