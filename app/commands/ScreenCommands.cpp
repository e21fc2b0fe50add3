#include "app/commands/ScreenCommands.h"

#include <string>

#include "services/commands/CmdStateBatch.h"
#include "services/commands/DialogRegistry.h"
#include "app/commands/HelpCommands.h"
#include "services/commands/FrameCommandTargets.h"
#include "app/frame/MainFrame.h"
#include "commands/CommandIds.h"
#include "uilib/dialog/QxHelp.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr UINT kFloatingCardDialog = 1040;
SettingScreenOpened g_screenOpened = nullptr;

bool IsCardMode(int mode) { return mode == kModeFront || mode == kModeBack; }

UINT& SideScreen(CMainFrame& frame) {
    return frame.GetMode() == kModeBack ? frame.m_nBackScreen : frame.m_nFrontScreen;
}

UINT& SideScreenBeforeClose(CMainFrame& frame) {
    return frame.GetMode() == kModeBack ? frame.m_nBackScreenBeforeClose : frame.m_nFrontScreenBeforeClose;
}

// The samples screen of a side is shown only on that side.
bool ScreenFitsMode(UINT screen, int mode) {
    if (screen == ID_おもてレイアウト設定を表示)
        return mode == kModeFront;
    if (screen == ID_うらレイアウト設定を表示)
        return mode == kModeBack;
    return IsCardMode(mode);
}

void UpdateScreenStates(CMainFrame& frame) {
    if (!frame.GetCmdStatus().IsAttached())
        return;
    CCmdStateBatch batch(&frame.GetCmdStatus());
    AddSettingScreenConditions(batch, SideScreen(frame), frame.IsSettingScreenWide());
}

// The frame lays its mode out again: panes, column width, bars, states and keys.
void Relayout(CMainFrame& frame) { frame.SetMode(frame.GetMode()); }

// The registered pane that holds the focus, -1 for none.
int FocusedPane(CMainFrame& frame) {
    HWND focus = ::GetFocus();
    if (!focus)
        return -1;
    CScreenManager& screens = frame.GetScreenManager();
    for (int id = 0; id < CScreenManager::kPaneCount; ++id) {
        CFwWnd* pane = screens.GetPaneWnd(id);
        HWND window = pane ? pane->GetSafeHwnd() : nullptr;
        if (window && screens.IsPaneShown(id) && (window == focus || ::IsChild(window, focus)))
            return id;
    }
    return -1;
}

// The pane help is for: the one with the focus, else the setting screen (or
// the only pane) on screen, so that a button that keeps no focus still asks
// for its screen's topic.
int HelpPane(CMainFrame& frame) {
    const int focused = FocusedPane(frame);
    if (focused >= 0)
        return focused;
    CScreenManager& screens = frame.GetScreenManager();
    const int count = screens.GetColumnCount();
    return count > 0 ? screens.GetColumnPane(count - 1) : -1;
}

}  // namespace

bool ShowSettingScreen(CMainFrame& frame, UINT screen) {
    if (!ScreenFitsMode(screen, frame.GetMode()))
        return false;
    SideScreen(frame) = screen;
    Relayout(frame);
    return true;
}

bool CloseSettingScreen(CMainFrame& frame) {
    if (!IsCardMode(frame.GetMode()))
        return false;
    UINT& screen = SideScreen(frame);
    if (screen != ID_設定画面を閉じる)
        SideScreenBeforeClose(frame) = screen;
    screen = ID_設定画面を閉じる;
    // The layout keeps the column width of the screen it closes.
    Relayout(frame);
    return true;
}

bool ReshowSettingScreen(CMainFrame& frame, bool wide) {
    if (!IsCardMode(frame.GetMode()))
        return false;
    if (SideScreen(frame) == ID_設定画面を閉じる) {
        // The flag first, so that the screen opens at its width.
        if (wide)
            frame.WidenSettingScreen();
        else
            frame.NarrowSettingScreen();
        return ShowSettingScreen(frame, SideScreenBeforeClose(frame));
    }
    if (wide) {
        frame.SaveColumnWidth();
        frame.WidenSettingScreen();
    } else {
        frame.NarrowSettingScreen();
    }
    UpdateScreenStates(frame);
    return true;
}

bool ShowAddressBookScreen(CMainFrame& frame, UINT choice) {
    frame.m_nAddressCardChoice = choice == ID_一覧表表示 ? ID_一覧表表示 : ID_住所録カードを表示;
    if (frame.GetMode() != kModeAddressBook)
        return false;
    Relayout(frame);
    return true;
}

