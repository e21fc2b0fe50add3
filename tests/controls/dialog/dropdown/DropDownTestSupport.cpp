/*
 * Supplies the drop-down tests with a parent window, synthetic input and a select whose cells have
 * predictable colours. Events from the child controls go through the parent's sink map into its
 * record, while ColourSelect paints with Colour, which a test can also call to check a pixel.
 * InstallColourSelect has to run before the select's window is created. The input helpers send
 * their messages, so the window has handled them when the helper returns.
 */
#include "DropDownTestSupport.h"

#include <ostream>

#include "uilib/controls/QxControlClass.h"

LRESULT DropEventParent::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETFONT)
        return reinterpret_cast<LRESULT>(font ? font : TestDialogFont());
    return CFwWnd::WindowProc(msg, wParam, lParam);
}

FW_BEGIN_EVENTSINK_MAP(DropEventParent, CFwWnd)
    FW_ON_EVENT_RANGE(DropEventParent, 1, 0xFFFF, 2, OnOpening, reinterpret_cast<const BYTE*>(""))
    FW_ON_EVENT_RANGE(DropEventParent, 1, 0xFFFF, 5, OnClosed, reinterpret_cast<const BYTE*>("\x03\x0B"))
    FW_ON_EVENT_RANGE(DropEventParent, 1, 0xFFFF, 6, OnChanged, reinterpret_cast<const BYTE*>("\x03\x03"))
FW_END_EVENTSINK_MAP()

bool CreateDropParent(DropEventParent& parent, int x, int y, int width, int height) {
    return CreateTestParent(parent, x, y, width, height);
}

HWND CreateDropControl(HWND parent, const char* className, int id, int x, int y, int cx, int cy) {
    return CreateTableControl(parent, className, id, x, y, cx, cy);
}

// In the key-up value, bits 29, 30 and 31 say that Alt is held, the key was down and it is now
// being released.
void PressAltKey(HWND window, UINT vk) {
    ::SendMessageA(window, WM_SYSKEYDOWN, vk, 1 | (1 << 29));
    ::SendMessageA(window, WM_SYSKEYUP, vk, 0xE0000001);
}

void SendMouse(HWND window, UINT msg, POINT point, WPARAM keys) {
    ::SendMessageA(window, msg, keys, MAKELPARAM(point.x, point.y));
}

POINT MapPoint(HWND from, HWND to, POINT point) {
    ::MapWindowPoints(from, to, &point, 1);
    return point;
}

POINT Centre(const RECT& rc) { return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

// ---- the colour select ----

ColourSelect::ColourSelect() : CQNDropDownSelectBase(std::make_unique<CQNLeadItemSelectPopup>()) {}

// 53 is odd, so the red part alone differs for all indexes below 256 and no two cells share a
// colour. Index 5 gives RGB(9, 13, 19).
COLORREF ColourSelect::Colour(int index) {
    return RGB((index * 53) % 256, (index * 97 + 40) % 256, (index * 31 + 120) % 256);
}

namespace {
// An opaque text call without text fills the rectangle with the background colour and needs no
// brush; the DC keeps that colour afterwards.
void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    ::SetBkColor(dc, colour);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}
}  // namespace

void ColourSelect::DrawValue(HDC dc, const RECT& rect) {
    Fill(dc, rect, ::GetSysColor(COLOR_WINDOW));
    if (GetCurSel() < 0)
        return;
    RECT swatch = rect;
    ::InflateRect(&swatch, -3, -3);
    Fill(dc, swatch, Colour(GetCurSel()));
}

// The swatch is drawn second and two pixels smaller on each side, so the highlight stays visible
// as a frame round it.
void ColourSelect::DrawItem(HDC dc, int index, const RECT& rect, bool selected) {
    Fill(dc, rect, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    RECT swatch = rect;
    ::InflateRect(&swatch, -2, -2);
    Fill(dc, swatch, Colour(index));
}

void ColourSelect::PaintBackground(HDC dc, const RECT& rect) { Fill(dc, rect, ::GetSysColor(COLOR_WINDOW)); }

void InstallColourSelect() { InstallControlFactory(L"CQNDropDownColorSelect", &CreateLibraryControl<ColourSelect>); }
