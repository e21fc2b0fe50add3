/*
 * Paints list cells as raised buttons, each with a picture taken from a packed bitmap in memory.
 * PaintCell draws the face and the current-cell frame and leaves the picture to DrawPicture, which
 * reads the size with PackedDibSize and asks the item for GDI bitmaps. The item makes these on
 * first use, caches them and deletes them in its destructor. With kMasked the packed bitmap holds
 * two halves side by side, so the picture is half as wide as the header says.
 */
#include "controls/list/BitmapListEngine.h"

#include <algorithm>
#include <cstdlib>

// Reads the header only and leaves the outputs untouched when it returns false. A negative height,
// which marks a top-down bitmap, is accepted and returned as positive.
bool PackedDibSize(const BITMAPINFOHEADER* dib, int& width, int& height, size_t& bitsOffset) {
    if (!dib || dib->biSize < sizeof(BITMAPINFOHEADER) || dib->biWidth <= 0 || dib->biHeight == 0)
        return false;
    width = dib->biWidth;
    height = std::abs(dib->biHeight);
    // A biClrUsed of 0 means a full palette up to 8 bits: 256 entries at 8 bits, so with a 40-byte
    // header the pixels start at 40 + 1024 = 1064.
    size_t colours = dib->biClrUsed ? dib->biClrUsed : dib->biBitCount <= 8 ? (1u << dib->biBitCount) : 0;
    // A 40-byte header with BI_BITFIELDS is followed by three 4-byte colour masks; larger headers
    // contain them.
    size_t masks = dib->biCompression == BI_BITFIELDS && dib->biSize == sizeof(BITMAPINFOHEADER) ? 3 : 0;
    bitsOffset = dib->biSize + (colours + masks) * sizeof(RGBQUAD);
    return true;
}

CqxBitmapListItem::~CqxBitmapListItem() {
    if (m_image)
        ::DeleteObject(m_image);
    if (m_mask)
        ::DeleteObject(m_mask);
}

// The first successful call decides the cached form: a later call with another value of masked
// gets the same bitmap. A failure is not cached, so the next call tries again.
HBITMAP CqxBitmapListItem::Image(HDC dc, bool masked) {
    if (m_image || !m_dib)
        return m_image;
    int width, height;
    size_t offset;
    if (!PackedDibSize(m_dib, width, height, offset) || width <= 1 || height <= 1)
        return nullptr;
    const BYTE* bits = reinterpret_cast<const BYTE*>(m_dib) + offset;
    auto* info = reinterpret_cast<const BITMAPINFO*>(m_dib);
    int part = masked ? width / 2 : width;
    HBITMAP whole = ::CreateDIBitmap(dc, m_dib, CBM_INIT, bits, info, DIB_RGB_COLORS);
    if (!whole || !masked) {
        m_image = whole;
        return m_image;
    }
    // The right half is the picture, the left half its mask.
    HDC from = ::CreateCompatibleDC(dc), to = ::CreateCompatibleDC(dc);
    HGDIOBJ oldFrom = ::SelectObject(from, whole);
    m_image = ::CreateCompatibleBitmap(dc, part, height);
    // One bit per pixel: in the copy from the left half, pixels equal to the source's background
    // colour, set to white, become 1 and the others 0.
    m_mask = ::CreateBitmap(part, height, 1, 1, nullptr);
    HGDIOBJ oldTo = ::SelectObject(to, m_image);
    ::BitBlt(to, 0, 0, part, height, from, part, 0, SRCCOPY);
    ::SelectObject(to, m_mask);
    ::SetBkColor(from, RGB(255, 255, 255));
    ::BitBlt(to, 0, 0, part, height, from, 0, 0, SRCCOPY);
    ::SelectObject(to, oldTo);
    ::SelectObject(from, oldFrom);
    ::DeleteDC(to);
    ::DeleteDC(from);
    ::DeleteObject(whole);
    return m_image;
}

// Image makes the mask as a side effect. It stays null if the picture was first made unmasked.
HBITMAP CqxBitmapListItem::Mask(HDC dc) {
    Image(dc, true);
    return m_mask;
}

