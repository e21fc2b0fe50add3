#include "app/frame/FrameToolBar.h"

#include "misc/win/WindowsX.h"

#include "framework/FwDockContext.h"
#include "framework/FwFrameWnd.h"

FW_BEGIN_MESSAGE_MAP(CFrameToolBar, CFwToolBar)
    FW_ON_MESSAGE(WM_NCHITTEST, OnNcHitTestBar)
    FW_ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDownBar)
FW_END_MESSAGE_MAP()

UINT DockBarOf(DWORD side) {
    switch (side & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_BOTTOM: return FW_IDW_DOCKBAR_BOTTOM;
    case CBRS_ALIGN_LEFT: return FW_IDW_DOCKBAR_LEFT;
    case CBRS_ALIGN_RIGHT: return FW_IDW_DOCKBAR_RIGHT;
    default: return FW_IDW_DOCKBAR_TOP;
    }
}

BOOL CFrameToolBar::CreateFromResource(CFwFrameWnd& frame, DWORD style, DWORD controlStyle, UINT id, UINT resource,
                                       const TBADDBITMAP& images, bool checkGroup) {
    if (!images.hInst)
        m_hBitmap = reinterpret_cast<HBITMAP>(images.nID);
    // Wrapping by the window's width stands the buttons in a column when the
    // bar is docked on the left or right.
    if (!CreateEx(&frame, controlStyle | TBSTYLE_WRAPABLE, style, CFwRect(0, 0, 0, 0), id) || !LoadButtons(resource))
        return FALSE;
    const int count = GetCount();
    int pictures = 0;
    for (int i = 0; i < count; ++i) {
        if (GetItemID(i) == FW_ID_SEPARATOR)
            continue;
        ++pictures;
        if (checkGroup)
            SetButtonStyle(i, TBSTYLE_CHECKGROUP);
    }
    TBADDBITMAP add = images;
    if (::SendMessageA(m_hWnd, TB_ADDBITMAP, static_cast<WPARAM>(pictures), reinterpret_cast<LPARAM>(&add)) == -1)
        return FALSE;
    EnableDocking(CBRS_ALIGN_ANY);
    frame.DockControlBar(this, DockBarOf(style));
    return TRUE;
}

DWORD CFrameToolBar::DockedSide() const { return IsFloating() ? 0 : GetBarStyle() & CBRS_ALIGN_ANY; }

LRESULT CFrameToolBar::OnNcHitTestBar(WPARAM, LPARAM) { return HTCLIENT; }

LRESULT CFrameToolBar::OnLButtonDownBar(WPARAM, LPARAM lParam) {
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Negative: a separator or no button at all.
    if (m_pDockContext && ::SendMessageA(m_hWnd, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&pt)) < 0) {
        ::ClientToScreen(m_hWnd, &pt);
        m_pDockContext->StartDrag(pt);
        return 0;
    }
    return Default();
}
