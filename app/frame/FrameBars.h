#pragma once
// The main frame's bars: the toolbar collection with the four command bars
// (one per kind: front design, back design, address book, list printing) and
// the status bar. The bars dock on any side of the frame or float; the side
// each command bar was last docked on is kept in the user settings.
#include <array>

#include "app/frame/CommandBar.h"
#include "app/frame/WrenToolBar.h"
#include "uilib/bars/QxStatusBar.h"
#include "uilib/bars/QxToolBars.h"

class CFwFrameWnd;
class CUserSettings;

class CFrameBars {
public:
    static constexpr UINT kFirstCommandBarId = 59472;
    static constexpr UINT kStatusBarId = 59393;
    static constexpr int kCommandBarCount = 4;

    // Makes the bars; false when one cannot be made.
    bool Create(CFwFrameWnd& frame, CUserSettings* settings);
    // Mode 0, 1 or 2: its command bar shows, the others hide; the bar of the
    // mode marks its setting screen's button (0: none). The edit bar shows in
    // the card modes while editBar is set, with its boxes for the mode.
    void ShowModeBars(int mode, UINT settingScreen, bool editBar, bool mapMissing);
    // The sides the command bars are docked on.
    void SavePositions(CUserSettings* settings) const;
    void ShowStatusBar(bool show);

    CPtaCommandBar* GetCommandBar(int kind) const;
    CQxStatusBar& GetStatusBar() { return m_statusBar; }
    CWrenToolBar& GetEditBar() { return m_editBar; }
    // The dock side (CBRS_ALIGN_*) a kind's bar keeps across starts.
    static DWORD ReadSide(CUserSettings* settings, int kind);

private:
    CFwFrameWnd* m_pFrame = nullptr;
    CQxToolBars m_toolBars;
    std::array<CPtaCommandBar*, kCommandBarCount> m_commandBars{};
    CWrenToolBar m_editBar;
    CQxStatusBar m_statusBar;
};
