/*
 * Divides a view between a scroll host on top and a keyboard strip at its foot. Create makes both
 * windows and SetContent names the window to scroll. LayOut then places host and strip, runs the
 * fit callback and lays out the scroller, in that order; it runs again on a new strip height and
 * when the content reports a new size to the host.
 */
#include "address/card/KeyboardSplit.h"

#include <algorithm>

#include "address/card/CardEntryHost.h"

namespace {

constexpr int kStripLines[] = {7147, 7148};

// The strip's separator lines run its whole width.
INT_PTR CALLBACK KeyboardStripProc(HWND strip, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_SIZE)
        return FALSE;
    for (int id : kStripLines) {
        HWND line = ::GetDlgItem(strip, id);
        RECT at{};
        ::GetWindowRect(line, &at);
        ::MapWindowPoints(nullptr, strip, reinterpret_cast<POINT*>(&at), 2);
        ::SetWindowPos(line, nullptr, 0, at.top, LOWORD(lParam), at.bottom - at.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

}  // namespace

LRESULT CCardScrollHost::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_VSCROLL:
    case WM_HSCROLL:
        m_split.Scroller().Scroll(msg == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
        return 0;
    case CCardEntryHost::kMsgContentSized:
        m_split.LayOut();
        return 0;
    case CCardEntryHost::kMsgShowControl:
        m_split.Scroller().BringIntoView(reinterpret_cast<HWND>(lParam));
        return 0;
    default:
        return CFwWnd::WindowProc(msg, wParam, lParam);
    }
}

bool CKeyboardSplit::Create(CFwWnd& view)
{
    m_view = view.m_hWnd;
    // A window class takes a system colour as its index plus one in place of a brush handle.
    const char* cls = FwMakeWindowClass(CS_DBLCLKS, ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)),
                                        reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    // WS_EX_CONTROLPARENT lets Tab navigation of the surrounding dialog reach the controls inside
    // the host.
    if (!m_host.CreateEx(WS_EX_CONTROLPARENT, cls, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, m_view,
                         nullptr))
        return false;
    m_strip = ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kStripTemplate), m_view,
                                   &KeyboardStripProc, 0);
    return m_strip != nullptr;
}

void CKeyboardSplit::SetContent(HWND content, std::function<void()> fit)
{
    m_fit = std::move(fit);
    m_scroller.Attach(m_host.m_hWnd, content);
}

void CKeyboardSplit::SetKeyboardStripHeight(int height)
{
    m_stripHeight = std::max(height, 0);
    LayOut();
}

void CKeyboardSplit::LayOut()
{
    // A strip height set before Create stays in m_stripHeight and takes effect at the first layout
    // after it.
    if (!m_view || !m_host.m_hWnd || !m_strip)
        return;
    // With a view 600 high and a scroll bar 17 high the strip gets at most 549, leaving 51 pixels
    // to the content. In a view 40 high the limit falls to 0 and the strip is hidden.
    RECT view{};
    ::GetClientRect(m_view, &view);
    // The strip never takes the whole pane: the content keeps a scrollable room.
    const int strip =
        std::min<int>(m_stripHeight, std::max<int>(view.bottom - ::GetSystemMetrics(SM_CYHSCROLL) * 3, 0));
    ::SetWindowPos(m_host.m_hWnd, nullptr, 0, 0, view.right, view.bottom - strip, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(m_strip, nullptr, 0, view.bottom - strip, view.right, strip,
                   SWP_NOZORDER | SWP_NOACTIVATE | (strip > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (m_fit)
        m_fit();
    m_scroller.LayOut();
}
