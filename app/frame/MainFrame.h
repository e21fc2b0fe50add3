#pragma once
// CMainFrame: the program's main window. Holds the window table, the menus
// of the card modes (108) and of the address-book mode (238), and switches
// between the three screen modes.
#include <windows.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "addressbook/Adl.h"
#include "app/frame/AutoBackupTimers.h"
#include "app/frame/DroppedFiles.h"
#include "app/frame/FrameBars.h"
#include "app/frame/FrameServices.h"
#include "app/commands/FrameMenuMarks.h"
#include "app/frame/FrameSupport.h"
#include "app/frame/MainDropTarget.h"
#include "app/frame/MainFrameHost.h"
#include "app/frame/ModePreparation.h"
#include "app/frame/QxMDIFrame.h"
#include "app/frame/ResourceCheck.h"
#include "services/panes/ScreenManager.h"
#include "services/panes/ScreenMode.h"
#include "commands/CommandIds.h"
#include "uilib/commands/QxCmdInfo.h"
#include "uilib/commands/QxKeyTable.h"
#include "app/frame/FrameConditionSource.h"
#include "uilib/commands/W2CmdStatus.h"

class CCmdStateBatch;
class CPaneWnd;
class CInfoModuleHost;
class CUserSettings;

constexpr UINT kCardMenuId = 108;
constexpr UINT kAddressMenuId = 238;
constexpr UINT kCmdFrontDesignMode = ID_おもて編集;
constexpr UINT kCmdBackDesignMode = ID_うら編集;
constexpr UINT kCmdAddressBookMode = ID_住所録編集;
constexpr UINT kCmdRefreshAfterSystemChange = ID_再表示;
constexpr UINT kMsgBringToTop = WM_USER + 18;
constexpr UINT_PTR kResourceCheckTimer = 100;

