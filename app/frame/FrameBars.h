#pragma once
// The main frame's bars: the toolbar collection with the four command bars
// (one per kind: front design, back design, address book, list printing) and
// the status bar; the edit bar (made with the first card mode, or after the
// first screen is up), the address-book tool box and the kana index bar,
// made when first shown. The bars dock on any side of the frame or float; the side
// each command bar was last docked on is kept in the user settings.
#include <array>

#include "app/frame/CommandBar.h"
#include "app/frame/FrameToolBar.h"
#include "app/frame/KanaIndexToolBar.h"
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
    static constexpr UINT kKanaIndexBarId = 0xE800, kToolBoxId = 0xE820;
    static constexpr UINT kToolBoxResource = 135, kToolBoxBitmap = 194;

    // Makes the bars; false when one cannot be made.
    bool Create(CFwFrameWnd& frame, CUserSettings* settings);
    // Mode 0, 1 or 2: its command bar shows, the others hide; the bar of the
    // mode marks its setting screen's button (0: none). The edit bar shows in
    // the card modes while editBar is set, with its boxes for the mode.
    // False when the mode's command bar could not get its buttons or the
    // edit bar could not be made.
    bool ShowModeBars(int mode, UINT settingScreen, bool editBar, bool mapMissing);
    // Gives the command bar of mode 0, 1 or 2 its buttons, hidden, ahead of
    // the mode's first showing. False when it has them or cannot get them
    // (failed: set when it could not; the mode's switch reports it then).
    bool PrepareModeBar(int mode, bool& failed);
    // Makes the edit bar of the card modes, hidden, ahead of their first
    // showing (a start in the address book shows none). False when it is
    // there or cannot be made (failed: set then).
    bool PrepareEditBar(bool& failed);
    bool HasEditBar() const { return m_editBar.m_hWnd != nullptr; }
    // The card's current frame changed: the edit bar's tools and picture follow it.
    void SetCurrentFrame(const CurrentFrameKind& frame);
    // The sides the command bars are docked on.
    void SavePositions(CUserSettings* settings) const;
    void ShowStatusBar(bool show);
    // Every command bar's exit button quits leaving the card unfinished, or plainly.
    void SetExitCommand(bool unfinished);

    // Each is made the first time it is to be shown; false when it cannot be.
    // toolBoxSide: the tool box's stored side (a bar style's CBRS_ALIGN_* bits).
    // The frame is not laid out here: the caller lays it out once for all
    // the bars it shows and hides.
    bool ShowKanaIndexBar(bool show);
    bool ShowToolBox(bool show, DWORD toolBoxSide);
    // The side the tool box is docked on now, else the one given.
    DWORD ToolBoxSide(DWORD stored) const;

    CPtaCommandBar* GetCommandBar(int kind) const;
    CKanaIndexToolBar* GetKanaIndexBar() { return m_kanaBar.m_hWnd ? &m_kanaBar : nullptr; }
    CFrameToolBar* GetToolBox() { return m_toolBox.m_hWnd ? &m_toolBox : nullptr; }
    CQxStatusBar& GetStatusBar() { return m_statusBar; }
    CWrenToolBar& GetEditBar() { return m_editBar; }
    // The dock side (CBRS_ALIGN_*) a kind's bar keeps across starts.
    static DWORD ReadSide(CUserSettings* settings, int kind);

private:
    bool MakeEditBar();
    // Gives a bar its buttons and the exit button's command; false on failure.
    bool SetUpCommandBar(CPtaCommandBar& bar);
    void ArrangeEditBar();

    CFwFrameWnd* m_pFrame = nullptr;
    int m_nMode = -1;
    bool m_bMapMissing = false;
    // The exit buttons' command, for the bars that get their buttons later.
    bool m_bExitUnfinished = false;
    CurrentFrameKind m_currentFrame;
    CQxToolBars m_toolBars;
    std::array<CPtaCommandBar*, kCommandBarCount> m_commandBars{};
    CWrenToolBar m_editBar;
    CQxStatusBar m_statusBar;
    CKanaIndexToolBar m_kanaBar;
    CFrameToolBar m_toolBox;
};
