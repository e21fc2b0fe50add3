/*
 * Restores, limits and saves the size and place of a resizable dialog, and turns each size change
 * into an offset for its controls. Start settles the minimum size and applies the stored place;
 * after that HandleMessage feeds OnSize, which compares the window with m_last and passes the
 * difference to m_move. Until Start sets m_ready, size and minimum-size messages are ignored.
 * SavePlace writes the window rectangle back when the dialog is destroyed.
 */
#include "services/phrases/SentenceDialogSizing.h"

#include <algorithm>
#include <utility>

#include "services/phrases/SamplePhraseProfile.h"

namespace {

SIZE SentenceWindowSize(HWND dialog) {
    RECT window{};
    ::GetWindowRect(dialog, &window);
    return {window.right - window.left, window.bottom - window.top};
}

}  // namespace

// Works from the control's present rectangle, converted from screen to dialog coordinates, so
// successive offsets add up and no original layout needs to be kept.
void ShiftDialogControl(HWND dialog, HWND control, int dx, int dy, bool grow) {
    RECT r{};
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    if (grow)
        ::SetWindowPos(control, nullptr, 0, 0, r.right - r.left + dx, r.bottom - r.top + dy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        ::SetWindowPos(control, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CSentenceDialogSizing::CSentenceDialogSizing(WORD profile, int items, std::function<void(int, int)> move)
    : m_profile(profile), m_items(items), m_move(std::move(move)) {}

void CSentenceDialogSizing::Start(HWND dialog, int lowestButton) {
    const CSentenceDialogPlaceProfile profile(m_profile, m_items);
    RECT client{};
    ::GetClientRect(dialog, &client);
    RECT button{};
    ::GetWindowRect(::GetDlgItem(dialog, lowestButton), &button);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&button), 2);
    // Height missing for the grip below the button. With a 17 pixel scroll bar, a client bottom of
    // 200 and a button bottom of 190, the window grows by 7; zero or less means there is already
    // room.
    const int grow = ::GetSystemMetrics(SM_CYHSCROLL) + (button.bottom - client.bottom);
    SIZE size = SentenceWindowSize(dialog);
    if (grow >= 1) {
        size.cy += grow;
        ::SetWindowPos(dialog, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::GetClientRect(dialog, &client);
    }
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cy = ::GetSystemMetrics(SM_CYHSCROLL);
    m_grip = ::CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN,
                               client.right - cx, client.bottom - cy, cx, cy, dialog, nullptr, nullptr, nullptr);
    // Taken after the growth, so the user cannot shrink the window until the grip covers the
    // button.
    m_minimum = size;
    // Never smaller than now, never larger than the screen.
    HDC screen = ::GetDC(nullptr);
    RECT bounds{};
    ::GetClipBox(screen, &bounds);
    ::ReleaseDC(nullptr, screen);
    // The screen limit is applied last and wins over the minimum. A stored width of 0, the default
    // when nothing was saved, becomes the minimum width.
    const int width = std::min(std::max(static_cast<int>(profile.values[2]), static_cast<int>(m_minimum.cx)),
                               static_cast<int>(bounds.right - bounds.left));
    const int height = std::min(std::max(static_cast<int>(profile.values[3]), static_cast<int>(m_minimum.cy)),
                                static_cast<int>(bounds.bottom - bounds.top));
    ::SetWindowPos(dialog, nullptr, profile.values[0], profile.values[1], width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // The controls still stand where the template put them, so they move by the whole difference
    // from the minimum size.
    const int dx = width - m_minimum.cx;
    const int dy = height - m_minimum.cy;
    if (dx != 0 || dy != 0) {
        m_move(dx, dy);
        ShiftDialogControl(dialog, m_grip, dx, dy);
    }
    // Read back from the window, as Windows may have adjusted the requested size.
    m_last = SentenceWindowSize(dialog);
    // Set last: SetWindowPos sends WM_SIZE while Start is still running, and OnSize would
    // otherwise move the controls a second time.
    m_ready = true;
}

void CSentenceDialogSizing::OnSize(HWND dialog) {
    if (!m_ready)
        return;
    const SIZE now = SentenceWindowSize(dialog);
    const int dx = now.cx - m_last.cx;
    const int dy = now.cy - m_last.cy;
    // Updated before m_move runs, so the same difference is not applied twice.
    m_last = now;
    if (dx == 0 && dy == 0)
        return;
    m_move(dx, dy);
    ShiftDialogControl(dialog, m_grip, dx, dy);
    ::InvalidateRect(dialog, nullptr, TRUE);
}

bool CSentenceDialogSizing::OnMinMaxInfo(LPARAM lParam) const {
    if (!m_ready)
        return false;
    reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {m_minimum.cx, m_minimum.cy};
    return true;
}

void CSentenceDialogSizing::SavePlace(HWND dialog) const {
    RECT window{};
    ::GetWindowRect(dialog, &window);
    CSentenceDialogPlaceProfile profile(m_profile, m_items);
    profile.values[0] = window.left;
    profile.values[1] = window.top;
    profile.values[2] = window.right - window.left;
    profile.values[3] = window.bottom - window.top;
    profile.values[4] = 0;
    profile.Save();
}

bool CSentenceDialogSizing::HandleMessage(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE:
        // A minimised window has a tiny rectangle, which would drag the controls far out of place.
        if (wParam != SIZE_MINIMIZED)
            OnSize(dialog);
        // False lets the dialog's own procedure handle the message as well.
        return false;
    case WM_GETMINMAXINFO:
        return OnMinMaxInfo(lParam);
    // The window still exists during WM_DESTROY, so its rectangle can be read.
    case WM_DESTROY:
        SavePlace(dialog);
        return false;
    default:
        return false;
    }
}
