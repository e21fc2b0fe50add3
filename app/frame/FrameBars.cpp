#include "app/frame/FrameBars.h"

#include <commctrl.h>

#include <string>

#include "app/frame/FrameStatusBar.h"
#include "services/settings/UserSettings.h"
#include "commands/CommandIds.h"
#include "framework/FwDockBar.h"
#include "framework/FwFrameWnd.h"

namespace {

constexpr DWORD kCommandBarWindowStyle = 0x54000000;
constexpr DWORD kCommandBarStyle = 10296;  // top, bottom border, tool tips, fly-by help
constexpr DWORD kStatusBarStyle = 0x50008200;

std::string SideName(int kind) { return "CommandBarPos" + std::to_string(kind); }

}  // namespace

DWORD CFrameBars::ReadSide(CUserSettings* settings, int kind) {
    int side = CBRS_ALIGN_TOP;
    if (settings)
        settings->Store().GetInt(kStateKey, SideName(kind).c_str(), &side, CBRS_ALIGN_TOP);
    // Anything but one side is damage: the bar goes back to the top.
    switch (static_cast<DWORD>(side)) {
    case CBRS_ALIGN_TOP:
    case CBRS_ALIGN_BOTTOM:
    case CBRS_ALIGN_LEFT:
    case CBRS_ALIGN_RIGHT: return static_cast<DWORD>(side);
    default: return CBRS_ALIGN_TOP;
    }
}

bool CFrameBars::Create(CFwFrameWnd& frame, CUserSettings* settings) {
    m_pFrame = &frame;
    if (!m_toolBars.Create(&frame, L"ＭＳ Ｐゴシック", 9))
        return false;
    frame.EnableDocking(CBRS_ALIGN_ANY);
    for (int kind = 0; kind < kCommandBarCount; ++kind) {
        auto* bar = static_cast<CPtaCommandBar*>(
            m_toolBars.AddToolBar(kFirstCommandBarId + static_cast<UINT>(kind), FW_RUNTIME_CLASS(CPtaCommandBar)));
        if (!bar)
            return false;
        bar->SetKind(kind);
        bar->SetSettings(settings);
        // Every bar docks now, in its place among the others; its buttons
        // (pictures loaded for each) come when its mode is first shown.
        if (!bar->Create(kCommandBarWindowStyle & ~WS_VISIBLE, kCommandBarStyle))
            return false;
        bar->EnableDocking(CBRS_ALIGN_ANY);
        frame.DockControlBar(bar, DockBarOf(ReadSide(settings, kind)));
        m_commandBars[static_cast<size_t>(kind)] = bar;
    }
    if (!m_statusBar.Create(&frame, kStatusBarStyle, kStatusBarId))
        return false;
    SetUpFrameStatusBar(m_statusBar);
    return true;
}

CPtaCommandBar* CFrameBars::GetCommandBar(int kind) const {
    return kind >= 0 && kind < kCommandBarCount ? m_commandBars[static_cast<size_t>(kind)] : nullptr;
}

bool CFrameBars::ShowModeBars(int mode, UINT settingScreen, bool editBar, bool mapMissing) {
    if (!m_pFrame)
        return true;
    m_nMode = mode;
    bool made = true;
    if (CPtaCommandBar* bar = GetCommandBar(mode); bar && bar->m_hWnd && !bar->IsSetUp())
        made = SetUpCommandBar(*bar);
    m_bMapMissing = mapMissing;
    const bool cardMode = mode == 0 || mode == 1;
    if (cardMode && editBar && !m_editBar.m_hWnd && !MakeEditBar())
        made = false;
    // The bars are shown and hidden first and laid out once: a layout per
    // bar moved every docked window five times on a switch.
    if (m_editBar.m_hWnd) {
        if (cardMode)
            ArrangeEditBar();
        m_pFrame->ShowControlBar(&m_editBar, cardMode && editBar, TRUE);
    }
    for (int kind = 0; kind < kCommandBarCount; ++kind) {
        CPtaCommandBar* bar = GetCommandBar(kind);
        if (!bar || !bar->m_hWnd)
            continue;
        m_pFrame->ShowControlBar(bar, kind == mode && bar->IsSetUp(), TRUE);
    }
    m_pFrame->RecalcLayout();
    if (CPtaCommandBar* bar = GetCommandBar(mode); bar && settingScreen)
        bar->CheckCommand(settingScreen, 1);
    return made;
}

bool CFrameBars::SetUpCommandBar(CPtaCommandBar& bar) {
    if (!bar.Setup())
        return false;
    bar.SetExitCommand(m_bExitUnfinished);
    return true;
}

bool CFrameBars::PrepareModeBar(int mode, bool& failed) {
    failed = false;
    CPtaCommandBar* bar = mode >= 0 && mode <= 2 ? GetCommandBar(mode) : nullptr;
    if (!m_pFrame || !bar || !bar->m_hWnd || bar->IsSetUp())
        return false;
    failed = !SetUpCommandBar(*bar);
    return !failed;
}

