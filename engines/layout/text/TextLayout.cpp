#include "layout/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "layout/core/GraphemeClusters.h"
#include "layout/core/RecordText.h"
#include "layout/text/LineBreakClasses.h"
#include "layout/text/VerticalForms.h"

namespace qn::pcx::text {
namespace {

constexpr std::int32_t kMinSize = 100;     // 1 mm: smaller text cannot be read
constexpr std::int32_t kMaxSize = 17640;   // 500 points

using Styles = std::span<const LineStyle>;

const LineStyle& StyleOf(const Cell& c, Styles styles)
{
    return styles[c.format < styles.size() ? c.format : 0];
}

std::int32_t Percent(std::int32_t value, std::int32_t percent)
{
    return static_cast<std::int32_t>(static_cast<std::int64_t>(value) * percent / 100);
}

// The ranges the stored settings hold: spacing 0-500 %, fit ratio 1-100 %.
std::int32_t SpacingWithinLimits(std::int32_t percent) { return std::clamp(percent, 0, 500); }
std::int32_t FitRatioWithinLimits(std::int32_t ratio) { return ratio > 0 ? std::min(ratio, 100) : 100; }

struct Extent {
    std::int32_t along = 0;
    std::int32_t across = 0;
};

// The cell's box along and across the line, without the gap after it; a
// turned character takes the bounding box of its turned cell.
Extent CellBox(const Cell& c, const LineStyle& s, const FontMetrics& metrics)
{
    const std::int32_t own =
        c.ch2 || c.upright ? s.size : metrics.Advance(MeasuredChar(c), s.size, s.vertical, s.font);
    const Extent upright{Percent(own, s.font.scaleAlong), Percent(s.size, s.font.scaleAcross)};
    const std::int32_t turn = ((s.rotation % 360) + 360) % 360;
    if (turn % 180 == 0)
        return upright;
    if (turn % 90 == 0)
        return {upright.across, upright.along};
    const double angle = turn * 3.14159265358979323846 / 180;
    const double cs = std::fabs(std::cos(angle)), sn = std::fabs(std::sin(angle));
    return {static_cast<std::int32_t>(std::lround(upright.along * cs + upright.across * sn)),
            static_cast<std::int32_t>(std::lround(upright.along * sn + upright.across * cs))};
}

std::int32_t OwnAdvance(const Cell& c, const LineStyle& s, const FontMetrics& metrics)
{
    return CellBox(c, s, metrics).along;
}

std::int32_t Measure(const CellText& cells, std::size_t from, std::size_t to, Styles styles,
                     const FontMetrics& metrics)
{
    std::int32_t total = 0;
    for (std::size_t i = from; i < to; ++i)
        total += CellAdvance(cells[i], StyleOf(cells[i], styles), metrics);
    return to > from ? total - StyleOf(cells[to - 1], styles).charGap : 0;
}

bool IsBreakCell(const Cell& c) { return c.ch == u'\n' && !c.ch2; }

// The ASCII form of a full-width letter, digit or sign (Ｂ, ３, －, ＠).
char16_t AsciiForm(char16_t ch) { return ch >= 0xFF01 && ch <= 0xFF5E ? static_cast<char16_t>(ch - 0xFEE0) : ch; }

// Letters, digits and signs of Latin text (a URL, an e-mail address, a
// word, a house or phone number), in half or full width, accented letters
// included; digits set upright are no longer Latin.
bool IsLatinCell(const Cell& c)
{
    const char16_t ch = AsciiForm(c.ch);
    return !c.ch2 && !c.upright && ((ch > u' ' && ch < 0x7F) || IsLatinLetterChar(ch));
}
bool IsLatinBreakAfter(char16_t ch)
{
    ch = AsciiForm(ch);
    return ch == u'/' || ch == u'.' || ch == u'-' || ch == u'@';
}

// Each cell's length along the line, the gap after it included, and that
// gap, which the last cell of a line does not take (no gaps: none).
struct Lengths {
    std::span<const std::int32_t> advance;
    std::span<const std::int32_t> gap;
    std::int32_t Gap(std::size_t i) const { return gap.empty() ? 0 : gap[i]; }
};

struct MeasuredLengths {
    std::vector<std::int32_t> advance, gap;
    Lengths View() const { return {advance, gap}; }
};

MeasuredLengths MeasureEach(const CellText& cells, Styles styles, const FontMetrics& metrics)
{
    MeasuredLengths m;
    m.advance.reserve(cells.size());
    m.gap.reserve(cells.size());
    for (const Cell& c : cells) {
        const LineStyle& s = StyleOf(c, styles);
        m.advance.push_back(CellAdvance(c, s, metrics));
        m.gap.push_back(s.charGap);
    }
    return m;
}

// A line may end before cell k unless the classes of JIS X 4051 forbid it
// (a closing mark, ‼, ℃, a small kana ... at the next line's start; an
// opening bracket or ￥ ＃ at this line's end; two digits, ―― or …… apart),
// or it parts a number at its decimal or thousands separator (3.5, 3,000).
bool RulesAllow(const CellText& cells, std::size_t k)
{
    const BreakClass before = BreakClassOf(cells[k - 1].ch), after = BreakClassOf(cells[k].ch);
    if (!ClassesAllowBreak(before, after))
        return false;
    auto digitAt = [&](std::size_t i) { return i < cells.size() && BreakClassOf(cells[i].ch) == BreakClass::Digit; };
    auto separator = [&](std::size_t i) { return !cells[i].ch2 && IsNumberSeparator(cells[i].ch); };
    if (before == BreakClass::Digit && separator(k) && digitAt(k + 1))
        return false;
    return !(after == BreakClass::Digit && separator(k - 1) && k >= 2 && digitAt(k - 2));
}

// Whether the stretch around boundary k, grown back and ahead over every
// boundary p for which joins(p) holds, is longer than extent; it measures no
// further than it must, so that a long run costs no more than a line.
template <class Joins>
bool StretchLongerThan(const CellText& cells, std::size_t k, std::int32_t extent, const Lengths& lengths, Joins joins)
{
    std::int64_t used = 0;
    auto take = [&](std::size_t i) {
        used += lengths.advance[i];
        return used - lengths.Gap(i) > extent;
    };
    for (std::size_t from = k; from > 0 && joins(from); --from)
        if (take(from - 1))
            return true;
    for (std::size_t to = k; to < cells.size() && (to == k || joins(to)); ++to)
        if (take(to))
            return true;
    return false;
}

// Latin text breaks only where it must: a run that fits a line is never
// broken; a longer one after / . - @ (after the last of a row of them), and
// inside a word only when the word alone is longer than a line.
bool LatinAllows(const CellText& cells, std::size_t k, std::int32_t extent, const Lengths& lengths)
{
    auto latin = [&](std::size_t p) { return IsLatinCell(cells[p - 1]) && IsLatinCell(cells[p]); };
    if (!latin(k))
        return true;
    if (!StretchLongerThan(cells, k, extent, lengths, latin))
        return false;
    auto opening = [&](std::size_t p) { return IsLatinBreakAfter(cells[p - 1].ch) && !IsLatinBreakAfter(cells[p].ch); };
    if (opening(k))
        return true;
    return StretchLongerThan(cells, k, extent, lengths, [&](std::size_t p) { return latin(p) && !opening(p); });
}

// One line from start: where it ends and where the next one starts. It ends
// at a line feed or wherever the next cell would pass extent (> 0), moved
// back until neither the 禁則 rules nor a Latin word forbid the break there;
// a blank on either side of the break is dropped. When no place on the line
// allows a break, the line ends where it is full and `broken` is set if that
// breaks 禁則.
LineSpan BreakOne(const CellText& cells, std::size_t start, std::int32_t extent, const Lengths& lengths, bool& broken)
{
    std::int32_t used = 0;
    for (std::size_t i = start; i < cells.size(); ++i) {
        if (IsBreakCell(cells[i]))
            return {i, i + 1};
        const std::int32_t adv = lengths.advance[i];
        if (extent > 0 && i > start && used + adv - lengths.Gap(i) > extent) {
            std::size_t b = i;
            while (b > start && !(RulesAllow(cells, b) && LatinAllows(cells, b, extent, lengths)))
                --b;
            if (b == start) {
                b = i;
                broken = broken || !RulesAllow(cells, b);
            }
            auto blank = [&](std::size_t k) { return !cells[k].ch2 && cells[k].ch == u' '; };
            if (blank(b))
                return {b, b + 1};
            return {blank(b - 1) && b - 1 > start ? b - 1 : b, b};
        }
        used += adv;
    }
    return {cells.size(), cells.size()};
}

std::vector<LineSpan> Break(const CellText& cells, std::int32_t extent, const Lengths& lengths)
{
    std::vector<LineSpan> lines;
    bool broken = false;
    for (std::size_t start = 0;;) {
        const LineSpan next = BreakOne(cells, start, extent, lengths, broken);
        lines.emplace_back(start, next.first);
        if (next.first == cells.size())
            return lines;
        start = next.second;
    }
}

// A line is as thick as its thickest character; an empty one as the frame's.
std::int32_t Thickness(const CellText& cells, LineSpan span, Styles styles, const FontMetrics& metrics)
{
    std::int32_t t = 0;
    for (std::size_t i = span.first; i < span.second; ++i)
        t = std::max(t, CellBox(cells[i], StyleOf(cells[i], styles), metrics).across);
    return t > 0 ? t : AcrossExtent(styles[0]);
}

// Where characters thinner than their line sit across it.
enum Base : std::int32_t { kLineBottom = 0, kLineMiddle = 1, kLineTop = 2 };

// Places cells [from, to) as one line whose edge (column left, row top) is
// `edge`; a new run starts wherever the format changes.
void Place(const CellText& cells, std::size_t from, std::size_t to, std::int32_t edge, std::int32_t thickness,
           std::int32_t along, Styles styles, const FontMetrics& metrics, std::int32_t spread,
           std::vector<GlyphRun>& out, std::vector<std::uint16_t>* runFormats, std::int32_t base)
{
    const auto gaps = static_cast<std::int32_t>(to > from + 1 ? to - from - 1 : 0);
    std::int32_t pos = along;
    int format = -1;
    for (std::size_t i = from; i < to; ++i) {
        const Cell& c = cells[i];
        const LineStyle& s = StyleOf(c, styles);
        if (c.format != format) {
            format = c.format;
            GlyphRun run;
            run.vertical = s.vertical;
            run.size = s.size;
            run.color = s.color;
            run.font = s.font;
            out.push_back(std::move(run));
            if (runFormats)
                runFormats->push_back(c.format);
        }
        Glyph g;
        g.ch = c.ch;
        g.ch2 = c.ch2;
        g.ch3 = c.ch3;
        g.ch4 = c.ch4;
        g.tail = c.tail;
        g.rotation = ((s.rotation % 360) + 360) % 360;
        g.advance = CellAdvance(c, s, metrics);
        if (spread > 0 && gaps > 0)
            g.advance += spread / gaps + (static_cast<std::int32_t>(i - from) < spread % gaps ? 1 : 0);
        const Extent box = CellBox(c, s, metrics);
        const std::int32_t room = thickness - box.across;
        if (s.vertical) {
            // The foot of a column (its "bottom") is its left side.
            g.x = edge + (base == kLineBottom ? 0 : base == kLineTop ? room : room / 2);
            g.y = pos;
            g.width = box.across;
            g.height = box.along;
            if (c.ch2 || c.upright) {
                g.orientation = Orientation::TateChuYoko;
            } else {
                const VerticalForm form = VerticalFormOf(c.ch);
                g.orientation = form.orientation;
                g.shiftX = s.size * form.shiftRight / 8;
                g.shiftY = -s.size * form.shiftUp / 8;
            }
        } else {
            g.x = pos;
            g.y = edge + (base == kLineBottom ? room : base == kLineTop ? 0 : room / 2);
            g.width = box.along;
            g.height = box.across;
        }
        out.back().glyphs.push_back(g);
        pos += g.advance;
    }
}

std::int32_t LineGap(std::int32_t thickness, std::int32_t lineSpacing)
{
    return Percent(thickness, std::max(lineSpacing, 0));
}

// The box a shape is drawn in: a circle is the largest one centred in the frame.
PcxRect ShapeBox(const PcxRect& frame, std::int32_t shape)
{
    if (shape != 1)
        return frame;
    const std::int32_t w = frame.right - frame.left, h = frame.bottom - frame.top, side = std::min(w, h);
    const std::int32_t x = frame.left + (w - side) / 2, y = frame.top + (h - side) / 2;
    return {x, y, x + side, y + side};
}

// The text area of a frame: its box, and where the lines may go in it.
struct FrameGeometry {
    PcxRect frame;
    PcxRect box;
    std::int32_t shape = 0;
    bool vertical = true;

