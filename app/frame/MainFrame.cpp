#include "app/frame/MainFrame.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>

#include <shellapi.h>

#include "addressbook/Adl.h"
#include "address/card/FloatingCardWnd.h"
#include "app/commands/HelpCommands.h"
#include "app/commands/AddressBookOpen.h"
#include "app/commands/AddressBookSave.h"
#include "app/commands/BookCommands.h"
#include "app/commands/CardFileHistory.h"
#include "app/commands/FrameBookCommandUi.h"
#include "app/commands/OptionsCommand.h"
#include "services/commands/DialogRegistry.h"
#include "app/commands/ImportNavigator.h"
#include "services/commands/StartFlags.h"
#include "app/commands/FrameBookUi.h"
#include "app/commands/AddressBookSwitch.h"
#include "app/commands/StartAddressBook.h"
#include "app/frame/FrameHold.h"
#include "app/frame/UnfinishedWork.h"
#include "app/commands/RecentBooks.h"
#include "app/documents/AddressListView.h"
#include "services/panes/CardSideSwitch.h"
#include "app/frame/CloseSequence.h"
#include "app/frame/CommandUpdate.h"
#include "services/commands/CmdStateBatch.h"
#include "app/commands/FrameTitle.h"
#include "app/frame/WindowMenuNames.h"
#include "app/documents/DocTemplates.h"
#include "app/frame/DroppedAddressBook.h"
#include "services/commands/FrameCommandTargets.h"
#include "services/commands/InfoModuleCommand.h"
#include "services/content/OperationSounds.h"
#include "services/panes/PaneRefresh.h"
#include "services/panes/PaneHooks.h"
#include "services/panes/ListPrintScreen.h"
#include "services/panes/PaneWnd.h"
#include "services/records/RecordItems.h"
#include "app/frame/PhotoLinkMessage.h"
#include "app/frame/ScreenDpi.h"
#include "services/commands/PrinterChangeListeners.h"
#include "services/commands/StatusMessages.h"
#include "app/commands/SenderFileCommands.h"
#include "services/panes/SheetTabSwitch.h"
#include "services/panes/TextScreen.h"
#include "services/settings/UserSettings.h"
#include "card/CardOptions.h"
#include "commands/CommandIds.h"
#include "services/commands/WebLinks.h"
#include "framework/FwException.h"
#include "framework/FwState.h"
#include "framework/FwWinApp.h"
#include "misc/core/Cp932.h"
#include "uilib/bars/QxDockBar.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"
#include "uilib/base/ProgramFolder.h"

namespace {
constexpr UINT_PTR kExitTimer = 1;
constexpr UINT kMsgFirstMode = WM_APP + 0x101;
// A card side that could not be shown, reported after the mode switch.
constexpr UINT kMsgSideMessage = WM_APP + 0x102;
// The address-book mode's list is up: the floating card may come back with it.
constexpr UINT kMsgCardWithList = WM_APP + 0x104;
// The card column's width of modes 0, 1 and 2.
constexpr const char* kColumnWidthNames[] = {"ColumnWidth0", "ColumnWidth1", "ColumnWidth2"};
constexpr char kPlacementName[] = "Placement";
constexpr UINT kIdlePrompt = 57345;
constexpr DWORD kInfoModuleNotice = 0x0F8011F9;
constexpr UINT kCmdMapProgram = ID_テラノート;
constexpr DWORD kBookLostMessage = 0x0F80258D;
constexpr DWORD kMsgOutOfMemory = 0x0F80000A;
constexpr DWORD kMsgBarNotMade = 0x0F80113D;
constexpr DWORD kMsgNoRecordToList = 0x0F80108B;
// The list-print command bar, and the state set while its screens are up.
constexpr int kListPrintBar = 3;
constexpr std::uint32_t kListPrintState = 0x0F800070;
// The identity of the shipped key assignments: profile "PtaPta", version 1.0.
constexpr wchar_t kKeyProfileName[] = L"PtaPta";
constexpr std::uint16_t kKeyProfileVersion = 0x0100;
// The list's keys (1003), and on the card sides' print panel the same keys
// but with the card's undo and redo (1008).
constexpr int kListKeySet = 1003, kCardPrintKeySet = 1008;
CMainFrame* g_mainFrame = nullptr;
bool g_inMenuLoop = false;

UINT InfoModuleMessage() {
    static const UINT message = ::RegisterWindowMessageA("GM_WM_COMMAND");
    return message;
}

UINT PhotoLinkCommandMessage() {
    static const UINT message = ::RegisterWindowMessageA("WM_PORTACD_FLICKR_COMMAND");
    return message;
}

}  // namespace

// The frame's side of the close order. It lives on the stack of the close:
// once the window is destroyed the frame object is gone, and nothing after
// that step may reach it.
class CMainFrameCloseSteps : public CCloseSteps {
public:
    explicit CMainFrameCloseSteps(CMainFrame& frame) : m_frame(frame) {}

    bool StartFinished() override { return m_frame.StartFinished(); }
    bool BookCanEnd() override {
        if ((ADL_GetUndoState() & ADL_UNDO_RECORDING) == 0)
            return true;
        // The dialog that holds the step is what the user has to finish.
        if (HWND popup = ::GetLastActivePopup(m_frame.m_hWnd); popup && popup != m_frame.m_hWnd)
            ::SetForegroundWindow(popup);
        return false;
    }
    void SaveState() override { m_frame.SaveState(); }
    bool AskSave(SaveQuestion question, std::intptr_t argument) override {
        switch (question) {
        case SaveQuestion::AddressBook: return m_frame.AskSaveAddressBook();
        case SaveQuestion::Cards: return m_frame.AskSaveCards(argument);
        case SaveQuestion::All: break;
        }
        return m_frame.AskSaveAll();
    }
    void ProcessPendingCommandLines() override {
        if (m_frame.m_pServices)
            m_frame.m_pServices->ProcessPendingCommandLines();
    }
    void TakeInitLock() override {
        if (m_frame.m_pServices)
            m_frame.m_pServices->TakeInitLock();
    }
    void ReleaseInitLock() override {
        if (m_frame.m_pServices)
            m_frame.m_pServices->ReleaseInitLock();
    }
    void ReleaseSingleInstance() override {
        if (m_frame.m_pServices)
            m_frame.m_pServices->ReleaseSingleInstance();
    }
    void SaveProfileData() override {
        if (CFwWinApp* app = FwGetApp())
            app->SaveStandardProfile();
    }
    void PlayEndSound() override {
        if (m_frame.m_pSettings)
            PlayOperationSound(*m_frame.m_pSettings, kSoundEnd);
    }
    bool HideColumnPanes() override {
        if (m_frame.m_screen.GetColumnCount() <= 1)
            return false;
        m_frame.m_screen.HideColumnPanes();
        return true;
    }
    // The panes are still in their columns, only hidden: arranging them
    // anew would find nothing to change and leave the window blank.
    void RestoreColumnPanes() override { m_frame.m_screen.ShowColumnPanes(); }
    int EndAddressBookEngine() override { return m_frame.EndAddressBookEngine(); }
    bool CloseWindow() override {
        HWND hwnd = m_frame.m_hWnd;
        m_frame.CQxMDIFrame::OnClose();
        return !::IsWindow(hwnd);
    }
    void ReleasePendingObjects() override {}

private:
    CMainFrame& m_frame;
};

CMainFrame* GetMainFrame() { return g_mainFrame; }

void AddSettingScreenConditions(CCmdStateBatch& batch, UINT screen, bool wide) {
    constexpr std::uint32_t kNoSettingScreen = 0x0F80006A, kNotWide = 0x0F80006B, kWide = 0x0F80006C;
    if (screen == ID_設定画面を閉じる) {
        batch.Disable(kNoSettingScreen);
        batch.EnableMany(kNotWide, kWide);
    } else {
        batch.Enable(kNoSettingScreen);
        batch.Disable(wide ? kWide : kNotWide);
        batch.Enable(wide ? kNotWide : kWide);
    }
}

