#pragma once
// CCardPane: the card window's side view (pane 1 of the window table). It
// holds the card document, shows the active sheet's view below the strip of
// sheet tabs, and takes the card file commands of the main window.
#include <windows.h>

#include <memory>

#include "services/panes/SheetTabSwitch.h"
#include "services/panes/CardSessionLink.h"
#include "services/panes/CardSheetBackupSource.h"
#include "services/panes/CardSideSwitch.h"
#include "services/panes/PanelTabCtrl.h"
#include "services/panes/ScreenManager.h"
#include "services/panes/ScreenToolBox.h"
#include "card/AddresseeSide.h"
#include "card/BothSidesPreview.h"
#include "card/CardDocument.h"
#include "card/CardEngineEvents.h"
#include "card/CardStrip.h"
#include "card/FrameArrangeDialog.h"
#include "framework/FwView.h"

inline constexpr char kCardPaneClass[] = "PortacdCardPane";

class CUserSettings;

class CCardPane : public CFwView,
                  public CScreenPane,
                  public ICardSideDocument,
                  public ISheetTabHost,
                  public CCardSessionLink,
                  public ICardSheetBackups,
                  public ICardFileHost,
                  public ICardStripHost,
                  private ICardSheetListener {
    FW_DECLARE_DYNCREATE(CCardPane)
public:
    static constexpr int kTabStripHeight = 25;
    // The room kept free right of the tabs for the settings corner.
    static constexpr int kCornerWidth = 44;
    static constexpr UINT kCornerBarId = 6006;

    CCardPane();
    ~CCardPane() override;

    CCardDocument* GetCardDocument() const { return m_document.get(); }
    CCardEngineEvents* GetEngineEvents() const { return m_events.get(); }
    // 枠の配置 beside the card: opened, or brought forward when it is open.
    void OpenFrameArrangeDialog();
    CFrameArrangeDialog* GetFrameArrangeDialog() const { return m_arrange.get(); }
    // Selects every frame of the active card; the selection is handled once,
    // not once per frame.
    void SelectAllFrames();
    // Handles the active card's selection again (after an edit that changes
    // what the selected frames are, not which).
    void HandleSelection();
    HWND GetSheetTabs() const { return m_tabs; }
    CCardStrip* GetCardStrip() const { return m_strip.get(); }
    CScreenToolBox* GetCornerBar() const { return m_cornerBar.get(); }
    IAddresseeSide* GetAddresseeSide() const { return m_addressee.get(); }
    const CBothSidesPreview& GetBothSidesPreview() const { return m_preview; }
    // The sheet view, or (while the print panel prints both sides and
    // forceEdit is not set) the preview of the two sides chosen there.
    void UpdateModePanes(bool forceEdit);
    // The chosen sheets of both sides drawn again while the preview is shown.
    void RefreshBothPreviews();
    // The paper locks of the two sides, kept in the settings from one run
    // to the next.
    bool IsPaperLocked(int side) const { return side == 0 ? m_paperLockFront : m_paperLockBack; }
    void SetPaperLocked(int side, bool on) { (side == 0 ? m_paperLockFront : m_paperLockBack) = on; }
    // The key set the main window takes while the pane is active: the
    // character-format mode has its own.
    static int ActiveKeySet(PCXDOC active);
    void OnActivateView(BOOL activate, CFwView* activated, CFwView* deactivated) override;
    // The sheet views' events go to the engine-event handlers.
    BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) override;

    // CScreenPane
    // The address-record hints 2 and 8 carry the record id (-1 the current
    // record); the addressee side shows that record.
    void OnScreenChange(int event, std::intptr_t data) override;
    CFwWnd* GetPaneWindow() override { return this; }
    // ICardSideDocument
    int GetCurrentSide() const override;
    bool SwitchToSide(int side) override;
    bool OpenNewSheet(int side) override;
    // ISheetTabHost
    int GetSheetTabCount() const override;
    int GetCurrentSheetTab() const override;
    std::uint32_t SelectSheetTab(int index) override;
    // CCardSessionLink
    void EstablishEngineSession(IUnknown* commandStatus) override;
    // ICardFileHost
    bool OpenCardFileByPath(const std::wstring& path) override;
    bool AcceptsDroppedCard() override;
    bool HasModifiedCards() const override;
    bool SaveModifiedCards() override;
    bool GetActiveCardTitle(std::wstring& title, bool& edited) const override;
    // ICardStripHost
    void LayOutCardStrip() override;
    // ICardSheetBackups
    std::vector<SheetBackupState> GetSheetBackupStates() override;
    bool WriteSheetBackup(std::size_t index) override;
    SheetBackupFile GetSheetBackupFile(std::size_t index) override;