    std::int32_t AcrossSize() const { return vertical ? box.right - box.left : box.bottom - box.top; }
    // The stretch along a line at `offset` from the first line's edge, `thickness` thick.
    bool Chord(std::int32_t offset, std::int32_t thickness, std::int32_t& lo, std::int32_t& hi) const
    {
        const std::int32_t from = vertical ? box.right - offset - thickness : box.top + offset;
        return ShapeChord(frame, shape, vertical, from, from + thickness, lo, hi);
    }
    void FullAlong(std::int32_t& lo, std::int32_t& hi) const
    {
        lo = vertical ? box.top : box.left;
        hi = vertical ? box.bottom : box.right;
    }
};

enum class Align { Start, End, Centre, Spread };

// A paragraph's layout with the frame's where the paragraph sets nothing.
struct ParagraphPlan {
    Align align = Align::Start;
    std::int32_t base = kLineBottom;
    std::int32_t lineSpacing = 0;
    std::size_t variant = 0;  // which block of styles: its character spacing
};

struct FlowLine {
    LineSpan span;
    std::int32_t offset = 0;  // from the first line's edge across the lines
    std::int32_t thickness = 0;
    std::int32_t lo = 0, hi = 0;  // the stretch along the line it may fill
    std::size_t paragraph = 0;
};

struct Flow {
    std::vector<FlowLine> lines;
    bool fits = true;
};

// Breaks the cells into lines down the frame (rows top to bottom, columns
// right to left), each line as long as the frame's shape allows at its place.
// In a shape a line that would not hold its first character moves further in.
Flow FlowText(const CellText& cells, const std::vector<std::size_t>& paragraphOf,
              const std::vector<ParagraphPlan>& plans, Styles styles, const FrameGeometry& g, bool wrap,
              const FontMetrics& metrics)
{
    Flow flow;
    const MeasuredLengths lengths = MeasureEach(cells, styles, metrics);
    const std::int32_t acrossSize = g.AcrossSize();
    std::int32_t offset = 0;
    for (std::size_t start = 0;;) {
        const bool emptyLine = start >= cells.size() || IsBreakCell(cells[start]);
        const Extent first = emptyLine ? Extent{0, AcrossExtent(styles[0])}
                                       : CellBox(cells[start], StyleOf(cells[start], styles), metrics);
        std::int32_t band = first.across, lo = 0, hi = 0, thickness = 0;
        LineSpan span, next;
        bool broken = false;
        for (int tries = 0;; ++tries) {
            bool inside = g.Chord(offset, band, lo, hi);
            while (g.shape != 0 && (!inside || hi - lo < first.along) && offset + band < acrossSize) {
                offset += std::max(band / 8, 1);
                inside = g.Chord(offset, band, lo, hi);
            }
            if (!inside) {
                g.FullAlong(lo, hi);
                flow.fits = false;
            }
            broken = false;
            next = BreakOne(cells, start, wrap ? hi - lo : 0, lengths.View(), broken);
            span = {start, next.first};
            thickness = Thickness(cells, span, styles, metrics);
            // A thicker line than the first character covers a wider band:
            // look at the shape there again.
            if (thickness <= band || tries == 2)
                break;
            band = thickness;
        }
        // A line too long, past the frame, or breaking 禁則 where the frame is too narrow to keep it.
        if (Measure(cells, span.first, span.second, styles, metrics) > hi - lo || offset + thickness > acrossSize ||
            broken)
            flow.fits = false;
        const std::size_t paragraph = paragraphOf[start];
        flow.lines.push_back({span, offset, thickness, lo, hi, paragraph});
        if (span.second == cells.size())
            return flow;
        offset += thickness + LineGap(thickness, plans[paragraph].lineSpacing);
        start = next.second;
    }
}

// Style v * (n + 1) is the frame's at `size` with the character spacing of
// variant v; style v * (n + 1) + k + 1 that of character format k.
std::vector<LineStyle> FrameStyles(const TextFrameStyle& style, std::int32_t size, std::span<const FormatRun> runs,
                                   std::span<const std::int32_t> spacings)
{
    std::vector<LineStyle> styles;
    styles.reserve((runs.size() + 1) * spacings.size());
    for (const std::int32_t spacing : spacings) {
        LineStyle base{style.vertical, size, Percent(size, spacing), style.color, style.font};
        styles.push_back(base);
        for (const FormatRun& run : runs) {
            const CharFormat& f = run.format;
            LineStyle s = base;
            if (f.size > 0)
                s.size = std::min(f.size, kMaxSize);
            s.charGap = Percent(s.size, spacing);
            if (f.color)
                s.color = *f.color;
            if (f.face)
                s.font.face = *f.face;
            if (f.bold)
                s.font.bold = *f.bold;
            if (f.italic)
                s.font.italic = *f.italic;
            if (f.scaleAlong > 0)
                s.font.scaleAlong = std::clamp(f.scaleAlong, 50, 200);
            if (f.scaleAcross > 0)
                s.font.scaleAcross = std::clamp(f.scaleAcross, 50, 200);
            if (f.rotation)
                s.rotation = ((*f.rotation % 360) + 360) % 360;
            styles.push_back(s);
        }
    }
    return styles;
}

// Effects 0 are the frame's; effects n + 1 those of character format n.
std::vector<TextEffects> FormatEffects(const TextEffects& frame, std::span<const FormatRun> runs)
{
    std::vector<TextEffects> effects;
    effects.reserve(runs.size() + 1);
    effects.push_back(frame);
    for (const FormatRun& run : runs) {
        const CharFormat& f = run.format;
        TextEffects e = frame;
        if (f.shadow)
            e.shadow = *f.shadow;
        if (f.shadowColor)
            e.shadowColor = *f.shadowColor;
        if (f.underline)
            e.underline = std::clamp(*f.underline, 0, 15);
        if (f.fill)
            e.fill = (*f.fill >= 10 && *f.fill <= 107) ? *f.fill : 0;
        if (f.fillColor)
            e.decorationColor = *f.fillColor;
        effects.push_back(e);
    }
    return effects;
}

// Cells of the text with their formats; \r is dropped.
CellText FormattedCells(std::u16string_view text, const TextFrameStyle& style, std::span<const FormatRun> runs)
{
    std::vector<std::uint16_t> formats(text.size(), 0);
    // Length of the 縦中横 group starting at each unit, 0 for none.
    std::vector<std::uint8_t> groupLength(text.size(), 0);
    for (std::size_t n = 0; n < runs.size() && n < 0xFFFE; ++n) {
        const FormatRun& r = runs[n];
        if (r.start >= text.size())
            continue;
        const std::size_t end = r.start + std::min(r.length, text.size() - r.start);
        for (std::size_t i = r.start; i < end; ++i)
            formats[i] = static_cast<std::uint16_t>(n + 1);
        const std::size_t length = end - r.start;
        if (r.format.tateChuYoko && length == r.length && length >= 2 && length <= kMaxTateChuYoko)
            groupLength[r.start] = static_cast<std::uint8_t>(length);
    }
    auto breaksLine = [](char16_t ch) { return ch == u'\n' || ch == u'\r'; };
    CellText cells;
    cells.reserve(text.size());
    // A 縦中横 cell holds characters of one unit each: no pair, no marks.
    auto singleUnits = [&](std::size_t i, std::size_t n) {
        for (std::size_t k = i; k < i + n; ++k)
            if (breaksLine(text[k]) || ClusterEnd(text, k) != k + 1)
                return false;
        return true;
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == u'\r') {
            ++i;
            continue;
        }
        const std::size_t n = groupLength[i];
        if (style.vertical && n >= 2 && singleUnits(i, n)) {
            cells.push_back(GroupCell(text.substr(i, n), formats[i]));
            i += n;
            continue;
        }
        const std::uint16_t format = formats[i];
        cells.push_back(ClusterCell(text, i, i));
        cells.back().format = format;
    }
    if (style.vertical && style.tateChuYokoDigits)
        StandDigitsUpright(cells);
    if (style.vertical)
        StandHalfWidthKanaUpright(cells);
    return cells;
}

std::uint32_t Tint(std::uint32_t color, std::int32_t percent)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::int32_t c = static_cast<std::int32_t>((color >> shift) & 0xFF);
        const std::int32_t t = 255 - (255 - c) * percent / 100;
        out |= static_cast<std::uint32_t>(t) << shift;
    }
    return out;
}