FW_BEGIN_MESSAGE_MAP(CMainFrame, CQxMDIFrame)
    FW_ON_WM_CREATE()
    FW_ON_WM_DESTROY()
    FW_ON_WM_TIMER()
    FW_ON_COMMAND(kCmdFrontDesignMode, OnFrontDesignMode)
    FW_ON_COMMAND(kCmdBackDesignMode, OnBackDesignMode)
    FW_ON_COMMAND(kCmdAddressBookMode, OnAddressBookMode)
    FW_ON_COMMAND(ID_ポルタカードの終了, OnExit)
    FW_ON_COMMAND(ID_50音インデックス表示On_Off, OnToggleKanaIndex)
    FW_ON_COMMAND(ID_50音インデックスをタブ型にする, OnToggleIndexTabs)
    FW_ON_COMMAND(ID_ツールボックス表示On_Off, OnToggleToolBox)
    FW_ON_COMMAND(ID_インデックス非表示, OnHideKanaIndex)
    FW_ON_COMMAND(ID_インデックスをバー型で表示, OnKanaIndexAsBar)
    FW_ON_COMMAND(ID_インデックスをタブ型で表示, OnKanaIndexAsTabs)
    FW_ON_COMMAND(ID_ツールバー表示On_Off, OnToggleEditBar)
    FW_ON_COMMAND(ID_ステータスバー表示On_Off, OnToggleStatusBar)
    FW_ON_COMMAND(ID_ツールボックスをワイド型にする, OnToggleEditBarInCardModes)
    FW_ON_COMMAND(ID_住所録アイコン表示, OnToggleAddressIcons)
    FW_ON_COMMAND(kCmdNextSheetTab, OnNextSheetTab)
    FW_ON_COMMAND(kCmdPreviousSheetTab, OnPreviousSheetTab)
    FW_ON_MESSAGE(kMsgFirstMode, OnFirstMode)
    FW_ON_MESSAGE(kMsgSideMessage, OnSideMessage)
    FW_ON_MESSAGE(kMsgCardWithList, OnCardWithList)
    FW_ON_WM_CLOSE()
    FW_ON_MESSAGE(WM_QUERYENDSESSION, OnQueryEndSession)
    FW_ON_WM_INITMENUPOPUP()
    FW_ON_MESSAGE(WM_ENTERMENULOOP, OnEnterMenuLoop)
    FW_ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
    FW_ON_WM_SYSCOLORCHANGE()
    FW_ON_WM_DROPFILES()
    FW_ON_WM_GETMINMAXINFO()
    FW_ON_COMMAND(ID_住所録ファイル新規作成, OnAddrFileNew)
    FW_ON_COMMAND(ID_住所録ファイル開く, OnAddrFileOpen)
    FW_ON_COMMAND(ID_住所録追加読込, OnAddrFileAppend)
    FW_ON_COMMAND(ID_住所録上書き保存, OnAddrFileSave)
    FW_ON_COMMAND(ID_住所録名前を付けて保存, OnAddrFileSaveAs)
    FW_ON_COMMAND(ID_住所録他形式で保存, OnAddrFileOtherSave)
    FW_ON_COMMAND(ID_他形式の取り込み, OnAddrFileImport)
    FW_ON_COMMAND(ID_一覧印刷, OnListPrint)
    FW_ON_COMMAND(ID_一覧印刷モードの終了, OnListPrintEnd)
    FW_ON_COMMAND_RANGE(ID_一覧印刷_自宅, ID_一覧印刷_詳細設定, OnListPrintList)
    FW_ON_COMMAND(ID_Sekuraバックアップ, OnAddrBookDeposit)
    FW_ON_COMMAND_RANGE(ID_住所録ファイル履歴1, ID_住所録ファイル履歴9, OnAddrRecentFile)
    FW_ON_COMMAND(ID_住所録ファイル切替, OnAddrBookSwitch)
    FW_ON_COMMAND(ID_住所録ファイル検索, OnAddrFileSearch)
    FW_ON_COMMAND(ID_住所録読込履歴削除, OnAddrRecentList)
    FW_ON_COMMAND(ID_差出人情報のエクスポート, OnSenderExport)
    FW_ON_COMMAND(ID_差出人情報のインポート, OnSenderImport)
    FW_ON_UPDATE_COMMAND_UI_RANGE(0x8000, 0x9FFF, OnUpdateCommandRange)
    FW_ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnCommandToolTip)
    FW_ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnCommandToolTip)
FW_END_MESSAGE_MAP()

CMainFrame::CMainFrame(CUserSettings* settings, IFrameServices* services)
    : m_pSettings(settings), m_pServices(services) {
    m_screen.SetModeSource([this] { return m_nMode; });
    m_screen.SetSideMessageSink([this](DWORD code) {
        if (m_hWnd)
            PostMessage(kMsgSideMessage, code);
    });
}

CMainFrame::~CMainFrame() {
    // Members go in reverse order, the status before the command table,
    // which would otherwise detach a status already destroyed.
    m_cmdInfo.DetachStatus();
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
    m_host.Unregister();
}

BOOL CMainFrame::CreateMain(UINT exitAfterMs) {
    m_nExitAfterMs = exitAfterMs;
    if (!LoadFrame(kCardMenuId, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN))
        return FALSE;  // the failed creation deleted this
    // The title is Japanese whatever the system's code page is.
    ::SetWindowTextW(m_hWnd, L"はがき作成");
    if (CFwWinApp* app = FwGetApp())
        app->m_nCmdShow = PrepareFirstShow(app->m_nCmdShow);
    return TRUE;
}

CQxDockBar* CMainFrame::CreateDockBar(DWORD sides) {
    CQxDockBar* dock = CQxMDIFrame::CreateDockBar(sides);
    if (dock)
        dock->m_dwFlags &= ~CQxDockBar::kNoWrap;
    return dock;
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CQxMDIFrame::OnCreate(cs) == -1)
        return -1;
    g_mainFrame = this;
    m_host.Register();
    if (!SetUpCommands())
        return -1;
    m_hMenuCard = m_hMenuDefault;
    m_hMenuAddress = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kAddressMenuId));
    if (!m_hMenuCard || !m_hMenuAddress)
        return -1;
    if (m_pSettings) {
        int card = ID_住所録カードを表示;
        m_pSettings->GetCard(&card);
        m_nAddressCardChoice = card == ID_一覧表表示 ? ID_一覧表表示 : ID_住所録カードを表示;
    }
    // The address-book engine lives as long as the frame.
    if (ADL_AppInit() != 0 || ADL_AppGetFocus() != 0)
        return -1;
    ADL_SetCW2CmdStatus(&m_engineStatus);
    ReadBarSettings();
    try {
        EnableDocking(CBRS_ALIGN_ANY);
    } catch (CFwException* e) {
        e->Delete();
        return -1;
    }
    if (!m_bars.Create(*this, m_pSettings))
        return -1;
    // The status bar spans the frame's bottom: it is laid out before the
    // dock bars, which were made first.
    auto status = std::find(m_listControlBars.begin(), m_listControlBars.end(), &m_bars.GetStatusBar());
    if (status != m_listControlBars.end())
        std::rotate(m_listControlBars.begin(), status, status + 1);
    m_bars.ShowStatusBar(m_nStatusBarShown != 0);
    if (m_pSettings)
        ApplyExitButton(m_pSettings->GetVozodoOption());
    ReadColumnWidths();
    SetDropAcceptMode(kDropShell);
    SetDroppedFileOpener(&OpenDroppedFileInMainFrame);
    SetTimer(kResourceCheckTimer, 30000);
    m_backupSource.SetCmdStatus(&m_cmdStatus);
    if (m_pSettings)
        m_backupSource.SetUnfinishedWorkStore(&m_pSettings->Store());
    m_autoBackup.Attach(m_hWnd, m_pSettings, &m_backupSource);
    if (m_nExitAfterMs > 0)
        SetTimer(kExitTimer, m_nExitAfterMs);
    // The first mode is chosen once start-up has read its switches.
    PostMessage(kMsgFirstMode);
    return 0;
}

bool CMainFrame::SetUpCommands() {
    // Menus, keys and status texts all run through command table 108; the
    // frame is not made without it.
    if (m_cmdInfo.LoadDefaultTable(static_cast<WORD>(kCardMenuId)) < 0)
        return false;
    // The key table is bound before the status so that both reach it, and
    // the status is attached through the table so that keys and texts find it.
    m_cmdInfo.SetKeyTable(&m_keyTable);
    m_cmdStatus.SetMainWindow(m_hWnd);
    m_cmdStatus.SetFrame(m_hWnd, m_hWndMDIClient);
    // Before the attach, which reads the installed companions through it.
    m_cmdStatus.SetConditionSource(&m_conditionSource);
    if (!m_cmdInfo.AttachStatus(&m_cmdStatus))
        return false;
    HDC screen = ::GetDC(nullptr);
    const int bits = screen ? ::GetDeviceCaps(screen, BITSPIXEL) * ::GetDeviceCaps(screen, PLANES) : 32;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    if (bits <= 8)
        m_cmdStatus.SetCondition(w2cond::kFewColours);
    // Nothing has been undone yet, so the undo command undoes; and the empty
    // book the frame starts with has nothing to save.
    m_cmdStatus.SetCondition(w2cond::kUndoing);
    m_cmdStatus.SetCondition(w2cond::kNoUnsavedChanges);
    // Nothing is cut or copied yet: no record, cell or address to paste.
    m_cmdStatus.SetConditions(0x0F80002C, 0x0F800035, 0x0F80004D);
    // Without the map program its menu item goes.
    if (m_cmdStatus.IsConditionSet(w2cond::kNoMapProgram) &&
        ::DeleteMenu(m_hMenuDefault, kCmdMapProgram, MF_BYCOMMAND))
        ::DrawMenuBar(m_hWnd);
    // The key table: definition 108 with map kind 1, key set 1001 and 12
    // guide keys, then the shipped assignments, which are only accepted from
    // a table that carries their identity.
    m_keyTable.SetCmdInfo(&m_cmdInfo);
    m_keyTable.SetMainWindow(m_hWnd);
    if (m_keyTable.LoadDefinition(nullptr, static_cast<WORD>(kCardMenuId), 1041, 1, 1001, 12) < 0)
        return false;
    m_keyTable.SetProfile(kKeyProfileName, kKeyProfileVersion, 1);
    return m_keyTable.LoadAssignments(nullptr, static_cast<WORD>(kCardMenuId)) >= 0;
}