bool CFrameBars::PrepareEditBar(bool& failed) {
    failed = false;
    if (!m_pFrame || m_editBar.m_hWnd)
        return false;
    failed = !MakeEditBar();
    if (failed)
        return false;
    // Not made by now, it is not to show (the book, or the user turned it
    // off); ShowModeBars shows and arranges it when it is.
    m_pFrame->ShowControlBar(&m_editBar, FALSE, FALSE);
    return true;
}

bool CFrameBars::MakeEditBar() {
    if (!m_editBar.Create(m_pFrame))
        return false;
    // Among the bars it stands where it stood when made with them: before
    // the status bar, so that the frame lays it out in the same order.
    if (HWND status = m_statusBar.m_hWnd) {
        HWND before = ::GetWindow(status, GW_HWNDPREV);
        if (before != m_editBar.m_hWnd)
            ::SetWindowPos(m_editBar.m_hWnd, before ? before : HWND_TOP, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return true;
}

void CFrameBars::SavePositions(CUserSettings* settings) const {
    if (!settings)
        return;
    for (int kind = 0; kind < kCommandBarCount; ++kind) {
        const CPtaCommandBar* bar = GetCommandBar(kind);
        // A floating bar keeps the side it was last docked on.
        if (!bar || !bar->m_hWnd || bar->IsFloating())
            continue;
        const DWORD side = bar->GetBarStyle() & CBRS_ALIGN_ANY;
        if (side == CBRS_ALIGN_TOP || side == CBRS_ALIGN_BOTTOM || side == CBRS_ALIGN_LEFT || side == CBRS_ALIGN_RIGHT)
            settings->Store().SetInt(kStateKey, SideName(kind).c_str(), static_cast<int>(side));
    }
}

void CFrameBars::ShowStatusBar(bool show) {
    if (m_pFrame && m_statusBar.m_hWnd)
        m_pFrame->ShowControlBar(&m_statusBar, show ? TRUE : FALSE, FALSE);
}

void CFrameBars::SetExitCommand(bool unfinished) {
    m_bExitUnfinished = unfinished;
    for (CPtaCommandBar* bar : m_commandBars) {
        if (bar && bar->m_hWnd)
            bar->SetExitCommand(unfinished);
    }
}

bool CFrameBars::ShowKanaIndexBar(bool show) {

    if (!m_pFrame)
        return false;
    if (!m_kanaBar.m_hWnd) {
        if (!show)
            return true;
        if (!m_kanaBar.Create(*m_pFrame, kKanaIndexBarId, m_toolBars.GetFont()))
            return false;
    }
    m_pFrame->ShowControlBar(&m_kanaBar, show ? TRUE : FALSE, TRUE);
    return true;
}

bool CFrameBars::ShowToolBox(bool show, DWORD toolBoxSide) {
    if (!m_pFrame)
        return false;
    if (!m_toolBox.m_hWnd) {
        if (!show)
            return true;
        // The strip's greys follow the button colours (the control maps them).
        const TBADDBITMAP images{::GetModuleHandleA(nullptr), kToolBoxBitmap};
        constexpr DWORD kWindowStyle = 0x50000030;  // child, visible, fly-by help, tool tips
        constexpr DWORD kControlStyle = TBSTYLE_FLAT | TBSTYLE_TRANSPARENT;
        if (!m_toolBox.CreateFromResource(*m_pFrame, kWindowStyle | (toolBoxSide & CBRS_ALIGN_ANY), kControlStyle,
                                          kToolBoxId, kToolBoxResource, images, false))
            return false;
    }
    m_pFrame->ShowControlBar(&m_toolBox, show ? TRUE : FALSE, TRUE);
    return true;
}

DWORD CFrameBars::ToolBoxSide(DWORD stored) const {
    const DWORD side = m_toolBox.m_hWnd ? m_toolBox.DockedSide() : 0;
    return side ? (stored & ~CBRS_ALIGN_ANY) | side : stored;
}

void CFrameBars::SetCurrentFrame(const CurrentFrameKind& frame) {
    m_currentFrame = frame;
    if (m_editBar.m_hWnd && (m_nMode == 0 || m_nMode == 1))
        ArrangeEditBar();
}

void CFrameBars::ArrangeEditBar() {
    const CurrentFrameKind& frame = m_currentFrame;
    m_editBar.Arrange(m_nMode, ToolSetCode(m_nMode, frame.type, frame.embedded), m_bMapMissing, frame.noneSelected);
    m_editBar.UpdateFrameKindPicture(FrameKindPicture(frame.type, frame.embedded, frame.personal));
    // The picture frame's background toggle shows pressed while the frame lies under the background.
    if (CToolBox* insert = m_editBar.GetBox(CWrenToolBar::kInsert); insert && insert->m_hWnd)
        ::SendMessageW(insert->m_hWnd, TB_CHECKBUTTON, ID_背景より上へ_下へ, MAKELPARAM(frame.behindBackground, 0));
}
