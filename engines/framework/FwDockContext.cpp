/*
 * Turns a mouse drag or a toggle into a call that docks or floats the bar through its frame,
 * m_pDockSite. A drag moves only an outline and decides at the drop; a toggle uses the remembered
 * positions, which CFwDockBar::DockControlBar also updates.
 */
#include "framework/FwDockContext.h"

#include "framework/FwControlBar.h"
#include "framework/FwDockBar.h"
#include "framework/FwFrameWnd.h"
#include "framework/FwTrackingLoop.h"

CFwDockContext::CFwDockContext(CFwControlBar* bar) : m_pBar(bar) {}

namespace {

// Drawn with XOR on the screen, so a second call with the same rectangle erases the first. Calls
// must therefore come in pairs.
void DrawDragRect(const RECT& rect) {
    HDC dc = ::GetDC(nullptr);
    ::DrawFocusRect(dc, &rect);
    ::ReleaseDC(nullptr, dc);
}

}  // namespace

BOOL CFwDockContext::StartDrag(POINT screenPoint) {
    CFwFrameWnd* site = m_pBar->m_pDockSite;
    if (!site || !m_pBar->m_hWnd) {
        return FALSE;
    }
    CFwRect start;
    m_pBar->GetWindowRect(&start);
    // Keeps the grab point fixed: a bar at (100, 200) grabbed at (110, 205) gives (10, 5), so a
    // mouse at (300, 400) puts the outline at (290, 395).
    const CFwSize offset(screenPoint.x - start.left, screenPoint.y - start.top);
    m_rectDragLast = start;
    DrawDragRect(m_rectDragLast);
    HWND barWnd = m_pBar->m_hWnd;
    const BOOL dropped = FwTrackMouse(barWnd, [&](const MSG& msg, POINT pt) {
        if (msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP) {
            return FwTrackStep::Continue;
        }
        ::ClientToScreen(barWnd, &pt);
        DrawDragRect(m_rectDragLast);
        m_rectDragLast = CFwRect(CFwPoint(pt.x - offset.cx, pt.y - offset.cy), start.Size());
        // The outline was just erased and must not be drawn again once the button is up.
        if (msg.message == WM_LBUTTONUP) {
            return FwTrackStep::Done;
        }
        DrawDragRect(m_rectDragLast);
        return FwTrackStep::Continue;
    });
    // A cancelled drag leaves its last outline on the screen; this erases it.
    if (!dropped) {
        DrawDragRect(m_rectDragLast);
        return FALSE;
    }
    if (CFwDockBar* dock = site->CanDockAt(m_rectDragLast, m_pBar->m_dwDockStyle)) {
        dock->DockControlBar(m_pBar, &m_rectDragLast);
    } else {
        site->FloatControlBar(m_pBar, m_rectDragLast.TopLeft());
    }
    return TRUE;
}

void CFwDockContext::ToggleDocking() {
    CFwFrameWnd* site = m_pBar->m_pDockSite;
    if (!site) {
        return;
    }
    if (m_pBar->IsFloating()) {
        site->DockControlBar(m_pBar, m_uMRUDockID, m_rectMRUDockPos.IsRectEmpty() ? nullptr : &m_rectMRUDockPos);
        return;
    }
    CFwRect current;
    m_pBar->GetWindowRect(&current);
    m_rectMRUDockPos = current;
    if (m_pBar->m_pDockBar) {
        m_uMRUDockID = static_cast<UINT>(m_pBar->m_pDockBar->GetDlgCtrlID());
    }
    CFwPoint at = m_ptMRUFloatPos;
    // Not floated before: start from where the bar stands now.
    if (at.x == CW_USEDEFAULT) {
        at = current.TopLeft();
    }
    site->FloatControlBar(m_pBar, at);
}
