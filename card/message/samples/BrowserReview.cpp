/*
 * Runs the auto review over a picture browser hosted in another window, asking that browser by
 * window message for its count and its next file. Toggle starts a review and puts the current
 * picture; each Tick then steps the browser, puts what it selected and lets the review go on,
 * until a step or a put fails. Attach has to come first, since both buttons are looked up in
 * m_host.
 */
#include "card/message/samples/BrowserReview.h"

#include "card/message/samples/ReviewSpeedMenu.h"
#include "imageviewer/ImageViewer.h"

void CBrowserReview::Attach(HWND host) {
    m_host = host;
    m_review.Attach(host, false);
}

void CBrowserReview::SetBrowser(HWND viewer, bool folder) {
    // Only a different window stops the review; naming the same browser again lets it run on.
    if (viewer != m_viewer)
        m_review.Stop();
    m_viewer = viewer;
    m_folder = folder;
    UpdateButtons();
}

LRESULT CBrowserReview::Ask(int folderRequest, int boxRequest) const {
    if (!m_viewer)
        return 0;
    // SendMessageW returns once the browser has answered, so Tick can put the picture right after
    // the step.
    return m_folder ? ::SendMessageW(m_viewer, QNIVIEW_FOLDER_REQUEST, folderRequest, 0)
                    : ::SendMessageW(m_viewer, QNIVIEW_BOX_REQUEST, boxRequest, 0);
}

int CBrowserReview::RowHeight() const {
    RECT button{};
    ::GetWindowRect(::GetDlgItem(m_host, m_button), &button);
    return m_viewer ? (button.bottom - button.top) + 6 : 0;
}

void CBrowserReview::PlaceRow(POINT at) {
    LONG x = at.x;
    for (int id : {m_button, m_speedButton}) {
        HWND button = ::GetDlgItem(m_host, id);
        RECT rect{};
        ::GetWindowRect(button, &rect);
        ::SetWindowPos(button, HWND_TOP, x, at.y, 0, 0,
                       SWP_NOSIZE | SWP_NOACTIVATE | (m_viewer ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        // A first button 80 wide at x 10 puts the second at 94.
        x += rect.right - rect.left + 4;
    }
}

void CBrowserReview::UpdateButtons() {
    // Ask gives 0 without a browser, so both buttons are disabled then too.
    const bool items = Ask(QNIVIEW_FOLDER_COUNT, QNIVIEW_BOX_COUNT) > 0;
    ::EnableWindow(::GetDlgItem(m_host, m_button), items);
    ::EnableWindow(::GetDlgItem(m_host, m_speedButton), items);
}

void CBrowserReview::Toggle(int seconds, const std::function<bool()>& put) {
    if (m_review.IsRunning()) {
        m_review.Stop();
        return;
    }
    if (!m_viewer)
        return;
    m_review.Begin(seconds);
    if (!put())
        m_review.Stop();
}

void CBrowserReview::Tick(int seconds, const std::function<bool()>& put) {
    if (!m_review.TakeTick())
        return;
    m_stepping = true;
    const bool stepped = Ask(QNIVIEW_FOLDER_NEXT, QNIVIEW_BOX_NEXT) != 0;
    m_stepping = false;
    if (stepped && put())
        m_review.Continue(seconds);
    else
        m_review.Stop();
}

bool CBrowserReview::OnCommand(WPARAM wParam, int seconds, const std::function<bool()>& put,
                               const std::function<void(int)>& setSeconds) {
    const int id = LOWORD(wParam);
    if (id == m_button && HIWORD(wParam) == BN_KILLFOCUS) {
        m_review.Stop();
        return true;
    }
    if (HIWORD(wParam) != BN_CLICKED)
        return false;
    if (id == m_button) {
        Toggle(seconds, put);
        return true;
    }
    if (id == m_speedButton) {
        if (const int chosen = ChooseReviewSpeed(m_host, ::GetDlgItem(m_host, m_speedButton), seconds))
            setSeconds(chosen);
        return true;
    }
    return false;
}