void CMainFrame::SelectKeySet() {
    if (!m_cmdStatus.IsAttached())
        return;
    m_keyTable.SelectMap(1001, 0);
    int set = 0;
    if (m_nMode == kModeFront)
        set = m_nFrontScreen == ID_設定画面を閉じる ? 1002 : m_nFrontScreen == ID_印刷確認を表示 ? kCardPrintKeySet : m_nFrontScreen == ID_宛先設定を表示 ? 1004 : 1005;
    else if (m_nMode == kModeBack)
        set = m_nBackScreen == ID_設定画面を閉じる ? 1002 : m_nBackScreen == ID_印刷確認を表示 ? kCardPrintKeySet : 1005;
    else if (m_nMode == kModeAddressBook)
        set = m_nAddressCardChoice == ID_一覧表表示 ? kListKeySet : 1004;
    if (set)
        m_keyTable.SelectMap(set, 0);
}

void CMainFrame::SwitchMessagePanelKeySet(bool listFocused) {
    if ((m_nMode == kModeFront || m_nMode == kModeBack) && GetCurrentSettingScreen() == ID_ひと言入力を表示)
        m_keyTable.SelectMap(listFocused ? kListKeySet : 1001, 0);
}

int CMainFrame::GetModeColumnWidth(int mode) const {
    return mode >= kModeFront && mode <= kModeAddressBook ? m_columnWidth[static_cast<size_t>(mode)] : 0;
}

void CMainFrame::ApplyColumnWidth() {
    if (m_nMode < kModeFront || m_nMode > kModeAddressBook || m_screen.GetColumnCount() != 2)
        return;
    const size_t mode = static_cast<size_t>(m_nMode);
    const int width = mode < m_wideScreen.size() && m_wideScreen[mode] ? 190 : m_columnWidth[mode];
    // No width known yet: the card window keeps the one it was laid out with.
    if (width > 0)
        m_screen.SetCardColumnWidth(width);
}

void CMainFrame::SaveColumnWidth() {
    if (m_nMode < kModeFront || m_nMode > kModeAddressBook || m_screen.GetColumnCount() != 2)
        return;
    const size_t mode = static_cast<size_t>(m_nMode);
    if (mode < m_wideScreen.size() && m_wideScreen[mode])
        return;
    // A minimised window squeezes the columns into its title bar: that width
    // is not the user's.
    if (::IsIconic(m_hWnd))
        return;
    const int width = m_screen.GetCardColumnWidth();
    if (width > 0)
        m_columnWidth[mode] = width;
}

void CMainFrame::WidenSettingScreen() {
    if (m_nMode != kModeFront && m_nMode != kModeBack)
        return;
    m_wideScreen[static_cast<size_t>(m_nMode)] = true;
    ApplyColumnWidth();
}

void CMainFrame::NarrowSettingScreen() {
    if (m_nMode != kModeFront && m_nMode != kModeBack)
        return;
    m_wideScreen[static_cast<size_t>(m_nMode)] = false;
    ApplyColumnWidth();
}

bool CMainFrame::IsSettingScreenWide() const {
    return (m_nMode == kModeFront || m_nMode == kModeBack) && m_wideScreen[static_cast<size_t>(m_nMode)];
}

void CMainFrame::ReadColumnWidths() {
    if (!m_pSettings)
        return;
    for (size_t i = 0; i < m_columnWidth.size(); ++i) {
        int width = 0;
        m_pSettings->Store().GetInt(kStateKey, kColumnWidthNames[i], &width, 0);
        // Negative widths are damage; too wide ones are cut to the window.
        m_columnWidth[i] = std::max(0, width);
    }
}

void CMainFrame::WriteColumnWidths() {
    if (!m_pSettings)
        return;
    for (size_t i = 0; i < m_columnWidth.size(); ++i) {
        if (m_columnWidth[i] > 0)
            m_pSettings->Store().SetInt(kStateKey, kColumnWidthNames[i], m_columnWidth[i]);
    }
}

void CMainFrame::OnDestroy() {
    // Tool dialogs still open go before the window that owns them.
    CDialogRegistry::Instance().DestroyAll();
    KillTimer(kExitTimer);
    KillTimer(kResourceCheckTimer);
    m_autoBackup.KillAutoBackupTimers();
    m_autoBackup.Detach();
    m_dropTarget.Revoke();
    SetDroppedFileOpener(nullptr);
    HMENU address = m_hMenuAddress;
    m_hMenuAddress = nullptr;
    // The window state is stored only by a frame that finished starting.
    if (StartFinished())
        CQxMDIFrame::OnDestroy();  // detaches the menu bar unless it is the loaded one
    else
        CFwMDIFrameWnd::OnDestroy();
    if (address && ::IsMenu(address) && ::GetMenu(m_hWnd) != address)
        ::DestroyMenu(address);
    g_mainFrame = nullptr;
    m_host.Unregister();
}

void CMainFrame::OnTimer(UINT_PTR id) {
    if (id == kExitTimer) {
        KillTimer(kExitTimer);
        PostMessage(WM_CLOSE);
        return;
    }
    if (id == kResourceCheckTimer) {
        RunResourceCheck();
        return;
    }
    Default();
}

void CMainFrame::OnExit() { PostMessage(WM_CLOSE); }

bool CMainFrame::IsToolBoxWanted() const {
    return m_nMode == kModeAddressBook && !m_nListPrintCommand && m_nToolBox != 0;
}

void CMainFrame::ShowSmallBars() {
    const bool listMode = m_nMode == kModeAddressBook && !m_nListPrintCommand;
    // Failing to make a bar is shown; the setting is left as the user chose.
    if (!m_bars.ShowToolBox(IsToolBoxWanted(), static_cast<DWORD>(m_nToolBoxPos)))
        ShowErrorCode(kMsgBarNotMade);
    // The tab form lives in the list itself (mode 2 only). The list window
    // is the address-book mode's first column even before its view is made.
    const bool listOnScreen = listMode || m_screen.IsPaneShown(CScreenManager::kListPane) ||
                              m_screen.IsPaneShown(CScreenManager::kAddressCardPane);
    const bool tabs = m_nMode == kModeAddressBook && m_nIndexType != 0;
    if (!m_bars.ShowKanaIndexBar(m_nKanaIndexBar != 0 && listOnScreen && !tabs))
        ShowErrorCode(kMsgOutOfMemory);
    if (auto* list = dynamic_cast<CAddressListView*>(m_screen.GetPaneWnd(CScreenManager::kListPane)))
        list->FollowKanaIndexForm();
    RecalcLayout(TRUE);
}

void CMainFrame::OnToggleKanaIndex() {
    m_nKanaIndexBar = m_nKanaIndexBar ? 0 : 1;
    ShowSmallBars();
}

void CMainFrame::OnToggleIndexTabs() {
    // The bar or tab form is chosen in the address-book mode only.
    if (m_nMode != kModeAddressBook)
        return;
    m_nIndexType = m_nIndexType ? 0 : 1;
    ShowSmallBars();
}

void CMainFrame::OnToggleToolBox() {
    m_nToolBox = m_nToolBox ? 0 : 1;
    ShowSmallBars();
}

void CMainFrame::OnHideKanaIndex() {
    if (m_nKanaIndexBar)
        OnToggleKanaIndex();
}

// Outside the address-book mode the form stays as it is; the index is shown.
void CMainFrame::OnKanaIndexAsBar() {
    if (m_nIndexType)
        OnToggleIndexTabs();
    if (!m_nKanaIndexBar)
        OnToggleKanaIndex();
}

void CMainFrame::OnKanaIndexAsTabs() {
    if (!m_nIndexType)
        OnToggleIndexTabs();
    if (!m_nKanaIndexBar)
        OnToggleKanaIndex();
}

void CMainFrame::OnToggleEditBar() {
    m_nToolBar = m_nToolBar ? 0 : 1;
    ApplyModeBars();
    RecalcLayout(TRUE);
}

// Kept with the other settings when the frame closes.
void CMainFrame::OnToggleStatusBar() {
    m_nStatusBarShown = m_nStatusBarShown ? 0 : 1;
    m_bars.ShowStatusBar(m_nStatusBarShown != 0);
    RecalcLayout(TRUE);
}

void CMainFrame::OnToggleEditBarInCardModes() {
    // The address-book mode has no edit bar to allow.
    if (m_nMode == kModeAddressBook)
        return;
    m_nWideToolBar = m_nWideToolBar ? 0 : 1;
    ApplyModeBars();
    RecalcLayout(TRUE);
}

