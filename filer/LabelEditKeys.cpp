#include "filer/LabelEditKeys.h"

#include <commctrl.h>

namespace filer {
namespace {

constexpr UINT_PTR kEditSubclass = 0x46694C45;

LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    const bool tree = (data & 1) != 0;
    switch (message) {
    case WM_GETDLGCODE:
        return DefSubclassProc(edit, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_CHAR:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            HWND pane = GetParent(edit);
            const BOOL cancel = wParam == VK_ESCAPE;
            if (tree)
                TreeView_EndEditLabelNow(pane, cancel);
            else if (cancel)
                ListView_CancelEditLabel(pane);
            else
                SetFocus(pane);  // the list view ends the edit when it takes the focus
            return 0;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(edit, &EditProc, kEditSubclass);
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

void TakeLabelEditKeys(HWND edit, bool tree)
{
    if (edit)
        SetWindowSubclass(edit, &EditProc, kEditSubclass, tree ? 1 : 0);
}

}  // namespace filer
