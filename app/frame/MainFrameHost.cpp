/*
 * Passes the pane and command interfaces on to the main frame, so that subsystems can use the
 * frame through the registered host pointers without knowing its class. It keeps no state beyond
 * the frame reference, and what callers read or set lives in the frame or its bars. Calls through
 * the pointers work from Register until Unregister clears them.
 */
#include "app/frame/MainFrameHost.h"

#include "app/frame/FrameHold.h"
#include "app/frame/MainFrame.h"
#include "services/commands/DialogRegistry.h"

void CMainFrameHost::Register() {
    SetPaneHost(this);
    SetCommandHost(this);
    CDialogRegistry::Instance().SetModalHold(&RaiseFrameHold);
}

void CMainFrameHost::Unregister() {
    // Each pointer is cleared only while it still names this object, so a host registered later by
    // someone else stays in place.
    if (GetPaneHost() == this)
        SetPaneHost(nullptr);
    if (GetCommandHost() == this)
        SetCommandHost(nullptr);
}

HWND CMainFrameHost::GetFrameWindow() const { return m_frame.GetSafeHwnd(); }

int CMainFrameHost::GetMode() const { return m_frame.GetMode(); }

BOOL CMainFrameHost::SetMode(int mode) { return m_frame.SetMode(mode); }

void CMainFrameHost::SwitchWorkMode(int mode) { m_frame.SwitchWorkMode(mode); }

UINT CMainFrameHost::GetSettingScreen(int mode) const {
    // Modes other than front and back have no setting screen here: reading gives 0, and
    // SetSettingScreen drops the value.
    return mode == kModeFront ? m_frame.m_nFrontScreen : mode == kModeBack ? m_frame.m_nBackScreen : 0;
}

void CMainFrameHost::SetSettingScreen(int mode, UINT screen) {
    if (mode == kModeFront)
        m_frame.m_nFrontScreen = screen;
    else if (mode == kModeBack)
        m_frame.m_nBackScreen = screen;
}

CScreenManager& CMainFrameHost::GetScreenManager() { return m_frame.GetScreenManager(); }

CUserSettings* CMainFrameHost::GetUserSettings() const { return m_frame.GetUserSettings(); }

int CMainFrameHost::SelectMainKeySet(int set) { return m_frame.SelectMainKeySet(set); }

void CMainFrameHost::UpdateTitle() { m_frame.UpdateTitle(); }

bool CMainFrameHost::AddressBookChanged() const { return m_frame.AddressBookChanged(); }

BOOL CMainFrameHost::OpenFileList(std::span<const std::u16string> paths) { return m_frame.OpenFileList(paths); }

CW2CmdStatus& CMainFrameHost::GetCmdStatus() { return m_frame.GetCmdStatus(); }

void CMainFrameHost::SetCurrentFrame(const CurrentFrameKind& frame) { m_frame.GetBars().SetCurrentFrame(frame); }

CQxStatusBar* CMainFrameHost::GetStatusBar() {
    CQxStatusBar& bar = m_frame.GetBars().GetStatusBar();
    // The bar object can exist without a window, so callers must expect null.
    return ::IsWindow(bar.GetSafeHwnd()) ? &bar : nullptr;
}

// Returns only after the frame has handled the command, whereas PostCommand queues it and returns
// at once.
void CMainFrameHost::SendCommand(UINT id) { m_frame.SendMessage(WM_COMMAND, id, 0); }

void CMainFrameHost::PostCommand(UINT id) { m_frame.PostMessage(WM_COMMAND, id, 0); }