class CMainFrame : public CQxMDIFrame,
                   private CDroppedFileTargets,
                   private CDropSwitches,
                   private IModePreparationHost {
public:
    // The user settings and the application's services; both may be null
    // (a frame without them keeps nothing and asks nothing).
    explicit CMainFrame(CUserSettings* settings = nullptr, IFrameServices* services = nullptr);
    ~CMainFrame() override;

    // Creates the frame from resource 108; exitAfterMs > 0 closes it after that time.
    BOOL CreateMain(UINT exitAfterMs);

    int GetMode() const { return m_nMode; }
    // Switches to mode 0, 1 or 2; the common work of the three mode commands.
    BOOL SetMode(int mode);
    // Switches when the mode differs; the start-up's entry. Then posts the
    // command the start screen asked for (import navigator or deposit), once.
    void SwitchWorkMode(int mode);
    // The import navigator or the deposit ran: the start screen's ask is done.
    void ClearStartCommandFlags();
    // Puts menu 108 or 238 on the menu bar; other ids do nothing.
    void SetMenuBar(UINT menuId);
    UINT GetMenuBarId() const { return m_nMenuBarId; }

    // Closes in the fixed order after the save question of the kind (0 all,
    // 1 address books, 2 cards); true when the frame is gone. The object is
    // deleted then.
    BOOL CloseFrame(int kind, std::intptr_t argument);
    // Writes the mode and the bar settings to the user settings.
    void SaveState();
    // Opens dropped files in order; false when one stopped the list.
    BOOL OpenFileList(std::span<const std::u16string> paths);
    // 0 none, 1 shell drops, 2 OLE drops.
    void SetDropAcceptMode(int mode);
    int GetDropAcceptMode() const { return m_dropAcceptance.Get(); }
    // The start screen's module file, empty when it does not exist.
    void GetInfoModulePath(std::string& out) const;
    // The start screen registers itself while its module runs (null: none).
    void SetInfoModuleHost(CInfoModuleHost* host) { m_pInfoModuleHost = host; }
    // The exit that keeps the cards as an unfinished card (close kind 2)
    // hands them to this save, given the quit dialog's choice; true: kept.
    using UnfinishedCardSave = bool (*)(int choice);
    static void SetUnfinishedCardSave(UnfinishedCardSave save);
    // The "GM_WM_COMMAND" work: kind 2 asks, kind 1 runs an action.
    LRESULT OnInfoModuleCommand(int kind, int action, std::uint64_t callback);
    // Set while a menu loop runs.
    static bool IsInMenuLoop();
    // 1024 below 144 dots per inch, else 1560.
    static int MinimumTrackWidth(int dpi);
    const std::array<std::string, 4>& GetPhotoLinkStrings() const { return m_photoLink; }

    CScreenManager& GetScreenManager() { return m_screen; }
    // The setting screen (its show command) of the card mode now shown; 0 in
    // the address-book mode.
    UINT GetCurrentSettingScreen() const {
        return m_nMode == kModeFront ? m_nFrontScreen : m_nMode == kModeBack ? m_nBackScreen : 0;
    }
    // The pane of that id, created on first use; null on failure.
    CPaneWnd* EnsurePane(int id);
    // Called while the program is idle: makes one piece of what the first
    // switch to another mode would make; true while pieces are left.
    bool PrepareOtherModes() { return m_modePreparation.RunNext(*this); }
    void RecalcLayout(BOOL notify = TRUE) override;

    // The card column's width of each mode; 0 until one is known.
    int GetModeColumnWidth(int mode) const;
    // Gives the card window's column 0 the width of the current mode (190
    // when the mode's setting screen is widened); only with two columns.
    void ApplyColumnWidth();
    // Remembers column 0's width for the current mode; only with two columns.
    void SaveColumnWidth();
    // Mode 0 or 1: the setting screen takes all but 190 of the width.
    void WidenSettingScreen();
    // Mode 0 or 1: the setting screen gets back the width it had before.
    void NarrowSettingScreen();
    bool IsSettingScreenWide() const;
    // Key set 1001, then the one of the mode and its setting screen.
    void SelectKeySet();
    // Switches the key table to the set; the set before it.
    int SelectMainKeySet(int set) { return m_keyTable.SelectMap(set, 0); }
    // Beside ひと言入力 in a card mode the address list's keys (find, the
    // arrows into the list ...) hold while the list has the focus, the
    // common keys once it loses it; elsewhere nothing changes.
    void SwitchMessagePanelKeySet(bool listFocused);
    int GetMainKeySet() const { return m_keyTable.GetMapId(); }
    CW2CmdStatus& GetCmdStatus() { return m_cmdStatus; }
    CUserSettings* GetUserSettings() const { return m_pSettings; }
    CFrameBars& GetBars() { return m_bars; }
    // The card options as stored ("VozodoOption"): the command bars' exit button follows them.
    void ApplyExitButton(int cardOptions);
    // The tool box and the kana index bar shown or hidden for the mode, the
    // panes on screen and their settings.
    void ShowSmallBars();
    // The command status as the address-book engine sets conditions in it.
    IAdlCommandStatus& GetEngineStatus() { return m_engineStatus; }
    // The caption: mode, card and address book with their unsaved marks;
    // nothing before the start has finished.
    void UpdateTitle();
    // Another address book is open: it starts without unsaved changes.
    void AddressBookReplaced();
    // The book kept from the last run, once the first screen stands; a kept
    // book that is gone offers the book switch.
    void OpenStartAddressBook();
    // In place of it, the book a killed run left unsaved, read back from its
    // automatic backup, which is then deleted. False when it could not be
    // read (said so); the backup stays on disk, no longer listed.
    bool OpenUnfinishedAddressBook(const std::wstring& backupPath);
    // Whether the address book has unsaved changes (condition 0x0F800036 clear).
    bool AddressBookChanged() const;
    // The caption's card part: the active card's name and its unsaved mark.
    void GetCardTitle(std::wstring& title, bool& edited) const;
    // Timers 90 and 91, the hold counter and the time of the last input.
    CAutoBackupTimers& GetAutoBackup() { return m_autoBackup; }
    BOOL PreTranslateMessage(MSG* msg) override;
    // The card window's pane takes the card commands first, in the card modes.
    BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) override;
    // A command works on the card as the user sees it: what was typed into
    // the text screen's box is written first.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Mode settings of the frame.
    UINT m_nFrontScreen = ID_おもてレイアウト設定を表示;
    UINT m_nBackScreen = ID_うらレイアウト設定を表示;
    UINT m_nAddressCardChoice = ID_住所録カードを表示;
    // The screen each side showed before its setting screen was closed.
    UINT m_nFrontScreenBeforeClose = ID_おもてレイアウト設定を表示;
    UINT m_nBackScreenBeforeClose = ID_うらレイアウト設定を表示;
    int m_nRequestedStartMode = kModeNone;
    // StartFlag bits the start screen set; one command is posted for them
    // after the first mode switch.
    unsigned m_nStartFlags = 0;
    bool m_bStartCommandPosted = false;
    // Bar settings, read at creation and written back at close.
    int m_nToolBar = 1;
    int m_nWideToolBar = 1;
    int m_nToolBox = 0;
    int m_nToolBoxPos = 5120;
    int m_nKanaIndexBar = 0;
    int m_nIndexType = 0;
    int m_nFrontSubTool = 0;
    int m_nBackSubTool = 0;
    int m_nStatusBarShown = 1;
    // 1 while a close runs from WM_CLOSE; afterwards its result.
    int m_nClosing = 0;
    // A close from outside (another program, taskkill) while the start asks
    // about a gone book waits for the answer: the questions run on this frame.
    bool m_bOpeningStartBook = false;
    bool m_bCloseAfterStartBook = false;

