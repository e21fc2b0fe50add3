/*
 * Creates three tool bars side by side and places them, with a text between the second and third,
 * whenever the strip changes size. The placing is split in two: Layout is pure arithmetic on the
 * size, and LayOut applies its result to the windows. Button clicks go to the main frame, and so
 * do the prompts, which the status help picks out of the messages and timers passed to it. The
 * strip can be sized before its bars exist, so the layout checks for them.
 */
#include "card/CardStrip.h"

#include <commctrl.h>

#include <algorithm>

#include "services/panes/PaneHost.h"
#include "services/panes/ScreenMode.h"

FW_BEGIN_MESSAGE_MAP(CCardStrip, CW2Dialog)
    FW_ON_WM_SIZE()
    FW_ON_WM_TIMER()
FW_END_MESSAGE_MAP()

namespace {
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_WRAPABLE | TBSTYLE_TOOLTIPS |
                            CCS_NODIVIDER | CCS_NORESIZE | CCS_TOP;
constexpr int kBarHeight = 22;
constexpr int kTextLeft = 192, kTextMinRight = 252;
}  // namespace

// In a wide strip of 400 by 30, y is 4 and the third bar runs from 329 to 398; the text starts at
// 192 and is 137 wide. In the narrow form that bar runs from 375 to 398, so its right edge stays 2
// pixels inside the strip.
CCardStrip::Placement CCardStrip::Layout(int width, int height, bool wide, bool printPanel) {
    Placement placed{};
    const int y = (height - kBarHeight) / 2;
    placed.bars[0] = {2, y, 2 + 59, y + kBarHeight};
    placed.bars[1] = {61, y, 61 + 131, y + kBarHeight};
    // The third bar stops at 192, where the second ends: at width 200 in the narrow form it stands
    // at 192, not 175, and is cut off by the strip instead of covering its neighbour.
    const int x = std::max(wide ? width - 71 : width - 25, kTextLeft);
    placed.bars[2] = {x, y, x + (wide ? 69 : 23), y + kBarHeight};
    // Below 252 the text would have less than 60 pixels, so it is dropped.
    placed.textShown = x >= kTextMinRight && !printPanel;
    placed.textLeft = kTextLeft;
    placed.textWidth = x - kTextLeft;
    return placed;
}

BOOL CCardStrip::OnInitDialog() {
    CW2Dialog::OnInitDialog();
    const IPaneHost* host = GetPaneHost();
    int left = 0;
    // Widths for creation only; LayOut gives the bars their final places.
    const int widths[3] = {59, 131, 161};
    for (int n = 0; n < 3; ++n) {
        m_bars[n] = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", kBarStyle, left, 0, widths[n], kBarHeight, m_hWnd,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFirstBarId + n)),
                                      ::GetModuleHandleW(nullptr), nullptr);
        // The bars after a failed one stay null, which the loops and GetBar's callers have to
        // expect.
        if (!m_bars[n])
            break;
        // Their buttons are the main frame's commands.
        if (host)
            ::SendMessageW(m_bars[n], TB_SETPARENT, reinterpret_cast<WPARAM>(host->GetFrameWindow()), 0);
        left += widths[n];
    }
    // The host is looked up at each call, not captured, as it may be gone by then. Id 0 means that
    // no button is pointed at and brings back the idle text.
    m_statusHelp.Attach(m_hWnd, {m_bars[0], m_bars[1], m_bars[2]}, [](UINT id) {
        const IPaneHost* main = GetPaneHost();
        const HWND frame = main ? main->GetFrameWindow() : nullptr;
        if (!frame)
            return;
        if (id)
            ::SendMessageW(frame, WM_SETMESSAGESTRING, id, 0);
        else
            ::SendMessageW(frame, WM_POPMESSAGESTRING, FW_IDS_IDLEMESSAGE, 0);
    });
    return TRUE;
}

BOOL CCardStrip::PreTranslateMessage(MSG* msg) {
    // The help sees each message before the dialog can consume it.
    m_statusHelp.Filter(*msg);
    return CW2Dialog::PreTranslateMessage(msg);
}

void CCardStrip::OnTimer(UINT_PTR id) {
    if (id == CToolBarStatusHelp::kWaitTimer || id == CToolBarStatusHelp::kCheckTimer)
        m_statusHelp.OnTimer(id);
    else
        Default();
}

void CCardStrip::OnSize(UINT type, int cx, int cy) {
    CW2Dialog::OnSize(type, cx, cy);
    LayOut();
}

void CCardStrip::LayOut() {
    RECT client{};
    if (!m_hWnd || !::GetClientRect(m_hWnd, &client))
        return;
    const int cx = client.right, cy = client.bottom;
    // The bars are null until OnInitDialog has made them, and a size message may come sooner.
    if (cx == 0 || cy == 0 || !m_bars[1])
        return;
    const IPaneHost* host = GetPaneHost();
    const Placement placed = Layout(cx, cy, host && host->GetMode() == kModeBack, false);
    for (int n = 0; n < 3; ++n)
        if (m_bars[n])
            ::SetWindowPos(m_bars[n], nullptr, placed.bars[n].left, placed.bars[n].top,
                           placed.bars[n].right - placed.bars[n].left, kBarHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    HWND text = ::GetDlgItem(m_hWnd, kTextId);
    if (!text)
        return;
    if (!placed.textShown) {
        ::ShowWindow(text, SW_HIDE);
        return;
    }
    RECT r{};
    ::GetWindowRect(text, &r);
    // The rectangle is in screen coordinates, but only its height is used, so it needs no
    // conversion.
    const int height = r.bottom - r.top;
    ::SetWindowPos(text, nullptr, placed.textLeft, (cy - height) / 2, placed.textWidth, height,
                   SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE);
}