// Fill behind, shadow under and lines beside the runs [first, end) of out,
// each run with the effects of its format.
void AddEffects(std::span<const TextEffects> effects, const std::vector<std::uint16_t>& runFormats,
                std::size_t first, DisplayList& out)
{
    std::vector<GlyphRun> shadows;
    for (std::size_t n = first; n < out.runs.size(); ++n) {
        const GlyphRun& run = out.runs[n];
        const std::size_t k = n - first;
        const std::uint16_t format = k < runFormats.size() ? runFormats[k] : 0;
        const TextEffects& e = effects[format < effects.size() ? format : 0];
        const PcxRect b = run.Bounds();
        if (e.fill > 0) {
            BoxItem box;
            box.rect = b;
            box.filled = true;
            box.role = BoxRole::Decoration;
            if (e.fill > 100) {
                box.fillColor = e.decorationColor;
                box.pattern = std::clamp(e.fill - 100, 1, 7);
            } else {
                box.fillColor = Tint(e.decorationColor, std::clamp(e.fill, 0, 100));
            }
            out.boxes.push_back(box);
        }
        if (e.underline > 0) {
            const std::int32_t w = std::max(run.size / 20, 5);
            if (run.vertical)
                out.lines.push_back({b.right + w, b.top, b.right + w, b.bottom, w, e.decorationColor, e.underline});
            else
                out.lines.push_back({b.left, b.bottom + w, b.right, b.bottom + w, w, e.decorationColor, e.underline});
        }
        if (e.shadow) {
            GlyphRun shadow = run;
            shadow.color = e.shadowColor;
            const std::int32_t d = std::max(run.size / 16, 5);
            for (Glyph& g : shadow.glyphs) {
                g.x += d;
                g.y += d;
            }
            shadows.push_back(std::move(shadow));
        }
    }
    out.runs.insert(out.runs.begin() + static_cast<std::ptrdiff_t>(first), shadows.begin(), shadows.end());
}

}  // namespace

