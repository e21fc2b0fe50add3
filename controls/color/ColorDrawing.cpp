/*
 * Draws the contents of the colour, gradation and hatching cells on a device context. Gradients go
 * from a gradation and its colour course to a descriptor, are rendered into a 24-bit pixel buffer
 * and sent out as a DIB. Hatchings of either kind, and the halftone, end up as an 8 x 8 bit matrix
 * tiled by one pattern brush routine. The solid fill, line and frame helpers leave the device
 * context's colours and pen as they found them.
 */
#include "controls/color/ColorDrawing.h"

#include <algorithm>
#include <vector>

#include "controls/dialog/patterns/QxBitPattern.h"

namespace qn::color {

qn::misc::GradientDesc BuildGradientSpec(const CxqnGradation& gradation, const CQxTransitionColorTable* course)
{
    qn::misc::GradientDesc desc{};
    desc.typeMinus1 = static_cast<std::int16_t>(gradation.GetType() - 1);
    desc.angle = static_cast<std::int16_t>(gradation.GetAngle());
    desc.centerX = gradation.GetPointX();
    desc.centerY = gradation.GetPointY();
    int n = 0;
    // Stops beyond kGradientMaxStops are dropped silently, which keeps the write inside
    // desc.stops. The mask clears the top byte of the COLORREF, leaving only blue, green and red.
    auto add = [&](int position, COLORREF colour) {
        if (n < qn::misc::kGradientMaxStops)
            desc.stops[n++] = {static_cast<std::int16_t>(position), 0, colour & 0xFFFFFF};
    };
    // The course counts its stops from 1, hence the loop bounds. The start and end colours are
    // kept apart from those stops and are added as positions 0 and 100, so the list is not in
    // order of position.
    if (course) {
        for (int i = 1; i <= course->GetCount(); ++i)
            add(course->GetAt(i)->GetPosition(), course->GetAt(i)->GetColor());
        add(0, course->GetStartColor());
        add(100, course->GetEndColor());
    } else {
        // Without a course the gradient runs from black to white.
        add(0, 0x000000);
        add(100, 0xFFFFFF);
    }
    desc.count = static_cast<std::int16_t>(n);
    return desc;
}

// False means that nothing was drawn: no device context, an empty rectangle, or a failed rendering
// or transfer. The caller then has to paint the area itself.
bool FillGradient(HDC dc, const RECT& rect, const qn::misc::GradientDesc& desc)
{
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (!dc || width <= 0 || height <= 0)
        return false;
    // Must match the row length GDI assumes for 24-bit DIBs, which are padded to four bytes: a
    // width of 5 needs 15 bytes and takes 16.
    const std::size_t rowBytes = qn::misc::GradientRowBytes(width);
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
    if (!qn::misc::RenderGradient(width, height, desc, pixels.data()))
        return false;
    // Bottom-up rows: metafiles and printer drivers do not all take top-down DIBs.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * top),
                         pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * (top + 1)),
                         pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * bottom));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A positive height declares the rows bottom-up, which is why they were swapped above. With 5
    // rows, 0 and 4 then 1 and 3 change places and row 2 stays.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return ::StretchDIBits(dc, rect.left, rect.top, width, height, 0, 0, width, height, pixels.data(), &info,
                           DIB_RGB_COLORS, SRCCOPY) != 0;
}

namespace {

// A side x side bit matrix (rows top to bottom, most significant bit first)
// tiled over rect from its corner, set bits in fore: a DIB pattern brush, which
// metafiles and printers take as they are.
void FillWithBits(HDC dc, const RECT& rect, int side, const std::vector<BYTE>& bits, COLORREF fore, COLORREF back)
{
    // The brush call reads header, colour table and rows as one block, so the order of the members
    // matters. One DWORD per row gives the four-byte padding and limits side to 32.
    struct PackedDib {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
        DWORD rows[32];
    } dib{};
    dib.header = {sizeof(BITMAPINFOHEADER), side, side, 1, 1, BI_RGB, 0, 0, 0, 2, 2};
    // Clear bits take entry 0 and set bits entry 1. RGBQUAD stores blue first, the reverse of
    // COLORREF.
    dib.colours[0] = {GetBValue(back), GetGValue(back), GetRValue(back), 0};
    dib.colours[1] = {GetBValue(fore), GetGValue(fore), GetRValue(fore), 0};
    const int rowBytes = side / 8;
    // Rows are stored bottom-up: with side 8, matrix row 0 goes to rows[7]. If bits is too short,
    // the missing rows stay zero and show the back colour.
    for (int y = 0; y < side && static_cast<std::size_t>((y + 1) * rowBytes) <= bits.size(); ++y)
        std::copy_n(bits.begin() + y * rowBytes, rowBytes, reinterpret_cast<BYTE*>(&dib.rows[side - 1 - y]));
    HBRUSH brush = ::CreateDIBPatternBrushPt(&dib, DIB_RGB_COLORS);
    POINT oldOrigin{};
    ::SetBrushOrgEx(dc, rect.left, rect.top, &oldOrigin);
    ::FillRect(dc, &rect, brush);
    ::SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    ::DeleteObject(brush);
}

}  // namespace

