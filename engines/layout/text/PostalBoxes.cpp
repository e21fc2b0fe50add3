/*
 * Computes the rectangles of the postal-code boxes and sets the code's digits in them. A
 * PostalBoxFrame, filled from the dictionary's words or by one of the standard layouts, is
 * expanded by PostalBoxRects. LayoutPostalDigits uses those rectangles to cap the character size,
 * to draw the guides and to centre the digits, then appends a single run to the display list.
 */
#include "layout/text/PostalBoxes.h"

#include <algorithm>

namespace qn::pcx::text {

PostalBoxFrame PostalBoxFrame::FromWords(const std::int32_t w[9])
{
    // Filled by position, so the words follow the order in which the struct declares its fields;
    // reordering those would silently mix up gaps and widths.
    return {w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8]};
}

PostalBoxFrame StandardAddresseeBoxes(std::int32_t cardWidth)
{
    PostalBoxFrame f;
    f.firstWidth = f.secondWidth = 570;
    f.height = f.secondHeight = 800;
    f.firstGap = 130;
    f.groupGap = 190;
    f.secondGap = 110;
    f.y = 1200;
    // Comes to 4770, so on a card 10000 wide the first box starts at 10000 - 800 - 4770 = 4430.
    const std::int32_t total = 3 * f.firstWidth + 2 * f.firstGap + f.groupGap + 4 * f.secondWidth + 3 * f.secondGap;
    f.x = cardWidth - 800 - total;
    return f;
}

PostalBoxFrame StandardSenderBoxes()
{
    PostalBoxFrame f;
    f.x = 550;
    // The centre line less half the box height, which puts the top at 12275.
    f.y = 12600 - 325;
    f.height = f.secondHeight = 650;
    f.firstWidth = f.secondWidth = 400;
    f.firstGap = f.secondGap = 0;
    f.groupGap = 100;
    return f;
}

std::vector<PcxRect> PostalBoxRects(const PostalBoxFrame& f, int boxCount)
{
    const int second = boxCount == 5 ? 2 : 4;
    std::vector<PcxRect> rects;
    std::int32_t x = f.x;
    for (int i = 0; i < 3; ++i) {
        rects.push_back({x, f.y, x + f.firstWidth, f.y + f.height});
        x += f.firstWidth + (i < 2 ? f.firstGap : f.groupGap);
    }
    // A record without a height for the second group uses that of the first.
    const std::int32_t h2 = f.secondHeight > 0 ? f.secondHeight : f.height;
    for (int i = 0; i < second; ++i) {
        rects.push_back({x, f.y, x + f.secondWidth, f.y + h2});
        x += f.secondWidth + f.secondGap;
    }
    return rects;
}

void LayoutPostalDigits(std::u16string_view code, const PostalBoxFrame& frame, int boxCount,
                        std::int32_t charSize, std::uint32_t color, bool guides, const FontMetrics& metrics,
                        DisplayList& out, const RunFont& font)
{
    const std::vector<PcxRect> boxes = PostalBoxRects(frame, boxCount);
    std::int32_t narrowest = INT32_MAX, lowest = INT32_MAX;
    for (const PcxRect& b : boxes) {
        narrowest = std::min(narrowest, b.right - b.left);
        lowest = std::min(lowest, b.bottom - b.top);
    }
    std::int32_t size = charSize > 0 ? charSize : lowest * 7 / 10;
    // The standard sender boxes would give 650 * 7 / 10 = 455, which is capped to their width of
    // 400.
    size = std::min({size, narrowest, lowest});
    if (guides)
        for (const PcxRect& b : boxes)
            out.boxes.push_back({b, 20, kPostcardBoxColor, false, 0, 0, 0, 0, BoxRole::Guide});

    GlyphRun run;
    run.vertical = false;
    run.size = size;
    run.color = color;
    run.elementKind = 0;
    run.elementIndex = 0;
    run.font = font;
    std::size_t box = 0;
    for (char16_t ch : code) {
        char16_t digit = 0;
        if (ch >= u'0' && ch <= u'9')
            digit = ch;
        else if (ch >= u'０' && ch <= u'９')
            digit = static_cast<char16_t>(u'0' + (ch - u'０'));
        if (!digit)
            continue;
        // Digits beyond the last box are dropped, and a short code leaves the remaining boxes
        // empty. Skipped characters do not use up a box.
        if (box >= boxes.size())
            break;
        const PcxRect& b = boxes[box++];
        Glyph g;
        g.ch = digit;
        g.width = metrics.Advance(digit, size, false, font);
        g.height = size;
        g.advance = g.width;
        g.x = (b.left + b.right - g.width) / 2;
        g.y = (b.top + b.bottom - g.height) / 2;
        run.glyphs.push_back(g);
    }
    out.runs.push_back(std::move(run));
}

}  // namespace qn::pcx::text