// The mode's command bar, and the edit bar in the card modes while the
// user has it on and allowed there.
void CMainFrame::ApplyModeBars() {
    // A command bar that cannot get its buttons is reported; the mode goes on without it.
    const int bar = m_nListPrintCommand ? kListPrintBar : m_nMode;
    const UINT pressed = m_nListPrintCommand      ? m_nListPrintCommand
                         : m_nMode == kModeFront ? m_nFrontScreen
                         : m_nMode == kModeBack  ? m_nBackScreen
                                                 : 0;
    if (!m_bars.ShowModeBars(bar, pressed,
                             m_nToolBar != 0 && m_nWideToolBar != 0,
                             m_cmdStatus.IsAttached() && m_cmdStatus.IsConditionSet(w2cond::kNoMapProgram)))
        ShowErrorCode(kMsgBarNotMade);
}

void CMainFrame::OnListPrint() {
    if (m_nMode != kModeAddressBook || m_nListPrintCommand)
        return;
    FinishCardEdits();
    if (ADL_GetRecordCount(-3, -3, -1) <= 0) {
        ShowErrorCode(kMsgNoRecordToList);
        return;
    }
    m_nListPrintCommand = ID_一覧印刷_自宅;
    if (m_cmdStatus.IsAttached())
        m_cmdStatus.SetCondition(kListPrintState);
    ShowListPrintPanes();
    // A panel that could not be made (no printer) leaves the screens again.
    if (!m_screen.GetPaneWnd(CScreenManager::kListPrintPane))
        OnListPrintEnd();
}

void CMainFrame::OnListPrintEnd() {
    if (!m_nListPrintCommand)
        return;
    if (CPtaCommandBar* bar = m_bars.GetCommandBar(kListPrintBar))
        bar->CheckCommand(m_nListPrintCommand, 0);
    m_nListPrintCommand = 0;
    if (m_cmdStatus.IsAttached())
        m_cmdStatus.ClearCondition(kListPrintState);
    ShowListPrintPanes();
}

void CMainFrame::OnListPrintList(UINT id) {
    static const char16_t* const names[] = {u"住所録・自宅", u"住所録・勤務先", u"連絡先", u"ユーザー"};
    if (!m_nListPrintCommand || id < ID_一覧印刷_自宅 || id > ID_一覧印刷_詳細設定)
        return;
    FinishCardEdits();
    if (CPtaCommandBar* bar = m_bars.GetCommandBar(kListPrintBar)) {
        bar->CheckCommand(m_nListPrintCommand, 0);
        bar->CheckCommand(id, 1);
    }
    // The tabbed panel (pane 13) takes the simple one's place, or leaves it.
    const bool tabbed = id == ID_一覧印刷_詳細設定;
    const bool switching = tabbed != (m_nListPrintCommand == ID_一覧印刷_詳細設定);
    m_nListPrintCommand = id;
    if (switching) {
        // The copies and the range go over to the panel that comes.
        const int leaving = tabbed ? CScreenManager::kListPrintPane : CScreenManager::kListPrintTabPane;
        const int arriving = tabbed ? CScreenManager::kListPrintTabPane : CScreenManager::kListPrintPane;
        auto* before = dynamic_cast<IListPrintScreen*>(m_screen.GetPaneWnd(leaving));
        const ListPrintCopiesRange handed = before ? before->HandOverCopiesAndRange() : ListPrintCopiesRange{};
        ShowListPrintPanes();
        if (auto* after = dynamic_cast<IListPrintScreen*>(m_screen.GetPaneWnd(arriving)); after && handed.copies)
            after->TakeOverCopiesAndRange(handed);
    }
    if (tabbed)
        return;
    if (auto* screen = dynamic_cast<IListPrintScreen*>(m_screen.GetPaneWnd(CScreenManager::kListPrintPane)))
        screen->SelectPrintList(names[id - ID_一覧印刷_自宅]);
}

void CMainFrame::ShowListPrintPanes() {
    SendMessage(WM_SETREDRAW, FALSE);
    ApplyModeBars();
    ArrangeModePanes();
    ShowSmallBars();
    SendMessage(WM_SETREDRAW, TRUE);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CMainFrame::OnToggleAddressIcons() {
    if (!m_pSettings)
        return;
    int icon = 1;
    m_pSettings->GetAddressIcon(&icon);
    m_pSettings->SetAddressIcon(icon ? 0 : 1);
    if (m_screen.GetPane(CScreenManager::kListPane))
        ADL_ExeDisplay();
}

void CMainFrame::ApplyExitButton(int cardOptions) {
    // While quitting with an unfinished card cannot run, its command is
    // greyed: the exit button keeps the plain exit rather than go grey.
    const bool draftQuitRuns = m_cmdStatus.IsAttached() && m_cmdStatus.QueryCommand(ID_はがきの書きかけ終了) == 1;
    m_bars.SetExitCommand((cardOptions & CardOption::kExitButtonDraft) != 0 && draftQuitRuns);
}

void CMainFrame::WriteTypedText() {
    if (ITextScreen* text = FindTextScreen(m_screen))
        text->WritePendingText();
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
    WriteTypedText();
    return CQxMDIFrame::OnCommand(wParam, lParam);
}

BOOL CMainFrame::OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) {
    if (m_nMode == kModeFront || m_nMode == kModeBack) {
        // Only the pane's own handlers: its document routing would come back here.
        if (CFwWnd* card = m_screen.GetPaneWnd(CScreenManager::kCardPane); card && card->CFwWnd::OnCmdMsg(id, code, extra, info))
            return TRUE;
    }
    // The address list's commands work wherever the focus is.
    if (auto* list = dynamic_cast<CAddressListView*>(m_screen.GetPaneWnd(CScreenManager::kListPane));
        list && m_screen.IsPaneShown(CScreenManager::kListPane) && list->RunListCommand(id, code, extra, info))
        return TRUE;
    if (code == FW_CN_COMMAND && !extra && !info) {
        CFrameBookCommandUi ui(*this);
        if (RunBookCommand(id, ui) || RunOptionsCommand(*this, id))
            return TRUE;
    }
    if (RouteToFrameCommandTargets(id, code, extra, info))
        return TRUE;
    return CQxMDIFrame::OnCmdMsg(id, code, extra, info);
}

// The card window's sheet tabs; the card view holds them.
void CMainFrame::OnNextSheetTab() { SwitchCardSheetTab(m_screen, 1); }
void CMainFrame::OnPreviousSheetTab() { SwitchCardSheetTab(m_screen, -1); }

LRESULT CMainFrame::OnFirstMode(WPARAM, LPARAM) {
    // A file opened at start (an address book) has chosen the mode already;
    // while the start screen is up, the screen chooses it.
    if (m_nMode != kModeNone || m_pInfoModuleHost)
        return 0;
    int mode = m_nRequestedStartMode;
    if (m_pServices && mode == kModeNone)
        mode = m_pServices->TakeRequestedStartMode();
    if (mode < kModeFront || mode > kModeAddressBook)
        mode = ReadStoredMode();
    m_nRequestedStartMode = kModeNone;
    SwitchWorkMode(mode);
    return 0;
}

LRESULT CMainFrame::OnCardWithList(WPARAM, LPARAM) {
    // Asked again: the mode or the card may have changed since.
    if (m_nMode == kModeAddressBook && m_nAddressCardChoice == ID_一覧表表示 && !m_nListPrintCommand && m_pSettings &&
        IsCardDueWithList(*m_pSettings))
        SendMessage(WM_COMMAND, ID_カード表示On_Off, 0);
    return 0;
}

LRESULT CMainFrame::OnSideMessage(WPARAM code, LPARAM) {
    // Nothing of the frame is used once the box is closed: the frame may
    // have been closed under it.
    ShowErrorCode(static_cast<DWORD>(code));
    return 0;
}

void CMainFrame::OnFrontDesignMode() { SetMode(kModeFront); }
void CMainFrame::OnBackDesignMode() { SetMode(kModeBack); }
void CMainFrame::OnAddressBookMode() { SetMode(kModeAddressBook); }

void CMainFrame::SwitchWorkMode(int mode) {
    static const UINT commands[] = {kCmdFrontDesignMode, kCmdBackDesignMode, kCmdAddressBookMode};
    if (mode != m_nMode)
        SendMessage(WM_COMMAND, mode >= 0 && mode <= 2 ? commands[mode] : 0, 0);
    // What the start screen asked for runs once the mode stands.
    if (m_bStartCommandPosted)
        return;
    if (m_nStartFlags & kStartFlagImport)
        PostMessage(WM_COMMAND, ID_他形式の取り込み, 0);
    else if (m_nStartFlags & kStartFlagDeposit)
        PostMessage(WM_COMMAND, ID_Sekuraバックアップ, 0);
    else
        return;
    m_bStartCommandPosted = true;
}

void CMainFrame::ClearStartCommandFlags() {
    m_nStartFlags &= ~static_cast<unsigned>(kStartFlagImport | kStartFlagDeposit);
    m_bStartCommandPosted = false;
}

void CMainFrame::SetMenuBar(UINT menuId) {
    HMENU menu = menuId == kCardMenuId ? m_hMenuCard : menuId == kAddressMenuId ? m_hMenuAddress : nullptr;
    if (!menu)
        return;
    m_nMenuBarId = menuId;
    SetFrameMenu(menu);
    ::DrawMenuBar(m_hWnd);
}

