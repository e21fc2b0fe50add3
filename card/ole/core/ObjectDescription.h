#pragma once
// What a new object frame is made of, as the layout engine reads it from the
// frame's element buffer (16-bit words): where the object comes from (a
// class or a file), whether it shows as an icon and whether it links.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace card::ole {

inline constexpr std::uint16_t kFromClass = 80; // "P"
inline constexpr std::uint16_t kFromFile = 70;  // "F"

struct ObjectDescription {
    std::uint16_t source = kFromClass;
    std::uint16_t icon = 0;      // 0 shows the content; n shows icon n - 1 of the icon file
    bool link = false;
    std::u16string first;        // the class name (ProgID) or the file path
    std::u16string second;       // the icon file, empty without an icon
    friend bool operator==(const ObjectDescription&, const ObjectDescription&) = default;
};

// The description for a choice of the insert-object dialog: 1 new object of
// a class, 2 the same as an icon, 3 from a file, 4 from a file as an icon,
// 5 a link to a file, 6 a link as an icon. Empty for any other kind.
std::optional<ObjectDescription> DescriptionForInsertChoice(int kind, const std::u16string& classOrPath,
                                                            const std::u16string& iconFile, int iconIndex);

// The words, L1 + L2 + 14 of them, the unused ones zero; empty when a
// text is longer than a word can count.
std::vector<std::uint16_t> BuildObjectDescription(const ObjectDescription& description);
// Empty when the words are not a whole description (they come from files).
std::optional<ObjectDescription> ParseObjectDescription(std::span<const std::uint16_t> words);

} // namespace card::ole
