#include "layout/text/TextLayout.h"

#include <algorithm>

#include "layout/core/RecordText.h"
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

// Advance of the cell without the gap after it.
std::int32_t OwnAdvance(const Cell& c, const LineStyle& s, const FontMetrics& metrics)
{
    const std::int32_t own = c.ch2 ? s.size : metrics.Advance(c.ch, s.size, s.vertical, s.font);
    return Percent(own, s.font.scaleAlong);
}

std::int32_t Measure(const CellText& cells, std::size_t from, std::size_t to, Styles styles,
                     const FontMetrics& metrics)
{
    std::int32_t total = 0;
    for (std::size_t i = from; i < to; ++i)
        total += CellAdvance(cells[i], StyleOf(cells[i], styles), metrics);
    return to > from ? total - StyleOf(cells[to - 1], styles).charGap : 0;
}

std::vector<LineSpan> Break(const CellText& cells, std::int32_t extent, Styles styles, const FontMetrics& metrics)
{
    std::vector<LineSpan> lines;
    std::size_t start = 0;
    std::int32_t used = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].ch == u'\n' && !cells[i].ch2) {
            lines.emplace_back(start, i);
            start = i + 1;
            used = 0;
            continue;
        }
        const LineStyle& s = StyleOf(cells[i], styles);
        const std::int32_t adv = CellAdvance(cells[i], s, metrics);
        if (extent > 0 && i > start && used + adv - s.charGap > extent) {
            std::size_t b = i;
            if (IsLineStartProhibited(cells[b].ch) && b - 1 > start)
                --b;
            if (IsLineEndProhibited(cells[b - 1].ch) && b - 1 > start)
                --b;
            lines.emplace_back(start, b);
            start = b;
            used = 0;
            for (std::size_t k = b; k < i; ++k)
                used += CellAdvance(cells[k], StyleOf(cells[k], styles), metrics);
        }
        used += adv;
    }
    if (start < cells.size() || lines.empty() || (cells.back().ch == u'\n' && !cells.back().ch2))
        lines.emplace_back(start, cells.size());
    return lines;
}

// A line is as thick as its thickest character; an empty one as the frame's.
std::int32_t Thickness(const CellText& cells, LineSpan span, Styles styles)
{
    std::int32_t t = 0;
    for (std::size_t i = span.first; i < span.second; ++i)
        t = std::max(t, AcrossExtent(StyleOf(cells[i], styles)));
    return t > 0 ? t : AcrossExtent(styles[0]);
}

// Places cells [from, to) as one line whose edge (column left, row top) is
// `edge`; a new run starts wherever the format changes.
void Place(const CellText& cells, std::size_t from, std::size_t to, std::int32_t edge, std::int32_t thickness,
           std::int32_t along, Styles styles, const FontMetrics& metrics, std::int32_t spread,
           std::vector<GlyphRun>& out, std::vector<std::uint16_t>* runFormats = nullptr)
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
        g.advance = CellAdvance(c, s, metrics);
        if (spread > 0 && gaps > 0)
            g.advance += spread / gaps + (static_cast<std::int32_t>(i - from) < spread % gaps ? 1 : 0);
        const std::int32_t own = OwnAdvance(c, s, metrics), across = AcrossExtent(s);
        if (s.vertical) {
            g.x = edge + (thickness - across) / 2;
            g.y = pos;
            g.width = across;
            g.height = own;
            if (c.ch2) {
                g.orientation = Orientation::TateChuYoko;
            } else {
                const VerticalForm form = VerticalFormOf(c.ch);
                g.orientation = form.orientation;
                g.shiftX = s.size * form.shiftRight / 8;
                g.shiftY = -s.size * form.shiftUp / 8;
            }
        } else {
            // Characters of a row stand on its bottom.
            g.x = pos;
            g.y = edge + thickness - across;
            g.width = own;
            g.height = across;
        }
        out.back().glyphs.push_back(g);
        pos += g.advance;
    }
}

struct FrameFit {
    std::vector<LineSpan> lines;
    std::int32_t longest = 0;
    bool fits = false;
};

std::int32_t LineGap(std::int32_t thickness, std::int32_t lineSpacing)
{
    return Percent(thickness, std::max(lineSpacing, 0));
}

FrameFit TryFit(const CellText& cells, Styles styles, std::int32_t lineSpacing, std::int32_t alongExtent,
                std::int32_t acrossExtent, bool wrap, const FontMetrics& metrics)
{
    FrameFit fit;
    fit.lines = Break(cells, wrap ? alongExtent : 0, styles, metrics);
    std::int32_t acrossUsed = 0;
    for (std::size_t n = 0; n < fit.lines.size(); ++n) {
        const auto [from, to] = fit.lines[n];
        fit.longest = std::max(fit.longest, Measure(cells, from, to, styles, metrics));
        const std::int32_t t = Thickness(cells, fit.lines[n], styles);
        acrossUsed += t + (n + 1 < fit.lines.size() ? LineGap(t, lineSpacing) : 0);
    }
    fit.fits = fit.longest <= alongExtent && acrossUsed <= acrossExtent;
    return fit;
}

