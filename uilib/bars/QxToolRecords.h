#pragma once
// The saved forms of a toolbar and its items: the item record ("IC") with a
// button's record ("BC") behind it, and the toolbar's settings record ("RC")
// that starts a state block. These bytes travel between windows (a state
// block kept by a client, an item dragged to another toolbar), so they are
// written and read field by field, little-endian, and every length is
// checked against the bytes there are.
#include <windows.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A bitmap or string resource: by id (id != 0) or by name.
struct ToolResourceName {
    std::uint32_t id = 0;
    std::string name;  // ANSI

    LPCSTR Resource() const { return id ? MAKEINTRESOURCEA(id) : name.c_str(); }
    static ToolResourceName From(LPCSTR resource);
    bool operator==(const ToolResourceName&) const = default;
};

struct ToolItemRecord {
    std::uint16_t kind = 2;  // 1 window item, 2 button
    std::uint16_t flags = 0;
    std::uint32_t command = 0;
    std::uint32_t userData = 0;
    std::uint16_t width = 0, height = 0;
    std::vector<std::uint8_t> extra;
    // Buttons only.
    std::uint16_t style = 0, state = 0, triggers = 0, markMode = 0;
    std::vector<ToolResourceName> images;  // one per image set, or none
    std::vector<SIZE> stripSizes;          // one per image set when the images are strips
    std::uint16_t stripIndex = 0xFFFF;     // 0xFFFF: not a strip
    std::uint32_t textId = 0;              // non-zero: the text came from this string
    std::uint16_t textField = 0xFFFF;      // 0xFFFF: the whole string
    std::wstring text;
};

// Appends the item record (and a button's record); false when a field does
// not fit its record (a text or name longer than 65535 units).
bool AppendToolItemRecord(const ToolItemRecord& record, std::vector<std::uint8_t>& out);
// Reads one item (and a button's record right behind it). Returns the bytes
// taken, 0 when the bytes are not such a record.
size_t ParseToolItemRecord(const std::uint8_t* data, size_t size, ToolItemRecord& out);

// The toolbar's settings; -1 (stored as 0xFFFF) means derived from the button size.
struct ToolBarRecord {
    std::uint16_t version = 0x0101;
    std::uint32_t style = 0;
    std::uint16_t count = 0;
    SIZE button{24, 24};
    std::uint16_t imageSetCount = 1, imageSet = 0;
    SIZE spacing{-1, -1}, groupGap{-1, -1};
    int arrowWidth = -1;
    RECT textMargins{-1, -1, -1, -1};
    std::uint32_t dragAlt = 0, dragFamily = 0;
    std::uint16_t frameEdges = 0, frameStyle = 0;
    RECT frameMargins{};
    int markSize = -1;
    std::uint16_t dragThreshold = 5, holdDelay = 200;
    bool hasColours = false;  // the client set colours: they travel with the record
    std::uint32_t colourFlags = 0;
    std::array<COLORREF, 16> colours{};
};

void AppendToolBarRecord(const ToolBarRecord& record, std::vector<std::uint8_t>& out);
size_t ParseToolBarRecord(const std::uint8_t* data, size_t size, ToolBarRecord& out);

// A 32-bit length rounded up to a multiple of 4.
inline std::uint32_t RoundUp4(size_t n) { return static_cast<std::uint32_t>((n + 3) & ~size_t{3}); }