std::int32_t AcrossExtent(const LineStyle& style) { return Percent(style.size, style.font.scaleAcross); }

std::int32_t CellAdvance(const Cell& cell, const LineStyle& style, const FontMetrics& metrics)
{
    return OwnAdvance(cell, style, metrics) + style.charGap;
}

std::int32_t MeasureCells(const CellText& cells, std::size_t from, std::size_t to, const LineStyle& style,
                          const FontMetrics& metrics)
{
    return Measure(cells, from, to, Styles(&style, 1), metrics);
}

GlyphRun PlaceLine(const CellText& cells, std::size_t from, std::size_t to, std::int32_t across,
                   std::int32_t along, const LineStyle& style, const FontMetrics& metrics, std::int32_t spread)
{
    // One style: the cells' formats are not looked at.
    CellText plain(cells.begin() + static_cast<std::ptrdiff_t>(from), cells.begin() + static_cast<std::ptrdiff_t>(to));
    for (Cell& c : plain)
        c.format = 0;
    std::vector<GlyphRun> runs;
    Place(plain, 0, plain.size(), across, AcrossExtent(style), along, Styles(&style, 1), metrics, spread, runs,
          nullptr, style.vertical ? kLineMiddle : kLineBottom);
    if (runs.empty()) {
        GlyphRun empty;
        empty.vertical = style.vertical;
        empty.size = style.size;
        empty.color = style.color;
        empty.font = style.font;
        return empty;
    }
    return std::move(runs.front());
}

