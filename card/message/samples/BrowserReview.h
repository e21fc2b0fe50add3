#pragma once
// CBrowserReview: the auto review of a picture browser page (a folder or
// the photo boxes) run from the window that hosts the page: 自動確認 and
// 速度 stand in a row under the page, the host's timer steps the browser to
// its next file, and the host puts each picture into the card. The page
// would report the stepped file as chosen; while IsStepping the host leaves
// that report alone, as the review puts the picture in itself.
#include <windows.h>

#include <functional>

#include "card/message/samples/ThumbnailReview.h"

class CBrowserReview {
public:
    CBrowserReview(int button, int speedButton, UINT_PTR timer)
        : m_review(button, timer), m_button(button), m_speedButton(speedButton) {}

    // The host window holding both buttons and the timer.
    void Attach(HWND host);
    // The browser shown (null: none) and whether it is a folder window;
    // another browser ends a running review.
    void SetBrowser(HWND viewer, bool folder);
    // How much height the row under the page takes.
    int RowHeight() const;
    // The row placed at its left and top, shown with a browser.
    void PlaceRow(POINT at);
    // Both buttons enabled while the browser lists anything.
    void UpdateButtons();
    bool IsRunning() const { return m_review.IsRunning(); }
    bool IsStepping() const { return m_stepping; }
    UINT_PTR Timer() const { return m_review.Timer(); }
    void Stop() { m_review.Stop(); }
    // 自動確認: a running review stops; otherwise one starts and put (the
    // host's putting of the selected picture) takes the current one; a
    // false answer ends it.
    void Toggle(int seconds, const std::function<bool()>& put);
    // The host's timer: the browser's next file is selected and put; the
    // review ends after the last or when put says no.
    void Tick(int seconds, const std::function<bool()>& put);
    // The host's commands: the button losing the focus stops the review,
    // 速度 chooses the seconds (kept by setSeconds). True when taken.
    bool OnCommand(WPARAM wParam, int seconds, const std::function<bool()>& put,
                   const std::function<void(int)>& setSeconds);

private:
    LRESULT Ask(int folderRequest, int boxRequest) const;

    CThumbnailReview m_review;
    const int m_button, m_speedButton;
    HWND m_host = nullptr;
    HWND m_viewer = nullptr;
    bool m_folder = false;
    bool m_stepping = false;
};
