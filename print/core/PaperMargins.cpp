/*
 * Works out what each margin of a card may be and holds its value there. The upper limit of an
 * edge is derived from the opposite margin, so the constructor and each accepted change run the
 * limits of all four edges again. Apart from that, a free function turns a printer's dot
 * measurements into strip widths in the same 0.01 mm unit.
 */
#include "print/core/PaperMargins.h"

#include <algorithm>

CPaperMargins::CPaperMargins(std::int32_t width, std::int32_t height, const std::int32_t margins[4],
                             const std::int32_t minimums[4])
    : width_(width), height_(height)
{
    for (int edge = 0; edge < 4; ++edge) {
        // A negative minimum counts as zero; the margins are stored as given and only Recompute
        // brings them into range.
        minimums_[edge] = std::max(minimums[edge], 0);
        values_[edge] = margins[edge];
    }
    Recompute();
}

bool CPaperMargins::Set(Edge edge, std::int32_t value)
{
    const std::int32_t kept = std::clamp(value, limits_[edge].low, limits_[edge].high);
    if (kept == values_[edge])
        return false;
    values_[edge] = kept;
    Recompute();
    return true;
}

void CPaperMargins::Recompute()
{
    // Twice: a margin raised to its minimum narrows the room of the one
    // done before it, whose limit would otherwise show too much.
    for (int pass = 0; pass < 2; ++pass) {
        RecomputeEdge(kLeft, kRight, width_);
        RecomputeEdge(kRight, kLeft, width_);
        RecomputeEdge(kTop, kBottom, height_);
        RecomputeEdge(kBottom, kTop, height_);
    }
}

void CPaperMargins::RecomputeEdge(Edge edge, Edge opposite, std::int32_t extent)
{
    const std::int32_t low = minimums_[edge];
    // With extent 10000 and an opposite margin of 1000, high is 8500. Raising high to low keeps
    // the pair ordered, which std::clamp requires.
    const std::int32_t high = std::max(extent - values_[opposite] - kLeastPrintable, low);
    // No room beside the opposite margin leaves this one at its minimum.
    limits_[edge] = {low, high};
    values_[edge] = std::clamp(values_[edge], low, high);
}

UnprintableStrips UnprintableStripsOf(int paperWidth, int paperHeight, int printableWidth, int printableHeight,
                                      int offsetX, int offsetY, int dpiX, int dpiY)
{
    UnprintableStrips strips;
    // Dots to 0.01 mm, never a negative strip.
    auto length = [](long long dots, int dpi) {
        // 100 dots at 600 dpi give 254000 / 600 = 423, the fraction cut off.
        return static_cast<std::int32_t>(dots > 0 ? dots * 2540 / dpi : 0);
    };
    // Each axis is judged by itself, so bad horizontal values leave the vertical strips intact.
    if (dpiX > 0 && paperWidth > 0 && printableWidth > 0 && offsetX >= 0 && offsetX + printableWidth <= paperWidth) {
        strips.left = length(offsetX, dpiX);
        strips.right = length(static_cast<long long>(paperWidth) - offsetX - printableWidth, dpiX);
    }
    if (dpiY > 0 && paperHeight > 0 && printableHeight > 0 && offsetY >= 0 && offsetY + printableHeight <= paperHeight) {
        strips.top = length(offsetY, dpiY);
        strips.bottom = length(static_cast<long long>(paperHeight) - offsetY - printableHeight, dpiY);
    }
    return strips;
}
