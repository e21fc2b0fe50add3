#pragma once
// CThumbnailReview: the auto review of a sample page's thumbnail grid, one
// thumbnail after another at the page's speed, driven by a timer of the
// page. The first second after the page is made the review button does
// nothing (a click meant for the tab does not start a review). The page
// shows each thumbnail itself; this keeps the timer, the button's caption
// and where the review goes next.
#include <windows.h>

#include "card/message/samples/core/SampleReview.h"

class CQNImageList;

class CThumbnailReview {
public:
    static constexpr UINT kStartupDelay = 1000;

    CThumbnailReview(int button, UINT_PTR timer) : m_button(button), m_timer(timer) {}

    // The page is made: the startup second begins, unless the page has none.
    void Attach(HWND page, bool startupSecond = true);
    // The review button: a running review stops; otherwise one starts on
    // the current thumbnail (true: the page shows it now).
    bool Toggle(CQNImageList* grid, int seconds);
    void Stop();
    // A review the page steps itself (a picture browser's list): it runs
    // from now, the first step in seconds.
    void Begin(int seconds);
    // The timer of a review begun so: false when none runs (the timer is
    // killed either way).
    bool TakeTick();
    // The page's timer: the next thumbnail made current and brought into
    // view, its index returned; 0 when the review ended or this was the
    // startup tick.
    int Tick(CQNImageList* grid);
    // After a thumbnail was shown: the next one in seconds.
    void Continue(int seconds);
    bool IsRunning() const { return m_running; }
    UINT_PTR Timer() const { return m_timer; }

private:
    const int m_button;
    const UINT_PTR m_timer;
    HWND m_page = nullptr;
    SampleReview m_review;
    bool m_running = false;
    bool m_startupPending = true;
};

// Whether msg is a press of the left button (with doubleClicks also its
// double click) on the grid's thumbnail that is already current: that
// chooses it, while a press on another only makes that one current. The
// grid then has the focus.
bool PressesCurrentThumbnail(const MSG* msg, CQNImageList* grid, bool doubleClicks);

// Whether msg is a click on a thumbnail of the grid: the release of a left
// button pressed in the grid (which made the thumbnail under it current),
// over that current thumbnail. Each click chooses the thumbnail it lands
// on, the current one or another. When true the grid has already taken the
// release (its capture is let go), so the caller chooses at once and keeps
// msg from the grid.
bool ClicksThumbnail(const MSG* msg, CQNImageList* grid);
