/*
 * Sorts template items into those that need a real window and those the dialog can carry itself,
 * then paints the latter and feeds them input. ConvertToWindowlessItem asks KeepsWindow first and
 * builds a button or static only when that says no. Painting and routing keep no list of their
 * own: they pick the windowless items out of the dialog's items with dynamic_cast. Routing returns
 * false, with *result untouched, for whatever it leaves to the caller.
 */
#include "uilib/windowless/QxWindowlessItems.h"

#include <memory>

#include "uilib/dialog/QxDialog.h"
#include "uilib/windowless/QxWindowlessButton.h"
#include "uilib/windowless/QxWindowlessStatic.h"

namespace {

constexpr WORD kButtonAtom = 0x0080, kStaticAtom = 0x0082;

// Templates name the system classes by atom or, from some resource
// compilers, by name.
WORD SystemClassAtom(const QxTemplateItem& item) {
    if (item.classAtom)
        return item.classAtom;
    if (::lstrcmpiW(item.className.c_str(), L"Button") == 0)
        return kButtonAtom;
    if (::lstrcmpiW(item.className.c_str(), L"Static") == 0)
        return kStaticAtom;
    // Zero stands for any other class; KeepsWindow answers true for it, so such controls stay real
    // windows.
    return 0;
}

bool KeepsWindow(const QxTemplateItem& item) {
    WORD atom = SystemClassAtom(item);
    if (atom == kButtonAtom) {
        // The type is a number in the low bits and must be compared whole, while the BS_ flags
        // tested after it are independent bits. A BS_AUTOCHECKBOX with BS_PUSHLIKE passes the type
        // test but still keeps its window.
        DWORD type = item.style & BS_TYPEMASK;
        return type == BS_USERBUTTON || type == BS_OWNERDRAW ||
               (item.style & (BS_BITMAP | BS_ICON | BS_PUSHLIKE | BS_MULTILINE | BS_FLAT)) != 0;
    }
    if (atom == kStaticAtom) {
        DWORD type = item.style & SS_TYPEMASK;
        return type == SS_USERITEM || type == SS_OWNERDRAW || type == SS_ENHMETAFILE;
    }
    return true;
}

}  // namespace

CQxDlgItem* ConvertToWindowlessItem(const QxTemplateItem& item, const BYTE* data, size_t size, CQxDialog* dialog) {
    if (KeepsWindow(item))
        return nullptr;
    QxTemplateItem source = item;
    std::unique_ptr<CQxDlgItemWindowless> made;
    if (SystemClassAtom(item) == kButtonAtom) {
        made = std::make_unique<CQxWindowlessButton>();
    } else {
        // Set on the copy, since the caller's item is const. It makes StaticTextFormat choose the
        // single-line, vertically centred formats and makes icons and bitmaps centre in their
        // rectangle.
        source.style |= SS_CENTERIMAGE;
        made = std::make_unique<CQxWindowlessStatic>();
    }
    // On failure the unique_ptr frees the half-made item, and the caller sees the same null as for
    // an item that keeps its window.
    if (!made->InitFromTemplate(source, data, size, dialog ? dialog->GetSafeHwnd() : nullptr))
        return nullptr;
    return made.release();
}

void PaintWindowlessItems(CQxDialog& dialog, HDC dc, const RECT& paint) {
    HWND hwnd = dialog.GetSafeHwnd();
    CQxDlgItemList& list = dialog.GetItemList();
    int saved = ::SaveDC(dc);
    for (CQxDlgItem* item = list.GetFirst(); item; item = item->GetNext()) {
        HWND window = item->GetSafeHwnd();
        // A WS_EX_TRANSPARENT window is not cut out of the clip, so the items beneath it are still
        // drawn.
        if (!window || !::IsWindowVisible(window) || (item->GetExStyle() & WS_EX_TRANSPARENT))
            continue;
        RECT rc;
        ::GetWindowRect(window, &rc);
        ::MapWindowPoints(HWND_DESKTOP, hwnd, reinterpret_cast<POINT*>(&rc), 2);
        ::ExcludeClipRect(dc, rc.left, rc.top, rc.right, rc.bottom);
    }
    ::IntersectClipRect(dc, paint.left, paint.top, paint.right, paint.bottom);
    // Backwards, so that where items overlap the one earlier in the list is drawn later and ends
    // up on top.
    for (CQxDlgItem* item = list.GetLast(); item; item = item->GetPrev()) {
        auto* windowless = dynamic_cast<CQxDlgItemWindowless*>(item);
        if (!windowless)
            continue;
        // Items change the clip (group-box captions) and the DC's colours.
        int itemSaved = ::SaveDC(dc);
        windowless->Paint(dc, paint);
        ::RestoreDC(dc, itemSaved);
    }
    ::RestoreDC(dc, saved);
}

bool RouteWindowlessMessage(CQxDialog& dialog, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    HWND hwnd = dialog.GetSafeHwnd();
    if (msg == WM_KEYDOWN || msg == WM_KEYUP) {
        // The dialog has settled another dialog's current item first
        // (CQxDialog::SettleForeignCurrentItem).
        auto* item = dynamic_cast<CQxDlgItemWindowless*>(GetCurrentDlgItem());
        if (!item || !item->IsEnabled())
            return false;
        *result = item->SendItemMessage(msg, wParam, lParam);
        return true;
    }
    // The range ends at WM_MBUTTONDBLCLK, so wheel and X-button messages are not routed.
    if (msg < WM_MOUSEFIRST || msg > WM_MBUTTONDBLCLK)
        return false;
    // A capture item gets the message wherever the pointer is, without the hit test or the enabled
    // check.
    CQxDlgItemWindowless* item = CQxDlgItemWindowless::GetCaptureItem(hwnd);
    if (!item) {
        // The cast to short keeps the sign: a low word of 0xFFFB is x = -5, not 65531.
        int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
        CQxDlgItem* hit = dialog.HitTestItem(x, y, 7);
        if (!hit)
            hit = dialog.HitTestItem(x, y, 3);
        item = dynamic_cast<CQxDlgItemWindowless*>(hit);
        if (!item || !item->IsEnabled())
            return false;
    }
    if (msg == WM_RBUTTONDOWN) {
        POINT screen = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::ClientToScreen(hwnd, &screen);
        // WM_CONTEXTMENU carries screen coordinates, hence the conversion; the button message
        // itself still follows with its client coordinates.
        item->SendItemMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(screen.x, screen.y));
    }
    *result = item->SendItemMessage(msg, wParam, lParam);
    return true;
}