protected:
    FW_DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnTimer(UINT_PTR id);
    void OnFrontDesignMode();
    void OnBackDesignMode();
    void OnAddressBookMode();
    void OnExit();
    void OnToggleKanaIndex();
    void OnToggleIndexTabs();
    void OnToggleToolBox();
    // The view menu's and the list toolbar's toggles around the list.
    void OnHideKanaIndex();
    void OnKanaIndexAsBar();
    void OnKanaIndexAsTabs();
    void OnToggleEditBar();
    void OnToggleStatusBar();
    void OnToggleEditBarInCardModes();
    void OnToggleAddressIcons();
    void ApplyModeBars();
    // The address book's list-print screens (一覧印刷): the preview beside
    // the simple panel, with the list-print command bar.
    void OnListPrint();
    void OnListPrintEnd();
    void OnListPrintList(UINT id);
    void ShowListPrintPanes();
    void OnNextSheetTab();
    void OnPreviousSheetTab();
    LRESULT OnFirstMode(WPARAM, LPARAM);
    LRESULT OnSideMessage(WPARAM code, LPARAM);
    LRESULT OnCardWithList(WPARAM, LPARAM);
    void OnClose();
    LRESULT OnQueryEndSession(WPARAM, LPARAM);
    void OnInitMenuPopup(HMENU menu, UINT index, BOOL sysMenu);
    // The name the window list gives a child frame: the book's or the card's.
    std::wstring ChildWindowName(HWND child) const;
    LRESULT OnEnterMenuLoop(WPARAM, LPARAM);
    LRESULT OnExitMenuLoop(WPARAM, LPARAM);
    void OnSysColorChange();
    void OnDropFiles(HDROP drop);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    // The address-book file commands.
    void OnAddrFileNew();
    void OnAddrFileOpen();
    void OnAddrFileAppend();
    void OnAddrFileSave();
    void OnAddrFileSaveAs();
    void OnAddrFileOtherSave();
    void OnAddrFileImport();
    void OnSenderExport();
    void OnSenderImport();
    void OnAddrBookDeposit();
    void OnAddrRecentFile(UINT id);
    void OnAddrBookSwitch();
    void OnAddrFileSearch();
    void OnAddrRecentList();
    void FinishListEdit();
    void KeepAnAddressBook();
    void EndStartBookOpening();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Toolbar buttons follow the command status; their tips come from the
    // command table.
    void OnUpdateCommandRange(CFwCmdUI* ui);
    BOOL OnCommandToolTip(UINT id, NMHDR* header, LRESULT* result);
    void GetMessageString(UINT id, CString& text) const override;
    BOOL OnOwnCopyData(ULONG_PTR id, const void* data, DWORD size) override;

    // The save questions of the open address book and cards; true: go on.
    // A cancel switches back to the mode the question started in.
    virtual bool AskSaveAll();
    virtual bool AskSaveAddressBook();
    virtual bool AskSaveCards(std::intptr_t argument);
    // Seams to the work of screens not built yet.
    // The periodic resource check of the start-up.
    virtual void RunResourceCheck() { CheckResources(m_hWnd, MeasureResources()); }
    // 0 when the address-book engine ended.
    virtual int EndAddressBookEngine();
    // Opening a dropped card or address book; below 0 stops the drop.
    int OpenCardFile(const std::u16string& path, bool last) override;
    int OpenAddressBookFile(const std::u16string& path, bool last) override;
    bool CheckOpenedCard() override { return true; }

    bool ReadPlacement(WINDOWPLACEMENT& out) const override;
    // The command bar spans the frame, so a bar docked beside it would be
    // out of sight: the frame's dock bars start a new row for such a bar.
    CQxDockBar* CreateDockBar(DWORD sides) override;
    // The mode stored by the last run, kModeFront when none.
    virtual int ReadStoredMode() const;
    virtual void StoreMode(int mode);