void DrawStockHatch(HDC dc, const RECT& rect, int id, COLORREF fore, COLORREF back)
{
    std::vector<BYTE> rows(8);
    if (CQxBitPattern::HatchRows(id, rows.data()))
        FillWithBits(dc, rect, 8, rows, fore, back);
}

void DrawUserHatch(HDC dc, const RECT& rect, const CxqnHatchingPattern& pattern, COLORREF fore, COLORREF back)
{
    // The pattern picks the matrix size that suits a cell, and any side other than 8 is scaled to
    // 8 for the brush. An empty matrix becomes eight zero rows, a plain fill in the back colour.
    const int side = pattern.SideForCell();
    const std::vector<std::uint8_t>& matrix = pattern.GetMatrix(side);
    if (matrix.empty())
        FillWithBits(dc, rect, 8, std::vector<BYTE>(8, 0), fore, back);
    else
        FillWithBits(dc, rect, 8, side == 8 ? matrix : StretchBits(matrix, side, 8), fore, back);
}

// Ids 1 to 90 are stock hatches, and higher ones index the user's table from 0: 91 is entry 0, 95
// is entry 4. For ids below 1 or without a table entry it draws nothing and returns false.
bool DrawHatchingById(HDC dc, const RECT& rect, long id, const CxqnHatchingPatternTable& table, COLORREF fore,
                      COLORREF back)
{
    if (id >= 1 && id <= 90) {
        DrawStockHatch(dc, rect, static_cast<int>(id), fore, back);
        return true;
    }
    const CxqnHatchingPattern* pattern = id > 90 ? table.GetAt(static_cast<int>(id - 91)) : nullptr;
    if (pattern)
        DrawUserHatch(dc, rect, *pattern, fore, back);
    return pattern != nullptr;
}

// Falls back to the button face colour when there is no gradation or the gradient could not be
// drawn, so the cell does not keep old pixels.
void DrawGradationCell(HDC dc, const RECT& rect, const CxqnGradation* gradation, const CQxTransitionColorTable* course)
{
    if (!gradation || !FillGradient(dc, rect, BuildGradientSpec(*gradation, course)))
        ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
}

void FillHalftone(HDC dc, const RECT& rect, COLORREF colour)
{
    // 0xAA is 10101010 and 0x55 is 01010101, so alternating them gives a one-pixel checkerboard of
    // the colour and white.
    FillWithBits(dc, rect, 8, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, colour, 0xFFFFFF);
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    // An opaque text call with no characters fills the rectangle with the background colour, so no
    // brush has to be created.
    const COLORREF old = ::SetBkColor(dc, colour);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

// LineTo leaves out the end point: from x 0 to 10 it paints 0 to 9.
void SolidLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour)
{
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = ::SelectObject(dc, pen);
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
}

void FrameSolid(HDC dc, const RECT& rect, COLORREF colour, int width)
{
    // Each pass draws a ring one pixel further in and stops once nothing is left: a 4 x 4
    // rectangle with width 3 gets two rings.
    for (int i = 0; i < width; ++i) {
        const RECT r{rect.left + i, rect.top + i, rect.right - i, rect.bottom - i};
        if (r.right <= r.left || r.bottom <= r.top)
            return;
        FillSolid(dc, RECT{r.left, r.top, r.right, r.top + 1}, colour);
        FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, colour);
        FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, colour);
        FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, colour);
    }
}

}  // namespace qn::color
