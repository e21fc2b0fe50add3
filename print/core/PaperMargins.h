#pragma once
// CPaperMargins: the four margins of a card's printable area as the margin
// dialog edits them. Each stays between the printer's minimum and what
// leaves at least 5 mm printable beside the opposite margin; a margin that
// no longer fits beside its opposite one falls back to its minimum. Lengths
// in 0.01 mm; the card is one label on a label sheet.
#include <cstdint>

class CPaperMargins {
public:
    enum Edge { kTop, kBottom, kLeft, kRight };
    struct Limits {
        std::int32_t low = 0;
        std::int32_t high = 0;
    };
    static constexpr std::int32_t kLeastPrintable = 500;

    // margins and minimums in the order of Edge.
    CPaperMargins(std::int32_t width, std::int32_t height, const std::int32_t margins[4],
                  const std::int32_t minimums[4]);

    // The value taken into its limits; false when the margin stays as it was.
    bool Set(Edge edge, std::int32_t value);
    std::int32_t Value(Edge edge) const { return values_[edge]; }
    Limits LimitsOf(Edge edge) const { return limits_[edge]; }

private:
    // Left and right first, then top and bottom.
    void Recompute();
    void RecomputeEdge(Edge edge, Edge opposite, std::int32_t extent);

    std::int32_t width_, height_;
    std::int32_t values_[4];
    std::int32_t minimums_[4];
    Limits limits_[4];
};

// The strips along the paper's edges that a printer cannot print on, in
// 0.01 mm, from its device caps in dots: the paper, the printable area and
// its offset from the paper's corner, dots per inch. Zero where the caps
// say nothing sensible.
struct UnprintableStrips {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};
UnprintableStrips UnprintableStripsOf(int paperWidth, int paperHeight, int printableWidth, int printableHeight,
                                      int offsetX, int offsetY, int dpiX, int dpiY);
