#include "layout/text/TextLayout.h"

#include <algorithm>

#include "layout/text/VerticalForms.h"

namespace qn::pcx::text {
namespace {

constexpr std::int32_t kMinSize = 100;     // 1 mm: smaller text cannot be read
constexpr std::int32_t kMaxSize = 17640;   // 500 points

std::int32_t LinePitch(std::int32_t size, std::int32_t lineSpacing)
{
    return size + size * std::max(lineSpacing, 0) / 100;
}

struct FrameFit {
    std::vector<LineSpan> lines;
    std::int32_t longest = 0;
    bool fits = false;
};

FrameFit TryFit(const CellText& cells, const TextFrameStyle& style, std::int32_t size, std::int32_t alongExtent,
                std::int32_t acrossExtent, bool wrap, const FontMetrics& metrics)
{
    const LineStyle ls{style.vertical, size, size * style.charSpacing / 100, style.color};
    FrameFit fit;
    fit.lines = BreakLines(cells, wrap ? alongExtent : 0, ls, metrics);
    for (const auto& [from, to] : fit.lines)
        fit.longest = std::max(fit.longest, MeasureCells(cells, from, to, ls, metrics));
    const auto n = static_cast<std::int32_t>(fit.lines.size());
    const std::int32_t acrossUsed = n > 0 ? (n - 1) * LinePitch(size, style.lineSpacing) + size : 0;
    fit.fits = fit.longest <= alongExtent && acrossUsed <= acrossExtent;
    return fit;
}

}  // namespace

std::int32_t CellAdvance(const Cell& cell, const LineStyle& style, const FontMetrics& metrics)
{
    const std::int32_t own = cell.ch2 ? style.size : metrics.Advance(cell.ch, style.size, style.vertical);
    return own + style.charGap;
}

std::int32_t MeasureCells(const CellText& cells, std::size_t from, std::size_t to, const LineStyle& style,
                          const FontMetrics& metrics)
{
    std::int32_t total = 0;
    for (std::size_t i = from; i < to; ++i)
        total += CellAdvance(cells[i], style, metrics);
    return to > from ? total - style.charGap : 0;
}

GlyphRun PlaceLine(const CellText& cells, std::size_t from, std::size_t to, std::int32_t across,
                   std::int32_t along, const LineStyle& style, const FontMetrics& metrics, std::int32_t spread)
{
    GlyphRun run;
    run.vertical = style.vertical;
    run.size = style.size;
    run.color = style.color;
    run.glyphs.reserve(to - from);
    const auto gaps = static_cast<std::int32_t>(to > from + 1 ? to - from - 1 : 0);
    std::int32_t pos = along;
    for (std::size_t i = from; i < to; ++i) {
        const Cell& c = cells[i];
        Glyph g;
        g.ch = c.ch;
        g.ch2 = c.ch2;
        g.advance = CellAdvance(c, style, metrics);
        if (spread > 0 && gaps > 0)
            g.advance += spread / gaps + (static_cast<std::int32_t>(i - from) < spread % gaps ? 1 : 0);
        if (style.vertical) {
            g.x = across;
            g.y = pos;
            g.width = style.size;
            g.height = c.ch2 ? style.size : metrics.Advance(c.ch, style.size, true);
            if (c.ch2) {
                g.orientation = Orientation::TateChuYoko;
            } else {
                const VerticalForm form = VerticalFormOf(c.ch);
                g.orientation = form.orientation;
                g.shiftX = style.size * form.shiftRight / 8;
                g.shiftY = -style.size * form.shiftUp / 8;
            }
        } else {
            g.x = pos;
            g.y = across;
            g.width = metrics.Advance(c.ch, style.size, false);
            g.height = style.size;
        }
        run.glyphs.push_back(g);
        pos += g.advance;
    }
    return run;
}

std::vector<LineSpan> BreakLines(const CellText& cells, std::int32_t extent, const LineStyle& style,
                                 const FontMetrics& metrics)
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
        const std::int32_t adv = CellAdvance(cells[i], style, metrics);
        if (extent > 0 && i > start && used + adv - style.charGap > extent) {
            std::size_t b = i;
            if (IsLineStartProhibited(cells[b].ch) && b - 1 > start)
                --b;
            if (IsLineEndProhibited(cells[b - 1].ch) && b - 1 > start)
                --b;
            lines.emplace_back(start, b);
            start = b;
            used = 0;
            for (std::size_t k = b; k < i; ++k)
                used += CellAdvance(cells[k], style, metrics);
        }
        used += adv;
    }
    if (start < cells.size() || lines.empty() || (cells.back().ch == u'\n' && !cells.back().ch2))
        lines.emplace_back(start, cells.size());
    return lines;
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
            merged.push_back({cells[i].ch, cells[i + 1].ch});
            ++i;
        } else {
            merged.push_back(cells[i]);
        }
    }
    cells.swap(merged);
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
                                const FontMetrics& metrics, DisplayList& out)
{
    PcxRect inner{frame.left + style.margins.left, frame.top + style.margins.top,
                  frame.right - style.margins.right, frame.bottom - style.margins.bottom};
    const std::int32_t width = std::max(inner.right - inner.left, 0);
    const std::int32_t height = std::max(inner.bottom - inner.top, 0);
    const std::int32_t alongExtent = style.vertical ? height : width;
    const std::int32_t acrossExtent = style.vertical ? width : height;

    CellText cells;
    cells.reserve(text.size());
    for (char16_t ch : text)
        if (ch != u'\r')
            cells.push_back({ch, 0});
    if (style.vertical && style.tateChuYokoDigits)
        MergeTwoDigitRuns(cells);

    TextFrameResult result;
    std::int32_t size = style.charSize > 0 ? std::min(style.charSize, kMaxSize) : std::clamp(acrossExtent, kMinSize, 500);
    const bool wrap = !(style.fitToFrame && style.lineBreakPerLine);
    FrameFit fit;
    if (style.fitToFrame) {
        // The largest size that fits, then set at fitRatio of it.
        std::int32_t lo = kMinSize, hi = std::max(kMinSize, std::min(acrossExtent, kMaxSize));
        while (lo < hi) {
            const std::int32_t mid = (lo + hi + 1) / 2;
            if (TryFit(cells, style, mid, alongExtent, acrossExtent, wrap, metrics).fits)
                lo = mid;
            else
                hi = mid - 1;
        }
        size = std::max(kMinSize, lo * style.fitRatio / 100);
    }
    fit = TryFit(cells, style, size, alongExtent, acrossExtent, true, metrics);
    result.size = size;
    result.lineCount = static_cast<int>(fit.lines.size());
    result.overflow = !fit.fits;

    const LineStyle ls{style.vertical, size, size * style.charSpacing / 100, style.color};
    const std::int32_t pitch = LinePitch(size, style.lineSpacing);
    for (std::size_t n = 0; n < fit.lines.size(); ++n) {
        const auto [from, to] = fit.lines[n];
        const std::int32_t len = MeasureCells(cells, from, to, ls, metrics);
        std::int32_t offset = 0;
        if (style.alignment == 1)
            offset = alongExtent - len;
        else if (style.alignment == 2)
            offset = (alongExtent - len) / 2;
        const auto step = static_cast<std::int32_t>(n) * pitch;
        const std::int32_t across = style.vertical ? inner.right - size - step : inner.top + step;
        const std::int32_t along = (style.vertical ? inner.top : inner.left) + offset;
        out.runs.push_back(PlaceLine(cells, from, to, across, along, ls, metrics));
    }
    return result;
}

}  // namespace qn::pcx::text
