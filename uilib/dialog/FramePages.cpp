/*
 * Makes child page dialogs whose commands and notifications are answered by the frame, and
 * destroys them again.
 */
#include "uilib/dialog/FramePages.h"

namespace {

INT_PTR CALLBACK PageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_INITDIALOG)
        return TRUE;
    if (msg == WM_COMMAND || msg == WM_NOTIFY) {
        // A dialog procedure's own return value only says "handled"; the frame's answer reaches
        // the sender through DWLP_MSGRESULT.
        const LRESULT result = ::SendMessageW(::GetParent(page), msg, wParam, lParam);
        ::SetWindowLongPtrW(page, DWLP_MSGRESULT, result);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

HWND CreateFramePage(HWND frame, UINT templateId)
{
    return ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), frame, &PageProc, 0);
}

void DestroyFramePages(std::span<HWND> pages)
{
    for (HWND& page : pages)
        if (page) {
            ::DestroyWindow(page);
            // A cleared slot makes a second call harmless.
            page = nullptr;
        }
}