std::vector<LineSpan> BreakLines(const CellText& cells, std::int32_t extent, const LineStyle& style,
                                 const FontMetrics& metrics)
{
    return Break(cells, extent, MeasureEach(cells, Styles(&style, 1), metrics).View());
}

std::vector<LineSpan> BreakMeasuredLines(const CellText& cells, std::span<const std::int32_t> advances,
                                         std::int32_t extent)
{
    return advances.size() == cells.size() ? Break(cells, extent, {advances, {}})
                                           : std::vector<LineSpan>{{0, cells.size()}};
}

void StandDigitsUpright(CellText& cells)
{
    auto digit = [&](std::size_t i) {
        return i < cells.size() && !cells[i].ch2 && cells[i].tail.empty() && cells[i].ch >= u'0' && cells[i].ch <= u'9';
    };
    auto letter = [&](std::size_t i) { return i < cells.size() && !cells[i].ch2 && IsLatinLetterChar(cells[i].ch); };
    CellText out;
    out.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size();) {
        if (!digit(i)) {
            out.push_back(std::move(cells[i++]));
            continue;
        }
        // The number: its digits, with a separator between two of them (3.5, 10,000).
        std::size_t end = i, digits = 0;
        bool separated = false;
        for (;;) {
            while (digit(end)) {
                ++end;
                ++digits;
            }
            if (end < cells.size() && !cells[end].ch2 && cells[end].ch < 0x7F && IsNumberSeparator(cells[end].ch) &&
                digit(end + 1)) {
                ++end;
                separated = true;
                continue;
            }
            break;
        }
        if ((i > 0 && letter(i - 1)) || letter(end)) {
            // Part of a Latin word (A4, Windows10): it turns with the word.
            for (; i < end; ++i)
                out.push_back(std::move(cells[i]));
        } else if (digits == 2 && !separated) {
            out.push_back({cells[i].ch, cells[i + 1].ch, cells[i].format});
            i = end;
        } else {
            for (; i < end; ++i) {
                out.push_back(std::move(cells[i]));
                out.back().upright = digit(i);
            }
        }
    }
    cells.swap(out);
}

