#pragma once
// Lines of Japanese text, vertical (縦書き, columns from right to left) or
// horizontal: measuring, breaking with 禁則, and placing glyphs; and whole
// text frames (fixed size or fitted to the frame, spacing, alignment, margins).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "layout/core/PcxRecords.h"
#include "layout/core/DisplayList.h"
#include "layout/core/FormatRun.h"
#include "layout/text/FontMetrics.h"
#include "layout/text/TextCells.h"

namespace qn::pcx::text {

struct LineStyle {
    bool vertical = true;
    std::int32_t size = 0;      // character size, 0.01 mm
    std::int32_t charGap = 0;   // extra space after every character
    std::uint32_t color = 0;
    RunFont font;               // with the scales along and across the line
    std::int32_t rotation = 0;  // degrees anticlockwise each character turns in its cell
};

// Thickness of a line of this style across the line direction.
std::int32_t AcrossExtent(const LineStyle& style);
std::int32_t CellAdvance(const Cell& cell, const LineStyle& style, const FontMetrics& metrics);
// Length of cells [from, to) along the line, without the gap after the last.
std::int32_t MeasureCells(const CellText& cells, std::size_t from, std::size_t to, const LineStyle& style,
                          const FontMetrics& metrics);

// Places cells [from, to) as one line. `across` is the left edge of a column
// (vertical) or the top of a row; `along` where the first cell starts.
// `spread` > 0 distributes that much extra space evenly between the cells.
GlyphRun PlaceLine(const CellText& cells, std::size_t from, std::size_t to, std::int32_t across,
                   std::int32_t along, const LineStyle& style, const FontMetrics& metrics,
                   std::int32_t spread = 0);

using LineSpan = std::pair<std::size_t, std::size_t>;
// Breaks at line feeds and, when extent > 0, wherever the next cell would pass
// extent, moved back until the classes of JIS X 4051 allow the break
// (LineBreakClasses.h: nothing that may not start a line starts the next one,
// nothing that may not end one ends this one, a number's digits, ―― and ……
// stay together) and no Latin word that fits a line is cut (a URL longer than
// a line breaks after / . - @). A blank at a break is dropped.
std::vector<LineSpan> BreakLines(const CellText& cells, std::int32_t extent, const LineStyle& style,
                                 const FontMetrics& metrics);
// The same breaking for cells the caller measured (one advance per cell,
// along the line): text outside the card, such as the address list's print,
// breaks as the card's frames do.
std::vector<LineSpan> BreakMeasuredLines(const CellText& cells, std::span<const std::int32_t> advances,
                                         std::int32_t extent);

// Half-width digits in vertical text: a number of two digits becomes one
// 縦中横 cell; a lone digit, and each digit of a longer number (its decimal or
// thousands separator between them left as it is), stands upright in a cell
// of its own, so that no number lies on its side beside the upright pairs.
// Digits that belong to a Latin word (A4, Windows10) turn with the word.
void StandDigitsUpright(CellText& cells);
// Half-width katakana in vertical text: each stands upright in a full cell
// of its own as full-width kana do, with the sound mark that follows it
// (ｶﾞ, ﾊﾟ) in the same cell. The long vowel ｰ and the half-width
// punctuation keep their column forms.
void StandHalfWidthKanaUpright(CellText& cells);

// The frame-wide effects of a text frame (each only while its flag is on).
struct TextEffects {
    std::int32_t rotation = 0;         // degrees anticlockwise about the frame's centre
    bool shadow = false;
    std::uint32_t shadowColor = 0;
    std::int32_t underline = 0;        // line style 1-15 (beside the column in vertical text)
    std::int32_t fill = 0;             // 10-100 a tint in percent, 101-107 a pattern
    std::uint32_t decorationColor = 0; // of underline and fill
};

// The face of text whose frame names none.
inline constexpr std::u16string_view kStandardJapaneseFace = u"ＭＳ 明朝";

// A stored font name is the face, then optionally a comma and its style:
// 標準, 斜体, 太字 or 太字 斜体.
RunFont FontFromName(std::u16string_view name);

struct TextFrameStyle {
    bool vertical = true;
    std::int32_t charSize = 0;
    bool fitToFrame = false;
    std::int32_t fitRatio = 100;
    std::int32_t alignment = 0;      // 0 start, 1 end, 2 centre
    std::int32_t lineSpacing = 0;    // percent of the size between lines
    std::int32_t charSpacing = 0;    // percent of the size between characters
    PcxRect margins{0, 0, 0, 0};
    bool lineBreakPerLine = false;   // fitting never wraps; each line feed ends a line
    bool tateChuYokoDigits = false;
    std::uint32_t color = 0;
    RunFont font;                    // the scales come from the scaling effect
    TextEffects effects;
    // 0: lines fill the rectangle. 1 a circle (centred), 2 an ellipse, 3 a
    // diamond drawn in the frame: each line is as long as the shape is wide
    // over the whole band the line covers.
    std::int32_t shape = 0;
};

TextFrameStyle StyleFromRecord(const PcxAreaRecord& record);

struct TextFrameResult {
    std::int32_t size = 0;
    int lineCount = 0;      // lines of the whole text, shown or not
    bool overflow = false;  // fixed size text that does not fit the frame
};

// The size a frame's own format sets its characters at in the text rectangle
// `frame` (margins and shape of style): the stored size, or without one as
// large as the lines' room across allows, at most 5 mm. Fitting aside.
std::int32_t FrameCharSize(const PcxRect& frame, const TextFrameStyle& style);

// Lays out the frame's text; character formats change size, colour, face,
// scales, rotation, shadow, underline and fill of their characters (a line is
// as thick as its largest character, turned ones measured by their turned
// box), and a format with 縦中横 over two to four characters sets them in one
// cell. Paragraph formats change alignment, base position and spacing of
// their lines. Fitting to the frame sizes the frame's own format only.
// Lines past the frame's far side are left out of the list (never the first).
TextFrameResult LayoutTextFrame(const PcxRect& frame, std::u16string_view text, const TextFrameStyle& style,
                                const FontMetrics& metrics, DisplayList& out, std::span<const FormatRun> runs = {},
                                std::span<const ParagraphFormat> paragraphs = {});

// The stretch [lo, hi] along the line that a frame shape (TextFrameStyle::
// shape) holds over the whole band [from, to] across the lines, in page
// coordinates; false when the band leaves the shape.
bool ShapeChord(const PcxRect& frame, std::int32_t shape, bool vertical, std::int32_t from, std::int32_t to,
                std::int32_t& lo, std::int32_t& hi);

// Largest size at which one character fills the frame's inner extent across
// the lines, capped at 500 points.
std::int32_t MaxCharSize(const PcxRect& frame, const TextFrameStyle& style);
// Largest line and character spacing in percent for characters of `size`:
// one line (or character) of that size plus the spacing fills the inner
// extent; never below 0, capped at 500.
std::int32_t MaxLineSpace(const PcxRect& frame, const TextFrameStyle& style, std::int32_t size);
std::int32_t MaxCharSpace(const PcxRect& frame, const TextFrameStyle& style, std::int32_t size);

}  // namespace qn::pcx::text
