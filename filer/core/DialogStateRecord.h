#pragma once
// What a file dialog remembers between runs, as the tagged record it is
// stored in: a 96-byte header (length less 2, version), then items of a
// 16-bit tag, a 16-bit length and the data, read back in a fixed order by
// version (1: items 1-10, 2: 11-14, 3: 15). Little-endian, texts UTF-16.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace filer {

struct DialogState {
    std::u16string folder;               // 1
    std::int16_t treeShown = 0;          // 2
    std::int16_t viewMode = 1;           // 3
    std::u16string userType;             // 4
    std::vector<std::u16string> names;   // 5
    std::u16string typeText;             // 6
    std::int32_t left = -1, top = -1, width = -1, height = -1;  // 7-10
    std::uint32_t menuShown = 0;         // 11
    std::uint32_t statusShown = 1;       // 12
    std::uint32_t searchShown = 0;       // 13
    std::vector<std::u16string> searchTexts;  // 14
    std::vector<std::uint8_t> location;  // 15
};

// Item mask bits, one per item or group.
enum : std::uint32_t {
    kStateFolder = 0x1, kStateTree = 0x2, kStateView = 0x4, kStateUserType = 0x8, kStateNames = 0x10,
    kStateTypeText = 0x20, kStateRect = 0x40, kStateMenu = 0x80, kStateStatus = 0x100, kStateSearch = 0x200,
    kStateSearchTexts = 0x400, kStateLocation = 0x800, kStateAll = 0xFFF,
};

std::vector<std::uint8_t> WriteDialogState(const DialogState& state);
// Items the mask selects are taken into state; the rest are read past. False
// (state unchanged) for a record too short, of an unknown version or cut off.
bool ReadDialogState(const std::uint8_t* data, std::size_t size, std::uint32_t mask, DialogState& state);

}  // namespace filer