void StandHalfWidthKanaUpright(CellText& cells)
{
    const auto plain = [&](std::size_t i) { return i < cells.size() && !cells[i].ch2 && cells[i].tail.empty(); };
    // ｦ to ﾝ without ｰ; the sound marks ﾞ ﾟ.
    const auto kana = [&](std::size_t i) {
        return plain(i) && cells[i].ch >= u'ｦ' && cells[i].ch <= u'ﾝ' && cells[i].ch != u'ｰ';
    };
    const auto mark = [&](std::size_t i) { return plain(i) && (cells[i].ch == u'ﾞ' || cells[i].ch == u'ﾟ'); };
    CellText out;
    out.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (kana(i) && mark(i + 1) && cells[i + 1].format == cells[i].format) {
            out.push_back({cells[i].ch, cells[i + 1].ch, cells[i].format});
            ++i;
            continue;
        }
        const bool upright = kana(i) || mark(i);
        out.push_back(std::move(cells[i]));
        out.back().upright = out.back().upright || upright;
    }
    cells.swap(out);
}

RunFont FontFromName(std::u16string_view name)
{
    RunFont font;
    const std::size_t comma = name.find(u',');
    font.face = std::u16string(name.substr(0, comma));
    if (comma != std::u16string_view::npos) {
        const std::u16string_view style = name.substr(comma + 1);
        font.bold = style == u"太字" || style == u"太字 斜体";
        font.italic = style == u"斜体" || style == u"太字 斜体";
    }
    return font;
}

TextFrameStyle StyleFromRecord(const PcxAreaRecord& r)
{
    TextFrameStyle s;
    s.vertical = r.writingDirection != 2;
    s.charSize = r.charSize;
    s.fitToFrame = r.fitToFrame != 0;
    s.fitRatio = FitRatioWithinLimits(r.fitRatio);
    s.alignment = r.alignment;
    s.lineSpacing = SpacingWithinLimits(r.lineSpacing);
    s.charSpacing = SpacingWithinLimits(r.charSpacing);
    s.margins = r.margins;
    s.lineBreakPerLine = r.lineBreakPerLine != 0;
    // No stored switch turns it off: two half-width digits stand upright in
    // one cell in every vertical frame ("12月31日").
    s.tateChuYokoDigits = s.vertical;
    s.color = r.textColor;
    s.font = FontFromName(TextView(r.japaneseFontSpec.text));
    if (r.flags & 0x40) {
        // The record's scales are of the page's axes; the line runs down in vertical text.
        const std::int32_t v = std::clamp(r.verticalScale, 50, 200), h = std::clamp(r.horizontalScale, 50, 200);
        s.font.scaleAlong = s.vertical ? v : h;
        s.font.scaleAcross = s.vertical ? h : v;
    }
    TextEffects& e = s.effects;
    if (r.flags & 0x10)
        e.rotation = ((r.rotation % 360) + 360) % 360;
    e.shadow = r.textShadowOn != 0;
    e.shadowColor = r.textShadowColor;
    if (r.flags & 0x20) {
        e.underline = std::clamp(r.underlineStyle, 0, 15);
        e.fill = (r.textFill >= 10 && r.textFill <= 107) ? r.textFill : 0;
    }
    e.decorationColor = r.textDecorationColor;
    return s;
}