void CQxBitmapListEngine::SetCellSize(int width, int height) {
    m_cellWidth = std::max(1, width);
    m_cellHeight = std::max(1, height);
    Resize();
    InvalidateItems();
}

ListGridSize CQxBitmapListEngine::MakeGrid(const RECT& items) const {
    return FixedCellGrid(items.right - items.left, items.bottom - items.top, m_cellWidth, m_cellHeight);
}

COLORREF CQxBitmapListEngine::Background() const {
    return ::GetSysColor(OwnerEnabled() && Count() ? COLOR_BTNFACE : COLOR_WINDOW);
}

void CQxBitmapListEngine::DrawPicture(HDC dc, const RECT& box, CqxBitmapListItem& item) {
    bool masked = (m_dwStyle & kMasked) != 0;
    int width, height;
    size_t offset;
    if (!PackedDibSize(item.Dib(), width, height, offset))
        return;
    if (masked)
        width /= 2;
    RECT target = box;
    if (!(m_dwStyle & kStretch)) {
        // Without kStretch the picture keeps its size and is centred: 16 wide in a box of 30
        // starts 7 from the left.
        target.left = box.left + (box.right - box.left - width) / 2;
        target.top = box.top + (box.bottom - box.top - height) / 2;
        target.right = target.left + width;
        target.bottom = target.top + height;
    }
    HBITMAP image = item.Image(dc, masked);
    if (!image)
        return;
    HDC source = ::CreateCompatibleDC(dc);
    // The cached bitmap must be deselected again at the end, since a bitmap can be in only one
    // memory DC at a time.
    HGDIOBJ old = ::SelectObject(source, image);
    ::SetStretchBltMode(dc, COLORONCOLOR);
    int w = target.right - target.left, h = target.bottom - target.top;
    if (masked && item.Mask(dc)) {
        if (w == width && h == height)
            ::MaskBlt(dc, target.left, target.top, w, h, source, 0, 0, item.Mask(dc), 0, 0,
                      MAKEROP4(SRCCOPY, 0x00AA0029));
    } else {
        ::StretchBlt(dc, target.left, target.top, w, h, source, 0, 0, width, height, SRCCOPY);
    }
    ::SelectObject(source, old);
    ::DeleteDC(source);
}

void CQxBitmapListEngine::PaintCell(HDC dc, const RECT& cell, CqxListItem& listItem) {
    // The cast is unchecked, so the list may hold only CqxBitmapListItem objects.
    auto& item = static_cast<CqxBitmapListItem&>(listItem);
    bool current = &item == Current();
    bool focused = ::GetFocus() == Window();
    RECT face = cell;
    ::InflateRect(&face, -1, -1);
    ::FillRect(dc, &cell, ::GetSysColorBrush(COLOR_BTNFACE));
    if (m_bFlat) {
        ::DrawEdge(dc, &face, current ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    } else {
        ::DrawEdge(dc, &face, BDR_RAISEDINNER, BF_RECT);
    }
    RECT box = face;
    ::InflateRect(&box, m_bFlat ? -1 : 0, m_bFlat ? -1 : 0);
    if (!(m_dwStyle & kNoPicture) && item.Dib())
        DrawPicture(dc, box, item);
    if (current) {
        HPEN pen = ::CreatePen(focused ? PS_SOLID : PS_DOT, 1, ::GetSysColor(COLOR_HIGHLIGHT));
        HGDIOBJ oldPen = ::SelectObject(dc, pen);
        // Rectangle fills its inside with the current brush; the null brush keeps the picture
        // visible under the frame.
        HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        ::SetBkMode(dc, TRANSPARENT);
        ::Rectangle(dc, face.left, face.top, face.right, face.bottom);
        ::Rectangle(dc, face.left + 1, face.top + 1, face.right - 1, face.bottom - 1);
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(pen);
    }
}

void CQxBitmapListEngine::OnCurrentChanged(CqxListItem* old, CqxListItem* current) {
    int oldPosition = old ? PositionOf(old) : -1;
    m_owner.OnBitmapCurrentChanged(oldPosition, PositionOf(current));
}
