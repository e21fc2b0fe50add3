/*
 * Steps a grid's current thumbnail forward on a page timer, and tells which mouse messages choose
 * a thumbnail. Toggle or Begin starts a run, Tick or TakeTick kills the timer and reports the
 * step, and Continue must be called to arm the next one. The startup delay and the review share
 * one timer id, so m_running decides which of them a tick belongs to.
 */
#include "card/message/samples/ThumbnailReview.h"

#include <algorithm>

#include "controls/list/QNImageList.h"

void CThumbnailReview::Attach(HWND page, bool startupSecond) {
    m_page = page;
    m_startupPending = startupSecond;
    if (startupSecond)
        ::SetTimer(m_page, m_timer, kStartupDelay, nullptr);
}

bool CThumbnailReview::Toggle(CQNImageList* grid, int seconds) {
    // The flag starts out true, so the button is refused until the first tick or a Stop clears it.
    if (m_startupPending)
        return false;
    if (m_running) {
        Stop();
        return false;
    }
    const int current = grid ? grid->AccessCurSel() : 0;
    if (current < 1)
        return false;
    m_review.Start(current);
    Begin(seconds);
    return true;
}

void CThumbnailReview::Begin(int seconds) {
    m_running = true;
    ::SetDlgItemTextW(m_page, m_button, L"停止");
    Continue(seconds);
}

bool CThumbnailReview::TakeTick() {
    ::KillTimer(m_page, m_timer);
    m_startupPending = false;
    return m_running;
}

// Also ends a pending startup delay; the caption is touched only if a review was running.
void CThumbnailReview::Stop() {
    if (m_page)
        ::KillTimer(m_page, m_timer);
    m_startupPending = false;
    if (!m_running)
        return;
    m_running = false;
    ::SetDlgItemTextW(m_page, m_button, L"自動確認");
}

int CThumbnailReview::Tick(CQNImageList* grid) {
    ::KillTimer(m_page, m_timer);
    if (!m_running) {
        m_startupPending = false;
        return 0;
    }
    const int next = grid ? m_review.Next(grid->AccessCurSel(), grid->GetCount()) : 0;
    if (next == 0) {
        Stop();
        return 0;
    }
    grid->AccessSetCurSel(next);
    const int top = grid->AccessTopIndex();
    const int shown = std::max(1, grid->Engine().WantedColumns()) * std::max(1, grid->Engine().WantedRows());
    // Scrolls only when needed: with top 5 and 8 shown, 5 to 12 are in view, and 13 becomes the
    // new top.
    if (next < top || next >= top + shown)
        grid->AccessSetTopIndex(next);
    return next;
}

void CThumbnailReview::Continue(int seconds) {
    // A speed below 1 counts as one second, so 0 gives 1000 ms and 3 gives 3000.
    if (m_page && m_running)
        ::SetTimer(m_page, m_timer, static_cast<UINT>(std::max(1, seconds)) * 1000, nullptr);
}

bool PressesCurrentThumbnail(const MSG* msg, CQNImageList* grid, bool doubleClicks) {
    if (!grid || msg->hwnd != grid->m_hWnd ||
        (msg->message != WM_LBUTTONDOWN && !(doubleClicks && msg->message == WM_LBUTTONDBLCLK)))
        return false;
    const POINT point{static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam))};
    const int index = grid->IndexAtPoint(point, false);
    if (index < 1 || grid->AccessCurSel() != index)
        return false;
    ::SetFocus(grid->m_hWnd);
    return true;
}

bool ClicksThumbnail(const MSG* msg, CQNImageList* grid) {
    if (!grid || msg->hwnd != grid->m_hWnd || msg->message != WM_LBUTTONUP || ::GetCapture() != grid->m_hWnd)
        return false;
    // Coordinates are signed 16-bit values: with the mouse captured, a release left of or above
    // the grid is negative, and without the casts it would read as a large positive number.
    const POINT point{static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam))};
    const int index = grid->IndexAtPoint(point, false);
    if (index < 1 || grid->AccessCurSel() != index)
        return false;
    ::SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    return true;
}