std::int32_t MaxCharSize(const PcxRect& frame, const TextFrameStyle& style)
{
    const std::int32_t w = frame.right - frame.left - style.margins.left - style.margins.right;
    const std::int32_t h = frame.bottom - frame.top - style.margins.top - style.margins.bottom;
    return std::clamp(style.vertical ? w : h, 0, kMaxSize);
}

namespace {

std::int32_t SpacePercent(std::int32_t extent, std::int32_t size)
{
    if (size <= 0)
        return 0;
    return std::clamp((extent - size) * 100 / size, 0, 500);
}

}  // namespace

std::int32_t MaxLineSpace(const PcxRect& frame, const TextFrameStyle& style, std::int32_t size)
{
    const std::int32_t w = frame.right - frame.left - style.margins.left - style.margins.right;
    const std::int32_t h = frame.bottom - frame.top - style.margins.top - style.margins.bottom;
    return SpacePercent(style.vertical ? w : h, size);
}

std::int32_t MaxCharSpace(const PcxRect& frame, const TextFrameStyle& style, std::int32_t size)
{
    const std::int32_t w = frame.right - frame.left - style.margins.left - style.margins.right;
    const std::int32_t h = frame.bottom - frame.top - style.margins.top - style.margins.bottom;
    return SpacePercent(style.vertical ? h : w, size);
}

bool ShapeChord(const PcxRect& frame, std::int32_t shape, bool vertical, std::int32_t from, std::int32_t to,
                std::int32_t& lo, std::int32_t& hi)
{
    const PcxRect b = ShapeBox(frame, shape);
    const std::int32_t along0 = vertical ? b.top : b.left, along1 = vertical ? b.bottom : b.right;
    const std::int32_t across0 = vertical ? b.left : b.top, across1 = vertical ? b.right : b.bottom;
    if (from < across0 || to > across1)
        return false;
    if (shape < 1 || shape > 3) {
        lo = along0;
        hi = along1;
        return true;
    }
    const double halfAlong = (along1 - along0) / 2.0, halfAcross = (across1 - across0) / 2.0;
    if (halfAcross <= 0)
        return false;
    const double centreAlong = (along0 + along1) / 2.0, centreAcross = (across0 + across1) / 2.0;
    // The band is narrowest at its edge farthest from the centre.
    const double d = std::max(std::fabs(from - centreAcross), std::fabs(to - centreAcross)) / halfAcross;
    if (d >= 1)
        return false;
    const double half = shape == 3 ? halfAlong * (1 - d) : halfAlong * std::sqrt(1 - d * d);
    lo = static_cast<std::int32_t>(std::ceil(centreAlong - half));
    hi = static_cast<std::int32_t>(std::floor(centreAlong + half));
    return hi > lo;
}

namespace {

FrameGeometry TextFrameGeometryOf(const PcxRect& frame, const TextFrameStyle& style)
{
    PcxRect inner{frame.left + style.margins.left, frame.top + style.margins.top,
                  frame.right - style.margins.right, frame.bottom - style.margins.bottom};
    inner.right = std::max(inner.right, inner.left);
    inner.bottom = std::max(inner.bottom, inner.top);
    return {inner, ShapeBox(inner, style.shape), style.shape, style.vertical};
}

std::int32_t OwnCharSizeIn(const FrameGeometry& geometry, const TextFrameStyle& style)
{
    return style.charSize > 0 ? std::min(style.charSize, kMaxSize) : std::clamp(geometry.AcrossSize(), kMinSize, 500);
}

}  // namespace

std::int32_t FrameCharSize(const PcxRect& frame, const TextFrameStyle& style)
{
    return OwnCharSizeIn(TextFrameGeometryOf(frame, style), style);
}

