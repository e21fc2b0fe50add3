/*
 * Plays a strip of square frames in a window it subclasses. Attach routes the window's messages to
 * WindowProc, SetFile loads the strip and works out the frames, and Start sets the timer. Each
 * tick moves m_current on and invalidates the window, and the WM_PAINT that follows draws that
 * frame through Paint. Start has an effect only once a window is attached and a strip of two or
 * more frames is loaded.
 */
#include "services/panes/AnimatedPicture.h"

#include <commctrl.h>

namespace {
// Together with WindowProc this identifies the subclass, so attaching and removing must use the
// same value.
constexpr UINT_PTR kSubclassId = 0x414E;
constexpr UINT_PTR kFrameTimer = 1;
}  // namespace

// Detaching comes first: the window holds a pointer to this object and must not call into it once
// it is gone.
CAnimatedPicture::~CAnimatedPicture() {
    Detach();
    if (m_frames)
        ::DeleteObject(m_frames);
}

// One window at a time: an earlier one is released first, and stays released if the new one cannot
// be subclassed.
bool CAnimatedPicture::Attach(HWND window) {
    Detach();
    if (!window || !::SetWindowSubclass(window, &WindowProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
        return false;
    m_window = window;
    return true;
}

void CAnimatedPicture::Detach() {
    if (!m_window)
        return;
    ::KillTimer(m_window, kFrameTimer);
    ::RemoveWindowSubclass(m_window, &WindowProc, kSubclassId);
    m_window = nullptr;
}

bool CAnimatedPicture::SetFile(const std::wstring& path) {
    if (m_frames)
        ::DeleteObject(m_frames);
    // The old strip is dropped before loading, so a failed load leaves no frames and the window is
    // repainted as plain background.
    m_frames = nullptr;
    m_side = m_count = m_current = 0;
    HBITMAP strip = path.empty() ? nullptr
                                 : static_cast<HBITMAP>(::LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                                                     LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    BITMAP info{};
    if (!strip || !::GetObjectW(strip, sizeof info, &info) || info.bmHeight <= 0 || info.bmWidth < info.bmHeight) {
        if (strip)
            ::DeleteObject(strip);
        if (m_window)
            ::InvalidateRect(m_window, nullptr, TRUE);
        return false;
    }
    m_frames = strip;
    m_side = info.bmHeight;
    // A strip of 96 by 32 gives 3 frames; at 100 by 32 it is still 3, and the last 4 columns are
    // not shown.
    m_count = info.bmWidth / info.bmHeight;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, m_frames);
    m_clear = ::GetPixel(dc, 0, 0);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    if (m_window) {
        ::SetWindowPos(m_window, nullptr, 0, 0, m_side, m_side, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::InvalidateRect(m_window, nullptr, TRUE);
    }
    return true;
}

void CAnimatedPicture::Start() {
    if (m_window && m_count > 1)
        ::SetTimer(m_window, kFrameTimer, kFrameDelay, nullptr);
}

void CAnimatedPicture::Paint(HDC dc) const {
    RECT client{};
    ::GetClientRect(m_window, &client);
    HWND parent = ::GetParent(m_window);
    // The parent is asked for its brush as an ordinary static would ask, so the see-through parts
    // match the dialog. Without an answer the button face colour is used.
    HBRUSH back = parent ? reinterpret_cast<HBRUSH>(::SendMessageW(parent, WM_CTLCOLORSTATIC,
                                                                    reinterpret_cast<WPARAM>(dc),
                                                                    reinterpret_cast<LPARAM>(m_window)))
                         : nullptr;
    ::FillRect(dc, &client, back ? back : ::GetSysColorBrush(COLOR_BTNFACE));
    if (!m_frames || m_count == 0)
        return;
    HDC source = ::CreateCompatibleDC(dc);
    // Frame 2 of a strip 32 high is copied from x = 64. The former bitmap is put back afterwards
    // so that m_frames is free for the next paint or for deletion.
    HGDIOBJ old = ::SelectObject(source, m_frames);
    ::TransparentBlt(dc, 0, 0, m_side, m_side, source, m_current * m_side, 0, m_side, m_side, m_clear);
    ::SelectObject(source, old);
    ::DeleteDC(source);
}

LRESULT CALLBACK CAnimatedPicture::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                              DWORD_PTR data) {
    auto* self = reinterpret_cast<CAnimatedPicture*>(data);
    switch (message) {
    // Reported as erased because Paint fills the whole client area itself; a separate erase before
    // each frame would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = ::BeginPaint(window, &paint);
        self->Paint(dc);
        ::EndPaint(window, &paint);
        return 0;
    }
    case WM_TIMER:
        // Timers with another id belong to the window's own procedure and are passed on.
        if (wParam != kFrameTimer)
            break;
        // With 3 frames, 2 is followed by 0. The test guards the division: the timer keeps running
        // if SetFile fails after Start and leaves the count at 0.
        if (self->m_count > 0)
            self->m_current = (self->m_current + 1) % self->m_count;
        ::InvalidateRect(window, nullptr, FALSE);
        return 0;
    // The last point at which the timer and subclass can be removed from this window. m_window
    // becomes null, so the destructor does not touch a dead handle, and the message still goes on
    // to the window's own procedure.
    case WM_NCDESTROY: self->Detach(); break;
    default: break;
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}
