#pragma once
// CMainFrame: the program's main window. Holds the window table, the menus
// of the card modes (108) and of the address-book mode (238), and switches
// between the three screen modes.
#include <windows.h>

#include "app/QxMDIFrame.h"
#include "app/ScreenManager.h"

class CPaneWnd;

enum ScreenMode : int { kModeFront = 0, kModeBack = 1, kModeAddressBook = 2, kModeNone = 3 };

constexpr UINT kCardMenuId = 108;
constexpr UINT kAddressMenuId = 238;
constexpr UINT kCmdFrontDesignMode = 32901;
constexpr UINT kCmdBackDesignMode = 32902;
constexpr UINT kCmdAddressBookMode = 32903;

class CMainFrame : public CQxMDIFrame {
public:
    CMainFrame();
    ~CMainFrame() override;

    // Creates the frame from resource 108; exitAfterMs > 0 closes it after that time.
    BOOL CreateMain(UINT exitAfterMs);

    int GetMode() const { return m_nMode; }
    // Switches to mode 0, 1 or 2; the common work of the three mode commands.
    BOOL SetMode(int mode);
    // Switches when the mode differs; the start-up's entry.
    void SwitchWorkMode(int mode);
    // Puts menu 108 or 238 on the menu bar; other ids do nothing.
    void SetMenuBar(UINT menuId);
    UINT GetMenuBarId() const { return m_nMenuBarId; }

    CScreenManager& GetScreenManager() { return m_screen; }
    // The pane of that id, created on first use; null on failure.
    CPaneWnd* EnsurePane(int id);
    void RecalcLayout(BOOL notify = TRUE) override;

    // Mode settings of the frame.
    UINT m_nFrontScreen = 32792;
    UINT m_nBackScreen = 32793;
    UINT m_nAddressCardChoice = 32908;
    int m_nRequestedStartMode = kModeNone;

protected:
    FW_DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnTimer(UINT_PTR id);
    void OnFrontDesignMode();
    void OnBackDesignMode();
    void OnAddressBookMode();
    void OnExit();
    LRESULT OnFirstMode(WPARAM, LPARAM);

    bool ReadPlacement(WINDOWPLACEMENT& out) const override;
    void WritePlacement(const WINDOWPLACEMENT& placement) override;
    // The mode stored by the last run, kModeFront when none.
    virtual int ReadStoredMode() const;
    virtual void StoreMode(int mode);

private:
    // Setting-screen command of a card mode to its pane id; -1: the card alone.
    static int SettingScreenPane(int mode, UINT screen);
    void ArrangeModePanes();
    void CheckModeItems();

    CScreenManager m_screen;
    int m_nMode = kModeNone;
    UINT m_nMenuBarId = kCardMenuId;
    HMENU m_hMenuCard = nullptr;
    HMENU m_hMenuAddress = nullptr;
    UINT m_nExitAfterMs = 0;
};

// The running main frame, or null.
CMainFrame* GetMainFrame();
