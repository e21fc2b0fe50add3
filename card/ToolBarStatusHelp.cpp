#include "card/ToolBarStatusHelp.h"

#include <commctrl.h>

void CToolBarStatusHelp::Attach(HWND owner, std::vector<HWND> bars, StatusSink sink) {
    m_owner = owner;
    m_bars = std::move(bars);
    m_sink = std::move(sink);
}

UINT CToolBarStatusHelp::CommandAt(HWND bar, POINT client) {
    const LRESULT index = ::SendMessageW(bar, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&client));
    if (index < 0)
        return 0;
    TBBUTTON button{};
    if (!::SendMessageW(bar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)) ||
        (button.fsStyle & BTNS_SEP))
        return 0;
    return static_cast<UINT>(button.idCommand);
}

UINT CToolBarStatusHelp::HitAt(HWND window, POINT screen) const {
    for (HWND bar : m_bars) {
        if (!bar || (window != bar && !::IsChild(bar, window)))
            continue;
        POINT client = screen;
        ::ScreenToClient(bar, &client);
        RECT area{};
        ::GetClientRect(bar, &area);
        return ::PtInRect(&area, client) ? CommandAt(bar, client) : 0;
    }
    return 0;
}

void CToolBarStatusHelp::StartTimer(UINT_PTR id, UINT ms) {
    StopTimer(kWaitTimer);
    StopTimer(kCheckTimer);
    if (m_owner)
        ::SetTimer(m_owner, id, ms, nullptr);
}

void CToolBarStatusHelp::StopTimer(UINT_PTR id) {
    if (m_owner)
        ::KillTimer(m_owner, id);
}

void CToolBarStatusHelp::Show(UINT id) {
    m_shown = id;
    if (m_sink)
        m_sink(id);
    StartTimer(kCheckTimer, kCheckMs);
}

void CToolBarStatusHelp::Clear() {
    if (!m_shown) {
        StopTimer(kWaitTimer);
        return;
    }
    m_shown = 0;
    if (m_sink)
        m_sink(0);
}

void CToolBarStatusHelp::Filter(const MSG& msg) {
    const UINT m = msg.message;
    const bool clientMouse = m >= WM_MOUSEFIRST && m <= WM_MOUSELAST;
    const bool frameMouse = m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK;
    if ((!clientMouse && !frameMouse) || !m_owner || (msg.hwnd != m_owner && !::IsChild(m_owner, msg.hwnd)))
        return;
    POINT screen{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
    if (clientMouse)
        ::ClientToScreen(msg.hwnd, &screen);
    const UINT hit = HitAt(msg.hwnd, screen);
    const bool leftDown = m == WM_LBUTTONDOWN || (m != WM_LBUTTONUP && ::GetKeyState(VK_LBUTTON) < 0);
    if (m == WM_LBUTTONUP) {
        Clear();
        StartTimer(kCheckTimer, kCheckMs);
    } else if (hit) {
        if (leftDown || m_shown) {
            if (hit != m_shown)
                Show(hit);
        } else if (hit != m_hit) {
            StartTimer(kWaitTimer, kWaitMs);
        }
    } else if (!leftDown) {
        Clear();
        StopTimer(kCheckTimer);
    }
    m_hit = hit;
}

void CToolBarStatusHelp::OnTimer(UINT_PTR id) {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const HWND root = m_owner ? ::GetAncestor(m_owner, GA_ROOT) : nullptr;
    OnTimerAt(id, cursor, ::WindowFromPoint(cursor), root && ::GetForegroundWindow() == root,
              ::GetKeyState(VK_LBUTTON) < 0);
}

void CToolBarStatusHelp::OnTimerAt(UINT_PTR id, POINT screen, HWND under, bool active, bool leftDown) {
    if (id != kWaitTimer && id != kCheckTimer)
        return;
    if (leftDown)
        return;
    const bool inside = under && m_owner && (under == m_owner || ::IsChild(m_owner, under));
    const UINT hit = inside && active ? HitAt(under, screen) : 0;
    m_hit = hit;
    if (!hit) {
        Clear();
        StopTimer(kWaitTimer);
        StopTimer(kCheckTimer);
        return;
    }
    if (id == kWaitTimer && hit != m_shown)
        Show(hit);
}
