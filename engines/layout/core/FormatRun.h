#pragma once
// Character formats of a text frame: runs over parts of its text that change
// the frame's own format. They are kept with the area, undone with it and
// stored in card files.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qn::pcx {

// Unset fields keep the frame's format.
struct CharFormat {
    std::int32_t size = 0;  // 0.01 mm; 0: the frame's
    std::optional<std::uint32_t> color;
    std::optional<std::u16string> face;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::int32_t scaleAlong = 0;   // percent, 0: the frame's
    std::int32_t scaleAcross = 0;
    bool tateChuYoko = false;      // up to four characters set in one upright cell (vertical text)
    std::optional<bool> shadow;
    std::optional<std::uint32_t> shadowColor;
    std::optional<std::int32_t> underline;  // 0 none, 1-15 a line style
    std::optional<std::int32_t> fill;       // 0 none, 10-100 a tint, 101-107 a pattern
    std::optional<std::uint32_t> fillColor; // of fill and underline
    std::optional<std::int32_t> rotation;   // degrees 0-359, anticlockwise about the character's centre
    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

// Text units [start, start + length) of the frame's text; later runs win.
struct FormatRun {
    std::size_t start = 0;
    std::size_t length = 0;
    CharFormat format;
    friend bool operator==(const FormatRun&, const FormatRun&) = default;
};

using FormatRuns = std::vector<FormatRun>;

// What a paragraph (the text up to and with a line feed) changes of the
// frame's own layout. Unset fields keep the frame's.
struct ParagraphFormat {
    std::optional<std::int32_t> alignment;     // 0 start, 1 centre, 2 end, 3 spread over the line
    std::optional<std::int32_t> basePosition;  // where smaller characters sit: 0 line bottom, 1 middle, 2 top
    std::optional<std::int32_t> lineSpacing;   // percent, as the frame's
    std::optional<std::int32_t> charSpacing;   // percent, as the frame's
    bool IsPlain() const { return *this == ParagraphFormat{}; }
    friend bool operator==(const ParagraphFormat&, const ParagraphFormat&) = default;
};

// Entry n is paragraph n (counted by line feeds); missing entries are plain.
using ParagraphFormats = std::vector<ParagraphFormat>;

// The caret and selection of a frame's text while it is edited, in text
// units of the frame's text. Not part of the document: never undone or stored.
struct TextSelection {
    bool editing = false;
    std::size_t anchor = 0;
    std::size_t caret = 0;
    // The format that text typed at an empty selection takes, when a command
    // changed it there.
    std::optional<CharFormat> typingFormat;
    std::size_t Start() const { return anchor < caret ? anchor : caret; }
    std::size_t End() const { return anchor < caret ? caret : anchor; }
};

// Characters a 縦中横 cell holds at most; a longer run stays apart.
inline constexpr std::size_t kMaxTateChuYoko = 4;

}  // namespace qn::pcx
