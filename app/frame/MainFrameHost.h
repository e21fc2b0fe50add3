#pragma once
// CMainFrameHost: the main frame as the host of the subsystems' panes and
// commands. The frame owns one and registers it while its window exists.
#include "services/commands/CommandHost.h"
#include "services/panes/PaneHost.h"

class CMainFrame;

class CMainFrameHost final : public IPaneHost, public ICommandHost {
public:
    explicit CMainFrameHost(CMainFrame& frame) : m_frame(frame) {}
    CMainFrameHost(const CMainFrameHost&) = delete;
    CMainFrameHost& operator=(const CMainFrameHost&) = delete;
    // Registers this host, or takes it back if it is the registered one.
    void Register();
    void Unregister();

    HWND GetFrameWindow() const override;
    int GetMode() const override;
    BOOL SetMode(int mode) override;
    void SwitchWorkMode(int mode) override;
    UINT GetSettingScreen(int mode) const override;
    void SetSettingScreen(int mode, UINT screen) override;
    CScreenManager& GetScreenManager() override;
    CUserSettings* GetUserSettings() const override;
    int SelectMainKeySet(int set) override;
    void UpdateTitle() override;
    bool AddressBookChanged() const override;
    BOOL OpenFileList(std::span<const std::u16string> paths) override;

    CW2CmdStatus& GetCmdStatus() override;
    void SetCurrentFrame(const CurrentFrameKind& frame) override;
    CQxStatusBar* GetStatusBar() override;
    void SendCommand(UINT id) override;
    void PostCommand(UINT id) override;

private:
    CMainFrame& m_frame;
};