// Style 0 is the frame's at `size`; style n + 1 that of character format n.
std::vector<LineStyle> FrameStyles(const TextFrameStyle& style, std::int32_t size, std::span<const FormatRun> runs)
{
    std::vector<LineStyle> styles;
    styles.reserve(runs.size() + 1);
    LineStyle base{style.vertical, size, Percent(size, style.charSpacing), style.color, style.font};
    styles.push_back(base);
    for (const FormatRun& run : runs) {
        const CharFormat& f = run.format;
        LineStyle s = base;
        if (f.size > 0)
            s.size = std::min(f.size, kMaxSize);
        s.charGap = Percent(s.size, style.charSpacing);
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
        styles.push_back(s);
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
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r')
            continue;
        const std::size_t n = groupLength[i];
        if (style.vertical && n >= 2 && std::none_of(text.begin() + static_cast<std::ptrdiff_t>(i),
                                                     text.begin() + static_cast<std::ptrdiff_t>(i + n), breaksLine)) {
            cells.push_back(GroupCell(text.substr(i, n), formats[i]));
            i += n - 1;
            continue;
        }
        cells.push_back({text[i], 0, formats[i]});
    }
    if (style.vertical && style.tateChuYokoDigits)
        MergeTwoDigitRuns(cells);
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
    Place(plain, 0, plain.size(), across, AcrossExtent(style), along, Styles(&style, 1), metrics, spread, runs);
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
    return Break(cells, extent, Styles(&style, 1), metrics);
}

void MergeTwoDigitRuns(CellText& cells)
{
    auto digit = [&](std::size_t i) {
        return i < cells.size() && !cells[i].ch2 && cells[i].ch >= u'0' && cells[i].ch <= u'9';
    };
    CellText merged;
    merged.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (digit(i) && digit(i + 1) && !digit(i + 2) && (i == 0 || !digit(i - 1))) {
            merged.push_back({cells[i].ch, cells[i + 1].ch, cells[i].format});
            ++i;
        } else {
            merged.push_back(cells[i]);
        }
    }
    cells.swap(merged);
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
    s.fitRatio = r.fitRatio > 0 ? std::min(r.fitRatio, 100) : 100;
    s.alignment = r.alignment;
    s.lineSpacing = std::clamp(r.lineSpacing, 0, 500);
    s.charSpacing = std::clamp(r.charSpacing, 0, 500);
    s.margins = r.margins;
    s.lineBreakPerLine = r.lineBreakPerLine != 0;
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

TextFrameResult LayoutTextFrame(const PcxRect& frame, std::u16string_view text, const TextFrameStyle& style,
                                const FontMetrics& metrics, DisplayList& out, std::span<const FormatRun> runs)
{
    PcxRect inner{frame.left + style.margins.left, frame.top + style.margins.top,
                  frame.right - style.margins.right, frame.bottom - style.margins.bottom};
    const std::int32_t width = std::max(inner.right - inner.left, 0);
    const std::int32_t height = std::max(inner.bottom - inner.top, 0);
    const std::int32_t alongExtent = style.vertical ? height : width;
    const std::int32_t acrossExtent = style.vertical ? width : height;

    const CellText cells = FormattedCells(text, style, runs);

    TextFrameResult result;
    std::int32_t size = style.charSize > 0 ? std::min(style.charSize, kMaxSize) : std::clamp(acrossExtent, kMinSize, 500);
    const bool wrap = !(style.fitToFrame && style.lineBreakPerLine);
    if (style.fitToFrame) {
        // The largest size that fits, then set at fitRatio of it.
        std::int32_t lo = kMinSize, hi = std::max(kMinSize, std::min(acrossExtent, kMaxSize));
        while (lo < hi) {
            const std::int32_t mid = (lo + hi + 1) / 2;
            if (TryFit(cells, FrameStyles(style, mid, runs), style.lineSpacing, alongExtent, acrossExtent, wrap,
                       metrics)
                    .fits)
                lo = mid;
            else
                hi = mid - 1;
        }
        size = std::max(kMinSize, lo * style.fitRatio / 100);
    }
    const std::vector<LineStyle> styles = FrameStyles(style, size, runs);
    const FrameFit fit = TryFit(cells, styles, style.lineSpacing, alongExtent, acrossExtent, true, metrics);
    result.size = size;
    result.lineCount = static_cast<int>(fit.lines.size());
    result.overflow = !fit.fits;

    const std::size_t firstRun = out.runs.size();
    std::vector<std::uint16_t> runFormats;
    std::int32_t acrossUsed = 0;
    for (const LineSpan& span : fit.lines) {
        const auto [from, to] = span;
        const std::int32_t len = Measure(cells, from, to, styles, metrics);
        std::int32_t offset = 0;
        if (style.alignment == 1)
            offset = alongExtent - len;
        else if (style.alignment == 2)
            offset = (alongExtent - len) / 2;
        const std::int32_t thickness = Thickness(cells, span, styles);
        const std::int32_t edge = style.vertical ? inner.right - acrossUsed - thickness : inner.top + acrossUsed;
        const std::int32_t along = (style.vertical ? inner.top : inner.left) + offset;
        const std::size_t before = out.runs.size();
        Place(cells, from, to, edge, thickness, along, styles, metrics, 0, out.runs, &runFormats);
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
        acrossUsed += thickness + LineGap(thickness, style.lineSpacing);
    }
    AddEffects(FormatEffects(style.effects, runs), runFormats, firstRun, out);
    if (style.effects.rotation != 0) {
        out.rotation = style.effects.rotation;
        out.pivotX = (frame.left + frame.right) / 2;
        out.pivotY = (frame.top + frame.bottom) / 2;
    }
    return result;
}

}  // namespace qn::pcx::text