protected:
    FW_DECLARE_MESSAGE_MAP()
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    // Hidden with its mode: the tool windows beside the card close.
    void OnShowWindow(BOOL show, UINT status);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(HDC dc);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    void PaintView(HDC) override {}
    void OnTabSelChange(NMHDR*, LRESULT* result);
    void OnTabRightClick(NMHDR*, LRESULT* result);
    // The sheet of tab (of the side shown), and the window's title after it.
    void ShowTabsSheet(int tab);
    // The sheet tabs' right-click menu.
    static constexpr UINT kSheetTabsMenu = 281;
    void OnStartOver();
    void OnUndo();
    void OnRedo();
    void OnUpdateUndo(CFwCmdUI* ui);
    void OnUpdateRedo(CFwCmdUI* ui);
    // 編集 > 取り消し: undoes while the card has a step to undo, else redoes.
    void OnUndoOrRedo();
    void OnUpdateUndoOrRedo(CFwCmdUI* ui);
    bool HasHistoryStep(bool redo) const;
    void OnNewCard();
    void OnOpenCard();
    void OnSaveCard();
    void OnSaveCardAs();
    BOOL OnAddresseeCommand(UINT id);
    // The card editing commands go to their installed target.
    BOOL OnEditCommand(UINT id);
    void OnUpdateEditCommand(CFwCmdUI* ui);

private:
    void OnBeforeSheetSwitch(CardSwitchNotice& notice) override;
    void OnAfterSheetSwitch(CardSwitchNotice& notice) override;
    void PlaceView(HWND view) const;
    void PlacePreview();
    void ForwardToAddresseeSide(int event, std::intptr_t data);
    // The height of the card strip at the bottom; 0 without one.
    int StripHeight() const;
    // Opens the file (asked for when empty) and shows its side.
    bool OpenAndShow(const std::wstring& path);
    HWND Owner() const;

    // Undo or redo on the active sheet, its view refreshed after.
    void UndoOrRedo(bool redo);

    std::unique_ptr<CCardDocument> m_document;
    std::unique_ptr<CCardEngineEvents> m_events;
    std::unique_ptr<CFrameArrangeDialog> m_arrange;
    HWND m_tabs = nullptr;
    // The sheet tabs are drawn as the panels' tabs are, the selected one in bold.
    CPanelTabCtrl m_tabLook;
    HFONT m_boldFont = nullptr;
    std::unique_ptr<CCardStrip> m_strip;
    std::unique_ptr<CScreenToolBox> m_cornerBar;
    std::unique_ptr<IAddresseeSide> m_addressee;
    CBothSidesPreview m_preview;
    CUserSettings* m_settings = nullptr;
    bool m_paperLockFront = false;
    bool m_paperLockBack = false;
};

// The card window's pane (pane 1), or null; with onlyWhenActive, null too
// while the pane is not on screen.
CCardPane* GetCardFrameObject(bool onlyWhenActive);
// The card document of the card window, or null.
CCardDocument* GetCardDocument();
// Its active sheet's layout document, or null.
PCXDOC GetActiveCardDoc();
// Draws the card shown again after a change.
void RefreshShownCard();

// The target of the card editing commands (the main window's edit, format
// and view commands of the card modes); installed once at start-up.
void InstallCardCommandTarget(CFwCmdTarget* target);

// Puts the card pane in place of the placeholder of pane 1 and installs the
// engine's thumbnail painter; once at start-up.
void InstallCardPane();
