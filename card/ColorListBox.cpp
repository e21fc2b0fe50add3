#include "card/ColorListBox.h"

namespace {

constexpr COLORREF kWhiteItem = RGB(255, 255, 255);
constexpr COLORREF kWhiteItemInner = RGB(0xA0, 0xA0, 0xA0);

COLORREF InvertedColor(COLORREF c) { return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)); }

// A frame of whole pixels inside the item: a wide pen would round its corners.
void FrameColorItem(HDC dc, RECT r, COLORREF colour, int width) {
    HBRUSH brush = ::CreateSolidBrush(colour);
    for (int i = 0; i < width; ++i) {
        ::FrameRect(dc, &r, brush);
        ::InflateRect(&r, -1, -1);
    }
    ::DeleteObject(brush);
}

// White would vanish on the list: a grey rectangle 2 pixels inside on white.
void DrawWhiteItemInner(HDC dc, const RECT& item) {
    HPEN pen = ::CreatePen(PS_SOLID, 1, kWhiteItemInner);
    HBRUSH brush = ::CreateSolidBrush(kWhiteItem);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    ::Rectangle(dc, item.left + 2, item.top + 2, item.right - 2, item.bottom - 2);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(brush);
    ::DeleteObject(pen);
}

}  // namespace

void DrawColorItem(HDC dc, const RECT& item, COLORREF colour, UINT action, UINT state) {
    colour &= 0xFFFFFF;
    if (action & ODA_DRAWENTIRE) {
        HBRUSH fill = ::CreateSolidBrush(colour);
        ::FillRect(dc, &item, fill);
        ::DeleteObject(fill);
        if (colour == kWhiteItem)
            DrawWhiteItemInner(dc, item);
    }
    if (!(action & (ODA_DRAWENTIRE | ODA_SELECT)))
        return;
    if (state & ODS_SELECTED) {
        FrameColorItem(dc, item, InvertedColor(colour), 3);
    } else if (action & ODA_SELECT) {
        // The selection leaves: the item's own colour over the old frame.
        FrameColorItem(dc, item, colour, 3);
        if (colour == kWhiteItem)
            DrawWhiteItemInner(dc, item);
    }
}

int CompareColors(COLORREF first, COLORREF second) {
    const int sum1 = GetRValue(first) + GetGValue(first) + GetBValue(first);
    const int sum2 = GetRValue(second) + GetGValue(second) + GetBValue(second);
    if (sum1 != sum2)
        return sum1 < sum2 ? -1 : 1;
    if ((first & 0xFFFFFF) == (second & 0xFFFFFF))
        return 0;
    if (GetBValue(second) >= GetBValue(first) && GetGValue(second) >= GetGValue(first))
        return GetRValue(second) < GetRValue(first) ? -1 : 1;
    return -1;
}

int CColorListBox::AddColor(COLORREF colour) {
    return static_cast<int>(::SendMessageW(m_list, LB_ADDSTRING, 0, static_cast<LPARAM>(colour)));
}

COLORREF CColorListBox::ColorAt(int index) const {
    return static_cast<COLORREF>(::SendMessageW(m_list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

void CColorListBox::OnMeasureItem(MEASUREITEMSTRUCT& measure) { measure.itemHeight = kColorItemHeight; }

void CColorListBox::OnDrawItem(const DRAWITEMSTRUCT& draw) {
    if (draw.itemID == static_cast<UINT>(-1))
        return;
    DrawColorItem(draw.hDC, draw.rcItem, static_cast<COLORREF>(draw.itemData), draw.itemAction, draw.itemState);
}

int CColorListBox::OnCompareItem(const COMPAREITEMSTRUCT& compare) {
    return CompareColors(static_cast<COLORREF>(compare.itemData1), static_cast<COLORREF>(compare.itemData2));
}
