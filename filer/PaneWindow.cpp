/*
 * Hooks a dialog control and its parent with a pair of window subclasses that share one object
 * pointer, and answers what panes ask about keys, font height and the mouse wheel. SubclassPane
 * and UnsubclassPane need the same PaneSubclass values, as comctl32 knows a subclass by its
 * procedure and id. ScrollByWheel takes its step from WheelScrollLines.
 */
#include "filer/PaneWindow.h"

#include "uilib/base/SystemHelpers.h"

namespace filer {

HWND SubclassPane(HWND parent, int controlId, const PaneSubclass& procs, void* self)
{
    HWND pane = GetDlgItem(parent, controlId);
    const auto data = reinterpret_cast<DWORD_PTR>(self);
    if (!pane || !SetWindowSubclass(pane, procs.paneProc, procs.paneId, data))
        return nullptr;
    if (!SetWindowSubclass(parent, procs.parentProc, procs.parentId, data)) {
        // Takes the first hook back, so that a failure leaves no window calling a procedure with
        // self.
        RemoveWindowSubclass(pane, procs.paneProc, procs.paneId);
        return nullptr;
    }
    // Dropped files are the pane's to handle, not the system's.
    SetWindowLongPtrW(pane, GWL_EXSTYLE, GetWindowLongPtrW(pane, GWL_EXSTYLE) & ~WS_EX_ACCEPTFILES);
    return pane;
}

void UnsubclassPane(HWND pane, HWND parent, const PaneSubclass& procs)
{
    RemoveWindowSubclass(pane, procs.paneProc, procs.paneId);
    RemoveWindowSubclass(parent, procs.parentProc, procs.parentId);
}

LRESULT WantEnterAndEsc(HWND pane, WPARAM wParam, LPARAM lParam, bool& handled)
{
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    handled = msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE);
    // Adds to the control's default answer instead of replacing it.
    return handled ? DefSubclassProc(pane, WM_GETDLGCODE, wParam, lParam) | DLGC_WANTALLKEYS : 0;
}

int FontHeight(HWND window)
{
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    // The DC must not be released with the window's font still selected.
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return tm.tmHeight;
}

int WheelScrollLines()
{
    const UINT lines = GetWheelScrollLines();
    return lines == WHEEL_PAGESCROLL ? -1 : int(lines);
}

bool ScrollByWheel(HWND pane, int delta, bool vertical, bool horizontal)
{
    const bool down = delta < 0;
    const int lines = WheelScrollLines();
    if (vertical) {
        const WPARAM code = lines < 0 ? (down ? SB_PAGEDOWN : SB_PAGEUP) : (down ? SB_LINEDOWN : SB_LINEUP);
        // A setting of 3 sends three line messages, a page setting (-1) one page message, and 0
        // none.
        for (int i = 0; i < (lines < 0 ? 1 : lines); ++i)
            SendMessageW(pane, WM_VSCROLL, code, 0);
        return true;
    }
    if (horizontal) {
        const WPARAM code = lines < 0 ? (down ? SB_PAGERIGHT : SB_PAGELEFT) : (down ? SB_LINERIGHT : SB_LINELEFT);
        SendMessageW(pane, WM_HSCROLL, code, 0);
        return true;
    }
    return false;
}

}  // namespace filer