BOOL CMainFrame::SetMode(int mode) {
    if (mode < kModeFront || mode > kModeAddressBook)
        return FALSE;
    const int previous = m_nMode;
    // The list-print screens belong to the address-book mode.
    if (m_nListPrintCommand && mode != kModeAddressBook) {
        m_nListPrintCommand = 0;
        if (m_cmdStatus.IsAttached())
            m_cmdStatus.ClearCondition(kListPrintState);
    }
    SaveColumnWidth();
    // The addressee view shows the side of a card mode; a view made later
    // takes the side when it is created.
    if (mode != kModeAddressBook && m_screen.GetPane(CScreenManager::kCardPane))
        m_screen.SwitchCardViewSide(mode);
    // Nothing is drawn until the new panes stand in place.
    SendMessage(WM_SETREDRAW, FALSE);
    m_nMode = mode;
    // A tool box the mode does not show goes before the bars are laid out,
    // so that the mode's panes are sized once, for the frame as it stays.
    if (!IsToolBoxWanted())
        m_bars.ShowToolBox(false, static_cast<DWORD>(m_nToolBoxPos));
    ApplyModeBars();
    if (m_cmdStatus.IsAttached())
        SetModeConditions(m_cmdStatus, mode);
    if (mode == kModeAddressBook)
        SetMenuBar(kAddressMenuId);
    else if (previous == kModeAddressBook || previous == kModeNone)
        SetMenuBar(kCardMenuId);
    ArrangeModePanes();
    ApplyColumnWidth();
    if (mode != kModeAddressBook)
        if (auto* strip = dynamic_cast<ICardStripHost*>(m_screen.GetPaneWnd(CScreenManager::kCardPane)))
            strip->LayOutCardStrip();
    ShowSmallBars();
    if (mode != kModeAddressBook && m_cmdStatus.IsAttached()) {
        CCmdStateBatch batch(&m_cmdStatus);
        AddSettingScreenConditions(batch, mode == kModeFront ? m_nFrontScreen : m_nBackScreen,
                                   m_wideScreen[static_cast<size_t>(mode)]);
    }
    SelectKeySet();
    // The screens that came do what they do on coming while nothing is
    // drawn, the start's first screen too: left to the message loop, the
    // front layout screen made its paper page after the start's first paint,
    // and the screen was laid out and painted again.
    m_screen.DeliverShownNotices();
    SendMessage(WM_SETREDRAW, TRUE);
    StoreMode(mode);
    UpdateTitle();
    UINT redraw = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;
    // A switch between modes is painted here, in one pass: left to the
    // message loop, the paint went window by window behind other messages.
    // The start paints its first screen as it goes on.
    if (previous != kModeNone) {
        redraw |= RDW_UPDATENOW;
        // The bars' buttons take the new mode's states before that paint,
        // not at the next idle turn, which would paint them a second time.
        if (CFwWinApp* app = FwGetApp())
            app->UpdateCommandStates();
    }
    ::RedrawWindow(m_hWnd, nullptr, nullptr, redraw);
    return TRUE;
}

int CMainFrame::SettingScreenPane(int mode, UINT screen) {
    switch (screen) {
    case ID_おもてレイアウト設定を表示: return mode == kModeFront ? CScreenManager::kFrontSamplesPane : -1;
    case ID_うらレイアウト設定を表示: return mode == kModeBack ? CScreenManager::kBackSamplesPane : -1;
    case ID_宛先設定を表示: return CScreenManager::kAddressCardPane;
    case ID_差出人設定を表示: return CScreenManager::kSenderPane;
    case ID_背景設定を表示: return 5;
    case ID_イラスト設定を表示: return 6;
    case ID_文章設定を表示: return 7;
    case ID_印刷確認を表示:
    case ID_ひと言入力を表示: return CScreenManager::kListPane;
    default: return -1;
    }
}

void CMainFrame::ArrangeModePanes() {
    int first = CScreenManager::kCardPane;
    int second = -1;
    if (m_nMode == kModeAddressBook && m_nListPrintCommand) {
        first = CScreenManager::kListPrintPreviewPane;
        second = m_nListPrintCommand == ID_一覧印刷_詳細設定 ? CScreenManager::kListPrintTabPane
                                                             : CScreenManager::kListPrintPane;
    } else if (m_nMode == kModeAddressBook) {
        first = CScreenManager::kListPane;
        second = m_nAddressCardChoice == ID_一覧表表示 ? -1 : CScreenManager::kAddressCardPane;
    } else {
        UINT& screen = m_nMode == kModeFront ? m_nFrontScreen : m_nBackScreen;
        second = SettingScreenPane(m_nMode, screen);
        if (second < 0)
            screen = ID_設定画面を閉じる;  // unknown screens fall back to the card alone
    }
    // One column in the list window, else the card window's two columns.
    if (second < 0)
        m_screen.ArrangePanes(CScreenManager::kListFrame, first, -1, -1, 0);
    else
        m_screen.ArrangePanes(CScreenManager::kCardFrame, first, second, -1, 1);
    // The list's own dialogs belong to the address-book mode: a card mode,
    // even one showing the list for printing, closes them.
    if (m_nMode != kModeAddressBook || !m_screen.IsPaneShown(CScreenManager::kListPane))
        CloseListDialogs();
    // The floating card comes back with the list it stood beside, once the
    // mode is on.
    else if (second < 0 && m_pSettings && IsCardDueWithList(*m_pSettings))
        PostMessage(kMsgCardWithList);
}

CPaneWnd* CMainFrame::EnsurePane(int id) {
    if (!m_screen.GetPane(id) && !m_screen.CreatePaneById(id))
        return nullptr;
    return dynamic_cast<CPaneWnd*>(m_screen.GetPane(id));
}

int CMainFrame::CurrentMode() const {
    // Nothing is made ahead while the start screen is up: its choice may
    // still end the program.
    return m_pInfoModuleHost || !m_hWnd ? kModeNone : m_nMode;
}

IModePreparationHost::Outcome CMainFrame::PrepareModeBar(int mode) {
    bool failed = false;
    bool made = m_bars.PrepareModeBar(mode, failed);
    // The card modes share the edit bar; after a start in the address book
    // it is not made yet. It is a dialog, which may take the focus.
    if (!made && !failed && mode != kModeAddressBook && !m_bars.HasEditBar()) {
        if (IsTyping())
            return Outcome::kNotNow;
        const HWND focus = ::GetFocus();
        made = m_bars.PrepareEditBar(failed);
        GiveFocusBack(focus);
    }
    return failed ? Outcome::kFailed : made ? Outcome::kMade : Outcome::kThere;
}

std::vector<int> CMainFrame::ModePanes(int mode) const {
    if (mode == kModeAddressBook) {
        if (m_nAddressCardChoice == ID_一覧表表示)
            return {CScreenManager::kListPane};
        return {CScreenManager::kListPane, CScreenManager::kAddressCardPane};
    }
    // The card pane is left to the first card mode's switch: made earlier
    // it would open a sheet of a side the user may never show.
    const int screen = SettingScreenPane(mode, mode == kModeFront ? m_nFrontScreen : m_nBackScreen);
    if (screen < 0)
        return {};
    return {screen};
}

bool CMainFrame::IsTyping() const {
    // Making a screen can move the keyboard focus into it (a dialog gives
    // its first field the focus even while hidden), and the address list or
    // a text field that loses the focus ends its edit: typed characters were
    // lost. Nothing is made while the focus is in the list or in a window
    // that takes typing (the card's own view excepted, which keeps nothing
    // on losing it).
    HWND focus = ::GetFocus();
    const auto within = [focus](const CFwWnd* pane) {
        return focus && pane && pane->m_hWnd && (focus == pane->m_hWnd || ::IsChild(pane->m_hWnd, focus));
    };
    const bool typing =
        focus && (::SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTALLKEYS));
    return within(m_screen.GetPaneWnd(CScreenManager::kListPane)) ||
           (typing && !within(m_screen.GetPaneWnd(CScreenManager::kCardPane)));
}

void CMainFrame::GiveFocusBack(HWND focus) {
    if (::GetFocus() != focus && (!focus || ::IsWindow(focus)))
        ::SetFocus(focus);
}

IModePreparationHost::Outcome CMainFrame::PreparePane(int id) {
    if (IsTyping())
        return Outcome::kNotNow;
    const HWND focus = ::GetFocus();
    // A pane made already may still have pieces its first showing would make.
    CScreenPane* pane = m_screen.GetPane(id);
    const bool made = pane ? pane->PrepareAhead() : m_screen.CreatePaneById(id, true);
    GiveFocusBack(focus);
    if (pane)
        return made ? Outcome::kMade : Outcome::kThere;
    return made ? Outcome::kMade : Outcome::kFailed;
}

void CMainFrame::RecalcLayout(BOOL notify) {
    // The child frames fill the MDI client; their splitter lays out the panes.
    CQxMDIFrame::RecalcLayout(notify);
}

