#pragma once
// IPaneHost: what the subsystems' panes and commands need of the window that
// holds them: its window, the work mode and setting screens, the pane table,
// the user settings, the key set and the caption. The main frame implements
// it and registers itself while its window exists, so that no pane reaches up
// into the frame.
#include <windows.h>

#include <span>
#include <string>

class CScreenManager;
class CUserSettings;

class IPaneHost {
public:
    virtual ~IPaneHost() = default;
    // The main window: owner of the panes' dialogs and message boxes.
    virtual HWND GetFrameWindow() const = 0;
    virtual int GetMode() const = 0;
    virtual BOOL SetMode(int mode) = 0;
    virtual void SwitchWorkMode(int mode) = 0;
    // The setting screen (its command id) that the front or back mode shows;
    // 0 for the other modes.
    virtual UINT GetSettingScreen(int mode) const = 0;
    virtual void SetSettingScreen(int mode, UINT screen) = 0;
    virtual CScreenManager& GetScreenManager() = 0;
    virtual CUserSettings* GetUserSettings() const = 0;
    // Selects the key assignments of a pane; returns the set selected before.
    virtual int SelectMainKeySet(int set) = 0;
    virtual void UpdateTitle() = 0;
    virtual bool AddressBookChanged() const = 0;
    // Opens dropped or chosen files as the frame's own open does.
    virtual BOOL OpenFileList(std::span<const std::u16string> paths) = 0;
};

// The registered host; null while there is no main window.
IPaneHost* GetPaneHost();
void SetPaneHost(IPaneHost* host);
// The setting screen the current mode shows; 0 without a host.
UINT GetCurrentSettingScreen();