DWORD ScreenHelpContext(const ScreenHelpState& state) {
    if (state.floatingCardActive)
        return 11124;
    const int page = state.page;
    switch (state.pane) {
    case 0:
        if (state.mode == kModeAddressBook)
            return 11135;
        if (state.sideScreen == ID_ひと言入力を表示)
            return page == 2 ? 11275 : page == 3 ? 11274 : 11006;
        return 10153;
    case 1: return 10155;
    case 2: {
        static const DWORD kCardPages[] = {10146, 10148, 10150, 10151, 10152, 11277};
        return page >= 2 && page <= 7 ? kCardPages[page - 2] : 11124;
    }
    case 3: return 10154;
    case 4:
        switch (page) {
        case 0: return state.pageOption ? 11196 : 10127;
        case 1: return state.pageOption ? 11001 : 11000;
        case 2: return state.pageOption ? 11197 : 10128;
        case 3: return 10129;
        case 4: return 11254;
        default: return 0;
        }
    case 5:
        if (page == 1)
            return state.subPage == 2 ? 10239 : state.subPage == 3 ? 11106 : 10137;
        return page == 2 ? 10138 : page == 3 ? 10139 : 10136;
    case 6: return page == 2 ? 11108 : page == 3 ? 11109 : page == 4 ? 11302 : 10140;
    case 7: return 10141;
    case 8: return 10153;
    case 9: return 10130;
    case 11: return 11326;
    case 12: return page == 1 ? 11325 : 11324;
    case 13: return page == 1 ? 11322 : page == 2 ? 11320 : page == 3 ? 11323 : 11321;
    default: return 0;
    }
}

FW_BEGIN_MESSAGE_MAP(CScreenCommands, CFwCmdTarget)
    FW_ON_COMMAND_RANGE(ID_おもてレイアウト設定を表示, ID_差出人設定を表示, OnSettingScreen)
    FW_ON_COMMAND_RANGE(ID_背景設定を表示, ID_背景設定を表示, OnSettingScreen)
    FW_ON_COMMAND_RANGE(ID_イラスト設定を表示, ID_イラスト設定を表示, OnSettingScreen)
    FW_ON_COMMAND_RANGE(ID_文章設定を表示, ID_文章設定を表示, OnSettingScreen)
    FW_ON_COMMAND_RANGE(ID_ひと言入力を表示, ID_ひと言入力を表示, OnSettingScreen)
    FW_ON_COMMAND(ID_はがきorデザイン選択, OnSelectionScreen)
    FW_ON_COMMAND(ID_一覧表表示, OnListOnly)
    FW_ON_COMMAND(ID_住所録カードを表示, OnListAndCard)
    FW_ON_COMMAND(ID_設定画面を閉じる, OnCloseScreen)
    FW_ON_COMMAND(ID_直前の設定画面を表示, OnShowScreen)
    FW_ON_COMMAND(ID_設定画面を最大表示, OnWideScreen)
    FW_ON_COMMAND(ID_目次, OnScreenHelp)
FW_END_MESSAGE_MAP()

void SetSettingScreenOpened(SettingScreenOpened handler) {
    g_screenOpened = handler;
}

void CScreenCommands::OnSettingScreen(UINT id) {
    CMainFrame* frame = GetMainFrame();
    if (frame && ShowSettingScreen(*frame, id) && g_screenOpened)
        g_screenOpened(*frame, id);
}

void CScreenCommands::OnSelectionScreen() {
    CMainFrame* frame = GetMainFrame();
    if (!frame || !IsCardMode(frame->GetMode()))
        return;
    ShowSettingScreen(*frame, frame->GetMode() == kModeFront ? ID_おもてレイアウト設定を表示 : ID_うらレイアウト設定を表示);
}

void CScreenCommands::OnListOnly() {
    if (CMainFrame* frame = GetMainFrame())
        ShowAddressBookScreen(*frame, ID_一覧表表示);
}

void CScreenCommands::OnListAndCard() {
    if (CMainFrame* frame = GetMainFrame())
        ShowAddressBookScreen(*frame, ID_住所録カードを表示);
}

void CScreenCommands::OnCloseScreen() {
    if (CMainFrame* frame = GetMainFrame())
        CloseSettingScreen(*frame);
}

void CScreenCommands::OnShowScreen() {
    if (CMainFrame* frame = GetMainFrame())
        ReshowSettingScreen(*frame, false);
}

void CScreenCommands::OnWideScreen() {
    if (CMainFrame* frame = GetMainFrame())
        ReshowSettingScreen(*frame, true);
}

void CScreenCommands::OnScreenHelp() {
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    ScreenHelpState state;
    const HWND floating = CDialogRegistry::Instance().Find(kFloatingCardDialog);
    state.floatingCardActive = floating && ::GetActiveWindow() == floating;
    state.pane = HelpPane(*frame);
    state.mode = frame->GetMode();
    state.sideScreen = state.mode == kModeFront ? frame->m_nFrontScreen : frame->m_nBackScreen;
    ShowScreenHelp(frame->GetSafeHwnd(), ScreenHelpContext(state));
}

void InstallScreenCommands() {
    static CScreenCommands commands;
    static bool installed = false;
    if (!installed) {
        AddFrameCommandTarget(&commands);
        installed = true;
    }
}