int CMainFrame::ReadStoredMode() const {
    int mode = kModeFront;
    if (m_pSettings)
        m_pSettings->Store().GetInt(kStateKey, "Mode", &mode, kModeFront);
    return mode >= kModeFront && mode <= kModeAddressBook ? mode : kModeFront;
}

void CMainFrame::StoreMode(int mode) {
    if (m_pSettings)
        m_pSettings->SetMode(mode);
}

bool CMainFrame::ReadPlacement(WINDOWPLACEMENT& out) const {
    if (!m_pSettings)
        return false;
    WINDOWPLACEMENT placement{};
    int size = m_pSettings->Store().GetBinary(kStateKey, kPlacementName, &placement,
                                              static_cast<std::uint32_t>(sizeof placement));
    if (size != static_cast<int>(sizeof placement))
        return false;
    out = placement;
    return true;
}

// Close and shut-down.

void CMainFrame::OnClose() {
    WriteTypedText();
    if (m_bOpeningStartBook) {
        m_bCloseAfterStartBook = true;
        return;
    }
    if (m_nListPrintCommand)
        SendMessage(WM_COMMAND, ID_一覧印刷モードの終了, 0);
    // A frame whose close was refused keeps its object; a closed one is gone.
    m_nClosing = 1;
    HWND hwnd = m_hWnd;
    const BOOL closed = CloseFrame(0, 0);
    if (!closed && ::IsWindow(hwnd))
        m_nClosing = 0;
}

BOOL CMainFrame::CloseFrame(int kind, std::intptr_t argument) {
    CMainFrameCloseSteps steps(*this);
    return CCloseSequence::Run(steps, kind, argument) ? TRUE : FALSE;
}

int CMainFrame::EndAddressBookEngine() { return ADL_TermJyusyo(); }

void CMainFrame::ReadBarSettings() {
    if (!m_pSettings)
        return;
    CUserSettings& settings = *m_pSettings;
    settings.GetToolBar(&m_nToolBar, &m_nWideToolBar);
    settings.GetToolBox(&m_nToolBox, &m_nToolBoxPos);
    settings.GetIndexBar(&m_nKanaIndexBar, &m_nIndexType);
    settings.Store().GetInt(kStateKey, "SubToolOmote", &m_nFrontSubTool, 0);
    settings.Store().GetInt(kStateKey, "SubToolUra", &m_nBackSubTool, 0);
    settings.GetStatusBar(&m_nStatusBarShown);
}

void CMainFrame::SaveState() {
    if (!m_pSettings)
        return;
    CUserSettings& settings = *m_pSettings;
    if (m_nMode >= kModeFront && m_nMode <= kModeAddressBook)
        settings.SetMode(m_nMode);
    SaveColumnWidth();
    WriteColumnWidths();
    settings.SetSubTool(m_nFrontSubTool, m_nBackSubTool);
    settings.SetToolBar(m_nToolBar, m_nWideToolBar);
    m_nToolBoxPos = static_cast<int>(m_bars.ToolBoxSide(static_cast<DWORD>(m_nToolBoxPos)));
    settings.SetToolBox(m_nToolBox, m_nToolBoxPos);
    settings.SetIndexBar(m_nKanaIndexBar, m_nIndexType);
    settings.SetStatusBar(m_nStatusBarShown);
    m_bars.SavePositions(m_pSettings);
    settings.SetCard(static_cast<int>(m_nAddressCardChoice));
}

LRESULT CMainFrame::OnQueryEndSession(WPARAM wParam, LPARAM lParam) {
    if (!CFwFrameWnd::OnQueryEndSession(wParam, lParam))
        return FALSE;
    if (StartFinished()) {
        HWND hwnd = m_hWnd;
        OnClose();  // may delete this
        return ::IsWindow(hwnd) ? FALSE : TRUE;
    }
    return TRUE;
}

// Menus.

bool CMainFrame::IsInMenuLoop() { return g_inMenuLoop; }

void CMainFrame::OnInitMenuPopup(HMENU menu, UINT index, BOOL sysMenu) {
    CFwFrameWnd::OnInitMenuPopup(menu, index, sysMenu);
    if (sysMenu)
        return;
    // The frame's own marks first; the command status decides enabling.
    ApplyFrameMenuMarks(menu, CurrentMenuState());
    // The card modes' File menu lists the recent card files.
    if (m_nMode != kModeAddressBook && ::GetMenuState(menu, ID_はがきファイル開く, MF_BYCOMMAND) != static_cast<UINT>(-1))
        if (CRecentFileList* recent = CardRecentFiles())
            UpdateCardHistoryMenu(menu, *recent);
    SetMenuTextsFromCommandTable(menu, m_cmdInfo);
    if (m_cmdStatus.IsAttached())
        m_cmdStatus.UpdateMenu(menu);
    InsertRecentBookItems(menu);
    NameWindowMenuItems(menu, m_hWndMDIClient, [this](HWND child) { return ChildWindowName(child); });
}

std::wstring CMainFrame::ChildWindowName(HWND child) const {
    const CFwFrameWnd* list = m_screen.GetChildFrame(CScreenManager::kListFrame);
    const CFwFrameWnd* card = m_screen.GetChildFrame(CScreenManager::kCardFrame);
    if (list && child == list->m_hWnd)
        return EngineAddressBookTitle();
    if (card && child == card->m_hWnd) {
        std::wstring title;
        bool edited = false;
        GetCardTitle(title, edited);
        return title;
    }
    return {};
}

FrameMenuState CMainFrame::CurrentMenuState() const {
    FrameMenuState state;
    state.mode = m_nMode;
    state.frontScreen = m_nFrontScreen;
    state.backScreen = m_nBackScreen;
    state.columnCount = m_screen.GetColumnCount();
    // A bar's mark says what is on screen: the setting alone ticks a bar
    // that was never made.
    state.toolBar = m_nToolBar != 0 && IsBarShown(kToolBarId);
    state.wideToolBar = m_nWideToolBar != 0;
    state.kanaIndexBar = m_nKanaIndexBar != 0;
    state.statusBar = m_nStatusBarShown != 0 && IsBarShown(kStatusBarId);
    state.indexTabs = m_nIndexType != 0;
    state.toolBox = m_nToolBox != 0 && IsBarShown(kToolBoxId);
    state.itemFrameSelected = m_cmdStatus.IsItemFrameSelected();
    state.decorationKind = m_cmdStatus.DecorationKind();
    if (auto* list = dynamic_cast<CAddressListView*>(m_screen.GetPaneWnd(CScreenManager::kListPane)))
        state.perRecordDocuments = list->InPerRecordDocuments();
    // The address the current record's card goes to.
    if (const std::int32_t rid = GetCurrentRecordId(); rid > 0 && !IsNullRecord(rid))
        state.destinationTab = GetRecordDestinationTab(rid);
    state.cell = ReadCurrentCellMarks();
    if (m_nMode != 2) {
        const CardMenuFacts card = ReadCardMenuFacts();
        state.textDirection = card.textDirection;
        state.printImage = card.printImage;
    }
    if (m_pSettings) {
        CUserSettings& settings = *m_pSettings;
        state.sound = IsSoundEnabled(settings);
        int icon = 1;
        settings.GetAddressIcon(&icon);
        state.addressIcon = icon != 0;
        state.limitMargin = settings.GetLimitMargin() != 0;
        state.cardPopup = settings.GetCardPopupOption() != 0;
    }
    return state;
}

LRESULT CMainFrame::OnEnterMenuLoop(WPARAM, LPARAM) {
    g_inMenuLoop = true;
    return Default();
}

LRESULT CMainFrame::OnExitMenuLoop(WPARAM, LPARAM) {
    if (!g_inMenuLoop)
        return 0;
    g_inMenuLoop = false;
    return Default();
}

