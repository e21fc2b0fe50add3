/*
 * Makes a control bar out of a dialog template. Create builds the window under the create hook,
 * registers it with the docking frame and records its pixel size, which CalcFixedLayout later
 * gives back to the layout. Command updates go to the child controls.
 */
#include "framework/FwDialogBar.h"

#include "framework/FwFrameWnd.h"

FW_IMPLEMENT_DYNAMIC(CFwDialogBar, CFwControlBar)

FW_BEGIN_MESSAGE_MAP(CFwDialogBar, CFwControlBar)
    FW_ON_WM_CTLCOLOR()
FW_END_MESSAGE_MAP()

namespace {

INT_PTR CALLBACK DialogBarProc(HWND, UINT msg, WPARAM, LPARAM) {
    return msg == WM_INITDIALOG ? FALSE : FALSE;
}

}  // namespace

CFwDialogBar::CFwDialogBar() {
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
}

BOOL CFwDialogBar::Create(CFwWnd* parent, UINT templateId, UINT barStyle, UINT id) {
    LPCSTR name = MAKEINTRESOURCEA(templateId);
    HINSTANCE inst = FwFindResourceInstance(name, MAKEINTRESOURCEA(5) /* RT_DIALOG */);
    if (!inst || !parent) {
        return FALSE;
    }
    // Only the low word is kept as bar style; WS_VISIBLE lies in the high word and is tested on
    // barStyle itself below.
    m_dwStyle = barStyle & 0xFFFF;
    FwBeginCreateHook(this);
    HWND hwnd = ::CreateDialogParamW(inst, MAKEINTRESOURCEW(templateId), parent->m_hWnd, &DialogBarProc, 0);
    if (!FwEndCreateHook() || !hwnd) {
        if (hwnd) {
            ::DestroyWindow(hwnd);
        }
        return FALSE;
    }
    // The dialog manager does not send WM_CREATE to our map in time: register now.
    m_nFlags |= FW_WNDF_IDLEUPDATE;
    if (!m_pDockSite) {
        m_pDockSite = FwGetParentFrame(this);
    }
    if (m_pDockSite) {
        m_pDockSite->AddControlBar(this);
    }
    // Measured after creation, when the template's dialog units have become pixels.
    CFwRect rect;
    GetWindowRect(&rect);
    m_sizeDefault = rect.Size();
    ::SetWindowLongPtrW(hwnd, GWLP_ID, static_cast<LONG_PTR>(id));
    ModifyStyle(0, WS_CLIPSIBLINGS, 0);
    ::ShowWindow(hwnd, (barStyle & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
    return TRUE;
}

CFwSize CFwDialogBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
    if (!stretch) {
        return m_sizeDefault;
    }
    // 32767 stands for as long as possible: a 300 by 40 bar stretched horizontally asks for 32767
    // by 40.
    return horz ? CFwSize(32767, m_sizeDefault.cy) : CFwSize(m_sizeDefault.cx, 32767);
}

void CFwDialogBar::OnUpdateCmdUI(CFwFrameWnd* target, BOOL disableIfNoHandler) {
    UpdateChildControls(target, disableIfNoHandler);
}

HBRUSH CFwDialogBar::OnCtlColor(HDC dc, HWND control, UINT ctlType) {
    return CFwWnd::OnCtlColor(dc, control, ctlType);
}