TextFrameResult LayoutTextFrame(const PcxRect& frame, std::u16string_view text, const TextFrameStyle& requested,
                                const FontMetrics& metrics, DisplayList& out, std::span<const FormatRun> runs,
                                std::span<const ParagraphFormat> paragraphs)
{
    TextFrameStyle style = requested;
    style.lineSpacing = SpacingWithinLimits(style.lineSpacing);
    style.charSpacing = SpacingWithinLimits(style.charSpacing);
    style.fitRatio = FitRatioWithinLimits(style.fitRatio);
    const FrameGeometry geometry = TextFrameGeometryOf(frame, style);
    const std::int32_t acrossExtent = geometry.AcrossSize();

    CellText cells = FormattedCells(text, style, runs);

    // The paragraph of each cell (and of the end), and each paragraph's plan.
    std::vector<std::size_t> paragraphOf(cells.size() + 1, 0);
    for (std::size_t i = 0; i < cells.size(); ++i)
        paragraphOf[i + 1] = paragraphOf[i] + (IsBreakCell(cells[i]) ? 1 : 0);
    const Align frameAlign = style.alignment == 1 ? Align::End : style.alignment == 2 ? Align::Centre : Align::Start;
    std::vector<std::int32_t> spacings{style.charSpacing};
    std::vector<ParagraphPlan> plans(paragraphOf.back() + 1);
    const std::size_t stylesPerVariant = runs.size() + 1;
    for (std::size_t p = 0; p < plans.size(); ++p) {
        ParagraphPlan& plan = plans[p];
        plan.align = frameAlign;
        plan.base = style.vertical ? kLineMiddle : kLineBottom;
        plan.lineSpacing = style.lineSpacing;
        if (p >= paragraphs.size())
            continue;
        const ParagraphFormat& f = paragraphs[p];
        static constexpr Align kAligns[] = {Align::Start, Align::Centre, Align::End, Align::Spread};
        if (f.alignment && *f.alignment >= 0 && *f.alignment <= 3)
            plan.align = kAligns[*f.alignment];
        if (f.basePosition)
            plan.base = std::clamp(*f.basePosition, 0, 2);
        if (f.lineSpacing)
            plan.lineSpacing = SpacingWithinLimits(*f.lineSpacing);
        if (f.charSpacing && *f.charSpacing != style.charSpacing) {
            const std::int32_t spacing = SpacingWithinLimits(*f.charSpacing);
            auto it = std::find(spacings.begin(), spacings.end(), spacing);
            // Cells name their style in 16 bits: beyond that the frame's spacing stays.
            if (it == spacings.end() && stylesPerVariant * (spacings.size() + 1) < 0xFFFF)
                it = spacings.insert(spacings.end(), spacing);
            if (it != spacings.end())
                plan.variant = static_cast<std::size_t>(it - spacings.begin());
        }
    }
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i].format = static_cast<std::uint16_t>(cells[i].format + plans[paragraphOf[i]].variant * stylesPerVariant);

    TextFrameResult result;
    std::int32_t size = OwnCharSizeIn(geometry, style);
    const bool wrap = !(style.fitToFrame && style.lineBreakPerLine);
    if (style.fitToFrame) {
        // The largest size that fits, then set at fitRatio of it.
        std::int32_t lo = kMinSize, hi = std::max(kMinSize, std::min(acrossExtent, kMaxSize));
        while (lo < hi) {
            const std::int32_t mid = (lo + hi + 1) / 2;
            if (FlowText(cells, paragraphOf, plans, FrameStyles(style, mid, runs, spacings), geometry, wrap, metrics)
                    .fits)
                lo = mid;
            else
                hi = mid - 1;
        }
        size = std::max(kMinSize, lo * style.fitRatio / 100);
    }
    const std::vector<LineStyle> styles = FrameStyles(style, size, runs, spacings);
    const Flow flow = FlowText(cells, paragraphOf, plans, styles, geometry, true, metrics);
    result.size = size;
    result.lineCount = static_cast<int>(flow.lines.size());
    result.overflow = !flow.fits;

    // Text that does not fit is cut at the frame: only the lines that lie
    // inside it are drawn, so the screen, the print image and the printed
    // card show the same. The first line always shows, so that a frame
    // narrower than its characters still shows where its text begins.
    std::size_t shown = 1;
    while (shown < flow.lines.size() && flow.lines[shown].offset + flow.lines[shown].thickness <= acrossExtent)
        ++shown;
    const std::span<const FlowLine> shownLines(flow.lines.data(), std::min(shown, flow.lines.size()));

    const std::size_t firstRun = out.runs.size();
    std::vector<std::uint16_t> runFormats;
    for (const FlowLine& line : shownLines) {
        const auto [from, to] = line.span;
        const ParagraphPlan& plan = plans[line.paragraph];
        const std::int32_t len = Measure(cells, from, to, styles, metrics), room = line.hi - line.lo - len;
        std::int32_t offset = 0, spread = 0;
        if (plan.align == Align::End)
            offset = room;
        else if (plan.align == Align::Centre)
            offset = room / 2;
        else if (plan.align == Align::Spread && to > from + 1 && room > 0 && to < cells.size() &&
                 !IsBreakCell(cells[to]))
            spread = room;  // the last line of a paragraph stays at the start
        const std::int32_t edge = style.vertical ? geometry.box.right - line.offset - line.thickness
                                                 : geometry.box.top + line.offset;
        const std::size_t before = out.runs.size();
        Place(cells, from, to, edge, line.thickness, line.lo + offset, styles, metrics, spread, out.runs, &runFormats,
              plan.base);
        if (out.runs.size() == before) {
            // An empty line still counts as a line of the frame's format.
            GlyphRun empty;
            empty.vertical = style.vertical;
            empty.size = size;
            empty.color = style.color;
            empty.font = styles[0].font;
            out.runs.push_back(std::move(empty));
            runFormats.push_back(0);
        }
    }
    const std::vector<TextEffects> effects = FormatEffects(style.effects, runs);
    std::vector<TextEffects> allEffects;
    allEffects.reserve(effects.size() * spacings.size());
    for (std::size_t v = 0; v < spacings.size(); ++v)
        allEffects.insert(allEffects.end(), effects.begin(), effects.end());
    AddEffects(allEffects, runFormats, firstRun, out);
    if (style.effects.rotation != 0) {
        out.rotation = style.effects.rotation;
        out.pivotX = (frame.left + frame.right) / 2;
        out.pivotY = (frame.top + frame.bottom) / 2;
    }
    return result;
}

}  // namespace qn::pcx::text