// System colours: the setting screen of column 1 is shown again so that its
// pictures are made anew with the new colours.
void CMainFrame::OnSysColorChange() {
    CFwWnd::OnSysColorChange();
    if (m_screen.GetColumnCount() < 2 || m_nMode < kModeFront || m_nMode > kModeAddressBook)
        return;
    const int pane = m_screen.GetColumnPane(1);
    SetDropAcceptMode(pane == 6 ? kDropOle : kDropShell);
    ArrangeModePanes();
    if (auto* shown = static_cast<CPaneWnd*>(m_screen.GetPane(pane)))
        ::RedrawWindow(shown->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// File drops.

void CMainFrame::OnDropFiles(HDROP drop) {
    ActivateFrame();
    ::SetForegroundWindow(m_hWnd);
    std::vector<std::u16string> paths;
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        wchar_t path[MAX_PATH + 1] = {};
        const UINT length = ::DragQueryFileW(drop, i, path, MAX_PATH + 1);
        if (length > 0 && length <= MAX_PATH)
            paths.emplace_back(reinterpret_cast<const char16_t*>(path), length);
    }
    ::DragFinish(drop);
    OpenFileList(paths);
}

BOOL CMainFrame::OpenFileList(std::span<const std::u16string> paths) {
    return OpenDroppedFileList(*this, paths, m_nMode) ? TRUE : FALSE;
}

int CMainFrame::OpenCardFile(const std::u16string& path, bool) {
    if (!m_screen.GetPane(CScreenManager::kCardPane))
        m_screen.CreatePaneById(CScreenManager::kCardPane);
    if (auto* host = dynamic_cast<ICardFileHost*>(m_screen.GetPane(CScreenManager::kCardPane))) {
        if (!host->AcceptsDroppedCard())
            return 0;
        return host->OpenCardFileByPath(std::wstring(path.begin(), path.end())) ? 0 : -1;
    }
    CFwWinApp* app = FwGetApp();
    if (!app)
        return -1;
    const std::string name = qn::misc::Utf16ToCp932(path);
    return app->OpenDocumentFile(name.c_str()) ? 0 : -1;
}

int CMainFrame::OpenAddressBookFile(const std::u16string& path, bool) { return OpenAddressBookInFrame(*this, path); }

void CMainFrame::SetDropAcceptMode(int mode) { m_dropAcceptance.Set(mode, *this); }

void CMainFrame::AcceptShellDrops(bool on) { DragAcceptFiles(on ? TRUE : FALSE); }

void CMainFrame::RegisterOleTarget(bool on) {
    m_dropTarget.Revoke();
    if (on)
        m_dropTarget.Register(this);
}

// Size and special messages.

int CMainFrame::MinimumTrackWidth(int dpi) { return dpi < 144 ? 1024 : 1560; }

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = MinimumTrackWidth(ScreenDpi());
    info->ptMinTrackSize.y = 560;
    if (m_dwFrameOptions & kFullScreenMaximize) {
        RECT work{};
        if (::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
            info->ptMaxPosition = {work.left, work.top};
            info->ptMaxSize = {work.right - work.left, work.bottom - work.top};
            info->ptMaxTrackSize = info->ptMaxSize;
        }
    }
}

void CMainFrame::BringToTop() {
    HWND foreground = ::GetForegroundWindow();
    const DWORD mine = ::GetCurrentThreadId();
    const DWORD theirs = foreground ? ::GetWindowThreadProcessId(foreground, nullptr) : mine;
    const bool attach = theirs != mine && ::AttachThreadInput(theirs, mine, TRUE);
    ::BringWindowToTop(m_hWnd);
    ::SetForegroundWindow(m_hWnd);
    if (attach)
        ::AttachThreadInput(theirs, mine, FALSE);
}

LRESULT CMainFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETTINGCHANGE ||
        (msg == WM_POWERBROADCAST && (wParam == PBT_APMRESUMECRITICAL || wParam == PBT_APMRESUMESUSPEND ||
                                      wParam == PBT_APMRESUMESTANDBY))) {
        PostMessage(WM_COMMAND, kCmdRefreshAfterSystemChange, 0);
    } else if (msg == kMsgBringToTop) {
        BringToTop();
        return 1;
    } else if (msg == InfoModuleMessage()) {
        // The module runs inside this program on this thread: a message
        // from another thread or process carries nothing we may read.
        if (::InSendMessageEx(nullptr) != ISMEX_NOSEND || !m_pInfoModuleHost || !lParam)
            return 0;
        std::uint8_t bytes[InfoModuleRecordSize(sizeof(void*))] = {};
        SIZE_T read = 0;
        if (!::ReadProcessMemory(::GetCurrentProcess(), reinterpret_cast<const void*>(lParam), bytes, sizeof bytes,
                                 &read) ||
            read != sizeof bytes)
            return 0;
        std::optional<InfoModuleRecord> record = ParseInfoModuleRecord(bytes, sizeof(void*));
        if (!record)
            return 0;
        return OnInfoModuleCommand(static_cast<int>(wParam), record->action, record->callback);
    }
    if (IsPrinterChangeMessage(msg)) {
        // The base handling first (font lists), then whoever keeps the old
        // printer's settings lets them go.
        const LRESULT result = CQxMDIFrame::WindowProc(msg, wParam, lParam);
        NotifyPrinterChange(PrinterChangeDevice(msg, lParam));
        return result;
    }
    return CQxMDIFrame::WindowProc(msg, wParam, lParam);
}

BOOL CMainFrame::PreTranslateMessage(MSG* msg) {
    if (CAutoBackupTimers::IsUserInput(msg->message))
        m_autoBackup.NoteUserInput();
    // The key table stands in for an accelerator table of the frame and its
    // panes; other top-level windows (modeless dialogs) keep their keys.
    if (msg->hwnd && (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd)) && m_keyTable.TranslateKey(*msg))
        return TRUE;
    return CQxMDIFrame::PreTranslateMessage(msg);
}

BOOL CMainFrame::OnOwnCopyData(ULONG_PTR id, const void* data, DWORD size) {
    std::optional<std::array<std::string, 4>> strings =
        ParsePhotoLinkData(id, std::span(static_cast<const std::uint8_t*>(data), data ? size : 0));
    if (!strings)
        return CQxMDIFrame::OnOwnCopyData(id, data, size);
    m_photoLink = *strings;
    PostMessage(PhotoLinkCommandMessage(), 0x10000, 0);
    return TRUE;
}

void CMainFrame::GetMessageString(UINT id, CString& text) const {
    if (id >= 0x8000 && id <= 0x9FFF && m_cmdInfo.IsLoaded()) {
        std::wstring prompt = m_cmdInfo.GetPrompt(id, 0);
        text = WideToCp932(prompt).c_str();
        return;
    }
    // A busy text stays up over the idle prompt until its work ends.
    if (const std::wstring held = HeldStatusMessage(); id == kIdlePrompt && !held.empty()) {
        text = WideToCp932(held).c_str();
        return;
    }
    CQxMDIFrame::GetMessageString(id == kIdlePrompt ? kIdlePrompt : id, text);
}

void CMainFrame::OnUpdateCommandRange(CFwCmdUI* ui) { UpdateCommandFromStatus(*ui, &m_cmdStatus); }

BOOL CMainFrame::OnCommandToolTip(UINT, NMHDR* header, LRESULT* result) {
    UINT_PTR id = header->idFrom;
    const bool ansi = header->code == TTN_NEEDTEXTA;
    const UINT flags = ansi ? reinterpret_cast<NMTTDISPINFOA*>(header)->uFlags
                            : reinterpret_cast<NMTTDISPINFOW*>(header)->uFlags;
    if (flags & TTF_IDISHWND)
        id = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(id)));
    // While a dialog runs its modal loop the frame's tips stay away.
    if (id < 0x8000 || id > 0x9FFF || !m_cmdInfo.IsLoaded() || InModalState())
        return FALSE;
    // The drop-down forms of three buttons carry the commands' own tips.
    switch (id) {
    case ID_並べ替えWrap: id = ID_並べ替え; break;
    case ID_条件を指定して絞り込みWrap: id = ID_条件を指定して絞り込み; break;
    case ID_一覧印刷Wrap: id = ID_一覧印刷; break;
    default: break;
    }
    std::wstring tip = m_cmdInfo.GetToolTip(static_cast<UINT>(id), 0);
    if (tip.empty())
        tip = m_cmdInfo.GetName(static_cast<UINT>(id));
    if (ansi) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        const std::string bytes = qn::misc::Utf16ToCp932(std::u16string(tip.begin(), tip.end()));
        ::lstrcpynA(info->szText, bytes.c_str(), static_cast<int>(sizeof info->szText));
    } else {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        ::lstrcpynW(info->szText, tip.c_str(), static_cast<int>(sizeof info->szText / sizeof info->szText[0]));
    }
    *result = 0;
    return TRUE;
}

// The start screen's information module.

LRESULT CMainFrame::OnInfoModuleCommand(int kind, int action, std::uint64_t callback) {
    CInfoModuleHost* host = m_pInfoModuleHost;
    if (!host || callback != host->CallbackIdentity())
        return 0;
    const bool available = IsInfoModuleActionAvailable(action, host->IsSampleSelected(), host->HasDraftFiles());
    if (kind == kInfoModuleQuery)
        return available ? 1 : 0;
    if (kind != kInfoModuleRun || !available)
        return 0;
    if (IsInfoModuleCallbackAction(action))
        return host->CallBack(action);
    switch (action) {
    case 10:
        ShowMessageCode(kInfoModuleNotice);
        return 1;
    case 12:
        if (m_pSettings) {
            const bool on = !IsSoundEnabled(*m_pSettings);
            SetSoundEnabled(*m_pSettings, on);
            host->TellSoundState(on);
            return 1;
        }
        return 0;
    case 8:
        // The chosen unfinished card ends the screen through the module.
        if (host->ChooseDraft())
            return host->CallBack(action);
        return host->HasDraftFiles() ? 0 : 1;
    case 5:
        // Another sample set: the module shows its screen again with it.
        return host->SwitchSample() ? host->CallBack(action) : 0;
    case 9:
        return OpenLinkPage(m_hWnd, &GetZipCodeUrl) ? 1 : 0;
    case 11:
        SendMessage(WM_COMMAND, ID_困ったときは, 0);
        return 1;
    case 13:
        return OpenLinkPage(m_hWnd, &GetFurtherLinkUrl) ? 1 : 0;
    default:
        return 0;
    }
}

