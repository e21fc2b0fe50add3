/*
 * Measures the chosen children once against the window's client size, then works out their
 * rectangles from those first measurements at each resize, so clamping never adds up. Attach
 * subclasses the window with this object's address, and Proc calls Apply after WM_SIZE. The object
 * must therefore stay at one address while the window lives; whichever of the two ends first
 * undoes the link.
 */
#include "card/decoration/AnchoredLayout.h"

#include <commctrl.h>

#include <algorithm>

namespace {
constexpr UINT_PTR kSubclass = 0x414C;  // one layout per window
}

CAnchoredLayout::~CAnchoredLayout() {
    if (m_window && ::IsWindow(m_window))
        ::RemoveWindowSubclass(m_window, &Proc, kSubclass);
}

void CAnchoredLayout::Attach(HWND window, std::initializer_list<std::pair<int, unsigned>> anchors,
                             std::function<void()> after) {
    m_window = window;
    m_after = std::move(after);
    RECT client{};
    ::GetClientRect(window, &client);
    m_made = {client.right, client.bottom};
    m_children.clear();
    for (const auto& [id, anchor] : anchors) {
        HWND child = ::GetDlgItem(window, id);
        // An id the window lacks gets no entry, so Apply never looks for it.
        if (!child)
            continue;
        RECT placed{};
        ::GetWindowRect(child, &placed);
        ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&placed), 2);
        m_children.push_back({id, anchor, placed});
    }
    ::SetWindowSubclass(window, &Proc, kSubclass, reinterpret_cast<DWORD_PTR>(this));
}

void CAnchoredLayout::Apply() {
    RECT client{};
    ::GetClientRect(m_window, &client);
    const LONG dx = client.right - m_made.cx, dy = client.bottom - m_made.cy;
    for (const Child& c : m_children) {
        RECT r = c.placed;
        if (c.anchor & kMoveX)
            ::OffsetRect(&r, dx, 0);
        if (c.anchor & kMoveY)
            ::OffsetRect(&r, 0, dy);
        // With edges 10 and 110, dx 60 moves the right edge to 170; dx -150 would give -40, so the
        // clamp holds it at 11, one pixel wide.
        if (c.anchor & kGrowX)
            r.right = std::max(r.left + 1, r.right + dx);
        if (c.anchor & kGrowY)
            r.bottom = std::max(r.top + 1, r.bottom + dy);
        ::SetWindowPos(::GetDlgItem(m_window, c.id), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_after)
        m_after();
}

LRESULT CALLBACK CAnchoredLayout::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR self) {
    auto* layout = reinterpret_cast<CAnchoredLayout*>(self);
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(window, &Proc, kSubclass);
        // Cleared so that the destructor leaves the dead handle alone and the WM_SIZE branch below
        // stays off.
        layout->m_window = nullptr;
    }
    if (message == WM_GETMINMAXINFO && layout->m_least.cx > 0) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = {layout->m_least.cx, layout->m_least.cy};
        return 0;
    }
    const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
    // The window handles the message first. Minimising is passed over, as the children would be
    // squeezed into an empty client area.
    if (message == WM_SIZE && wParam != SIZE_MINIMIZED && layout->m_window)
        layout->Apply();
    return result;
}