private:
    // What was typed into the text screen's box goes into its frames.
    void WriteTypedText();
    // The bars by their child-window ids: the edit bar, the status bar, and
    // the tool box as the frame will make it.
    static constexpr UINT kToolBarId = CWrenToolBar::kTemplateId, kStatusBarId = 0xE801, kToolBoxId = CFrameBars::kToolBoxId;
    bool IsBarShown(UINT id) const;

    // Setting-screen command of a card mode to its pane id; -1: the card alone.
    static int SettingScreenPane(int mode, UINT screen);
    void ArrangeModePanes();
    // What the frame's own menu marks depend on.
    FrameMenuState CurrentMenuState() const;
    void AcceptShellDrops(bool on) override;
    void RegisterOleTarget(bool on) override;
    void ReadBarSettings();
    void ReadColumnWidths();
    void WriteColumnWidths();
    // The command information, key table and command status of resource 108.
    bool SetUpCommands();
    // Brings the frame to the top, also when another thread is in front.
    void BringToTop();
    bool StartFinished() const { return m_pServices && m_pServices->StartFinished(); }
    // The card window's modified sheets, each shown and asked about.
    bool AskSaveModifiedCards();
    friend class CMainFrameCloseSteps;
    friend class CMainFrameBookSteps;

    CUserSettings* m_pSettings = nullptr;
    IFrameServices* m_pServices = nullptr;
    // The subsystems reach the frame through this, registered while the window exists.
    CMainFrameHost m_host{*this};
    CScreenManager m_screen;
    int m_nMode = kModeNone;
    // The list-print bar's pressed button; 0 outside the list-print screens.
    UINT m_nListPrintCommand = 0;
    UINT m_nMenuBarId = kCardMenuId;
    HMENU m_hMenuCard = nullptr;
    HMENU m_hMenuAddress = nullptr;
    UINT m_nExitAfterMs = 0;
    CQxCmdInfo m_cmdInfo;
    CQxKeyTable m_keyTable;
    CFrameConditionSource m_conditionSource;
    CW2CmdStatus m_cmdStatus;
    std::array<int, 3> m_columnWidth{};
    // Modes 0 and 1: the setting screen is widened, the card column is 190.
    std::array<bool, 2> m_wideScreen{};
    CDropAcceptance m_dropAcceptance;
    CMainDropTarget m_dropTarget;
    CInfoModuleHost* m_pInfoModuleHost = nullptr;
    std::array<std::string, 4> m_photoLink;
    CEngineBackupSource m_backupSource;
    CAutoBackupTimers m_autoBackup;
    CFrameBars m_bars;
    CModePreparation m_modePreparation;
    // IModePreparationHost
    int CurrentMode() const override;
    Outcome PrepareModeBar(int mode) override;
    std::vector<int> ModePanes(int mode) const override;
    Outcome PreparePane(int id) override;
    // Whether the user may be typing where a window made now could take the focus.
    bool IsTyping() const;
    // The address book's tool box shows in its list mode while the user has it on.
    bool IsToolBoxWanted() const;
    static void GiveFocusBack(HWND focus);
    // The engine sets the book's conditions (unsaved changes ...) here.
    class CEngineStatusLink : public IAdlCommandStatus {
    public:
        explicit CEngineStatusLink(CW2CmdStatus& status) : m_status(status) {}
        void SetCondition(std::uint32_t id, bool set) override;

    private:
        CW2CmdStatus& m_status;
    } m_engineStatus{m_cmdStatus};
};

// The running main frame, or null.
CMainFrame* GetMainFrame();
// The command conditions of a card mode's setting screen (ID_設定画面を閉じる: the card
// alone) and of its wide-screen flag.
void AddSettingScreenConditions(CCmdStateBatch& batch, UINT screen, bool wide);