void CMainFrame::GetInfoModulePath(std::string& out) const {
    const CString folder = GetProgramFolder();
    std::string path(folder.GetString(), static_cast<std::size_t>(folder.GetLength()));
    if (!path.empty())
        path += "\\GM";
    path += "\\";
    // Without a selected sample the module of no sample is used.
    const bool sample = m_pInfoModuleHost && m_pInfoModuleHost->IsSampleSelected();
    path += sample ? "PTADEFGM.DLL" : "PTANULGM.DLL";
    if (::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        path.clear();
    out = path;
}

// Caption.

bool CMainFrame::IsBarShown(UINT id) const {
    HWND bar = ::GetDlgItem(m_hWnd, static_cast<int>(id));
    return bar && ::IsWindowVisible(bar);
}

bool CMainFrame::AddressBookChanged() const {
    return m_cmdStatus.IsAttached() && !m_cmdStatus.IsConditionSet(w2cond::kNoUnsavedChanges);
}

void CMainFrame::GetCardTitle(std::wstring& title, bool& edited) const {
    const auto* cards = dynamic_cast<const ICardFileHost*>(m_screen.GetPaneWnd(CScreenManager::kCardPane));
    if (!cards || !cards->GetActiveCardTitle(title, edited)) {
        title = L"新規はがき";
        edited = false;
    }
}

void CMainFrame::AddressBookReplaced() {
    // The engine keeps the unsaved-changes condition itself; only the
    // caption follows here.
    UpdateTitle();
}

void CMainFrame::CEngineStatusLink::SetCondition(std::uint32_t id, bool set) {
    if (!m_status.IsAttached())
        return;
    if (set)
        m_status.SetCondition(id);
    else
        m_status.ClearCondition(id);
}

// Save questions.

bool CMainFrame::AskSaveAddressBook() {
    // What was typed last is in the book that is saved, or asked about.
    FinishListEdit();
    const int mode = m_nMode;
    CFrameBookUi ui(*this);
    if (QuerySaveAddressBookOnExit(ui))
        return true;
    SwitchWorkMode(mode);
    return false;
}

bool CMainFrame::AskSaveAll() {
    // What was typed last is in the book that is saved, or asked about.
    FinishListEdit();
    const int mode = m_nMode;
    CFrameBookUi ui(*this);
    if (QuerySaveAddressBookOnExit(ui) && AskSaveModifiedCards())
        return true;
    SwitchWorkMode(mode);
    return false;
}

namespace {
CMainFrame::UnfinishedCardSave g_unfinishedCardSave = nullptr;
}  // namespace

void CMainFrame::SetUnfinishedCardSave(UnfinishedCardSave save) { g_unfinishedCardSave = save; }

bool CMainFrame::AskSaveCards(std::intptr_t choice) {
    if (!g_unfinishedCardSave)
        return AskSaveAll();
    FinishListEdit();
    const int mode = m_nMode;
    CFrameBookUi ui(*this);
    if (QuerySaveAddressBookOnExit(ui) && g_unfinishedCardSave(static_cast<int>(choice)))
        return true;
    SwitchWorkMode(mode);
    return false;
}

bool CMainFrame::AskSaveModifiedCards() {
    CFwWnd* pane = m_screen.GetPaneWnd(CScreenManager::kCardPane);
    auto* host = dynamic_cast<ICardFileHost*>(pane);
    if (!host || !host->HasModifiedCards())
        return true;
    // The cards are asked about where the user sees them.
    if (m_nMode == kModeAddressBook) {
        auto* side = dynamic_cast<ICardSideDocument*>(pane);
        SwitchWorkMode(side && side->GetCurrentSide() == 1 ? kModeBack : kModeFront);
    }
    return host->SaveModifiedCards();
}

// Address-book file commands.

void CMainFrame::OnAddrFileNew() {
    CFrameBookUi ui(*this);
    FinishListEdit();
    NewAddressBook(ui);
}

void CMainFrame::OnAddrFileOpen() {
    CFrameBookUi ui(*this);
    FinishListEdit();
    OpenAddressBookByDialog(ui, false);
    KeepAnAddressBook();
}

void CMainFrame::OpenStartAddressBook() {
    if (!m_pSettings)
        return;
    m_bOpeningStartBook = true;
    {
        CFrameBookUi ui(*this);
        const StartBookResult result = ::OpenStartAddressBook(ui, *m_pSettings);
        if (result == StartBookResult::Missing)
            OnAddrBookSwitch();
        else if (result == StartBookResult::NotOpened)
            KeepAnAddressBook();
    }
    EndStartBookOpening();
}

// A close asked for while the start's book was read runs once it is open.
void CMainFrame::EndStartBookOpening() {
    m_bOpeningStartBook = false;
    if (m_bCloseAfterStartBook) {
        m_bCloseAfterStartBook = false;
        PostMessage(WM_CLOSE);
    }
}

bool CMainFrame::OpenUnfinishedAddressBook(const std::wstring& backupPath) {
    m_bOpeningStartBook = true;
    bool opened = false;
    {
        CFrameHold hold;
        CFrameBookUi ui(*this);
        const int result = OpenAddressBookBackup(ui, backupPath);
        opened = result == kOpenDone;
        if (opened) {
            std::error_code ec;
            std::filesystem::remove(std::filesystem::path(backupPath), ec);
        } else {
            ShowOpenResult(ui, result);
            KeepAnAddressBook();
        }
        // Unlisted, a backup that could not be read stays on disk after a
        // normal end rather than being deleted with the others.
        if (m_pSettings)
            CUnfinishedWork(m_pSettings->Store()).Forget(UnfinishedKind::AddressBook, backupPath);
    }
    EndStartBookOpening();
    return opened;
}

// A failed read may have let the book go; the frame never stays without one.
void CMainFrame::KeepAnAddressBook() {
    if (ADL_ChkJyusyoState() != 0 && ADL_InitJyusyo() != 0) {
        ShowMessageCode(kBookLostMessage);
        PostMessage(WM_CLOSE);
    }
    AddressBookReplaced();
}

// What is being typed in a list cell belongs to the book the command works on.
void CMainFrame::FinishListEdit() { CFrameBookCommandUi(*this).FinishPendingEdits(); }

void CMainFrame::OnAddrFileAppend() {
    CFrameBookUi ui(*this);
    FinishListEdit();
    OpenAddressBookByDialog(ui, true);
}

void CMainFrame::OnAddrFileSave() {
    CFrameBookUi ui(*this);
    FinishListEdit();
    RunOverwriteCommand(ui);
}

void CMainFrame::OnAddrFileSaveAs() {
    CFrameBookUi ui(*this);
    FinishListEdit();
    RunSaveAsCommand(ui);
}

void CMainFrame::OnAddrFileOtherSave() {
    CFrameBookUi ui(*this);
    FinishListEdit();
    ExportAddressBookByDialog(ui);
}

void CMainFrame::OnAddrFileImport() {
    CFrameBookUi ui(*this);
    FinishListEdit();
    RunImportNavigator(ui, ImportNaviFolder());
    ClearStartCommandFlags();
    KeepAnAddressBook();
}

void CMainFrame::OnAddrBookSwitch() {
    CFrameBookUi ui(*this);
    FinishListEdit();
    RunAddressBookSwitch(ui);
    KeepAnAddressBook();
}

void CMainFrame::OnAddrFileSearch() {
    CFrameBookUi ui(*this);
    FinishListEdit();
    RunAddressBookSearch(ui);
    KeepAnAddressBook();
}

void CMainFrame::OnAddrRecentList() {
    FinishListEdit();
    RunAddressBookHistory(*this);
    KeepAnAddressBook();
}

void CMainFrame::OnSenderExport() {
    if (m_pSettings)
        ExportSenders(GetSafeHwnd(), *m_pSettings);
}

void CMainFrame::OnSenderImport() {
    if (!m_pSettings)
        return;
    ImportSenders(GetSafeHwnd(), *m_pSettings, [this] {
        NotifySendersImported();
        RefreshSenderPanes(m_screen);
    });
}

void CMainFrame::OnAddrBookDeposit() {
    CFrameBookUi ui(*this);
    DepositAddressBook(ui, m_hWnd, false);
    ClearStartCommandFlags();
}

void CMainFrame::OnAddrRecentFile(UINT id) {
    FinishListEdit();
    OpenRecentAddressBook(*this, static_cast<int>(id - ID_住所録ファイル履歴1) + 1);
}

void CMainFrame::UpdateTitle() {
    if (!StartFinished() || !m_hWnd)
        return;
    FrameTitleParts parts;
    parts.mode = m_nMode;
    GetCardTitle(parts.card, parts.cardEdited);
    parts.book = EngineAddressBookTitle();
    parts.bookChanged = AddressBookChanged();
    const std::wstring title = FormatFrameTitle(parts);
    if (!title.empty())
        ::SetWindowTextW(m_hWnd, title.c_str());
    if (m_pServices)
        m_pServices->UpdateModifiedFlags(parts.cardEdited, parts.bookChanged);
}
