/*
 * Runs the window that holds the card sheets: tabs on top, the active sheet's view in the middle
 * and the card strip below, or a preview of both sides in place of tabs and view. Commands come in
 * through the message map and go on to the document, the installed edit command target or the
 * addressee side. When the document switches sheets it calls back OnBeforeSheetSwitch and
 * OnAfterSheetSwitch, which exchange the views and bring tabs, labels and selection up to date.
 * The document exists only from OnCreate on, so methods that may run without it test for it.
 */
#include "card/CardPane.h"

#include <windowsx.h>

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "services/panes/PaneRefresh.h"
#include "card/CardEditCommandIds.h"
#include "card/CardFileCommands.h"
#include "card/CardSheetBackups.h"
#include "card/CardSheetTabs.h"
#include "card/CardSheetView.h"
#include "card/CardStartValues.h"
#include "card/CardThumbnail.h"
#include "card/CardViewStatusLink.h"
#include "card/FrameEditing.h"
#include "card/FrameMenu.h"
#include "card/FrameOptions.h"
#include "card/PrintPanelSheets.h"
#include "commands/CommandIds.h"
#include "framework/FwState.h"
#include "services/commands/CmdStateBatch.h"
#include "services/commands/CommandHost.h"
#include "services/panes/PaneHost.h"
#include "services/panes/PaneWnd.h"
#include "services/panes/ScreenMode.h"
#include "services/settings/UserSettings.h"
#include "uilib/dialog/QxMessageBox.h"

FW_IMPLEMENT_DYNCREATE(CCardPane, CFwView)

namespace {
// Stops the build when the two names of the record event drift apart, since OnScreenChange
// compares with only one of them.
static_assert(kRecordMovedEvent == kHintRecordChanged);
// "Start over although the card has changes?"
constexpr DWORD kAskStartOver = 0x0F8000C8;
// Set while the card window shows the two sides' preview.
constexpr std::uint32_t kBothSidesPreviewState = 0x0F80006D;
// A card file dropped while the print screen prints both sides.
constexpr DWORD kNoCardWhileBothSides = 0x0F8011F4;

// Not owned. While it is null no edit command is taken here; whoever installs a target has to keep
// it alive or install null again.
CFwCmdTarget* g_editCommands = nullptr;
}  // namespace

// The edit commands go to their target; one it does not take goes on.
#define CARD_PANE_EDIT_ENTRY(first, last, handler) FW_ON_COMMAND_EX_RANGE(first, last, OnEditCommand)
FW_BEGIN_MESSAGE_MAP(CCardPane, CFwView)
    FW_ON_WM_CREATE()
    FW_ON_WM_DESTROY()
    FW_ON_WM_SHOWWINDOW()
    FW_ON_WM_SIZE()
    FW_ON_WM_ERASEBKGND()
    FW_ON_WM_DRAWITEM()
    FW_ON_NOTIFY(TCN_SELCHANGE, kSheetTabsId, OnTabSelChange)
    FW_ON_NOTIFY(NM_RCLICK, kSheetTabsId, OnTabRightClick)
    FW_ON_COMMAND(ID_取り消し, OnUndo)
    FW_ON_COMMAND(ID_取り消しを戻す, OnRedo)
    FW_ON_UPDATE_COMMAND_UI(ID_取り消し, OnUpdateUndo)
    FW_ON_UPDATE_COMMAND_UI(ID_取り消しを戻す, OnUpdateRedo)
    FW_ON_COMMAND(ID_取り消し_取り消しを戻す, OnUndoOrRedo)
    FW_ON_UPDATE_COMMAND_UI(ID_取り消し_取り消しを戻す, OnUpdateUndoOrRedo)
    FW_ON_COMMAND(ID_はじめからやり直す, OnStartOver)
    FW_ON_COMMAND(ID_はがき新規作成, OnNewCard)
    FW_ON_COMMAND(ID_はがきファイル開く, OnOpenCard)
    FW_ON_COMMAND(ID_はがき上書き保存, OnSaveCard)
    FW_ON_COMMAND(ID_はがき名前を付けて保存, OnSaveCardAs)
    FW_ON_COMMAND_EX(ID_宛先_差出人の数字変換設定, OnAddresseeCommand)
    FW_ON_COMMAND_EX(ID_宛先のレイアウト, OnAddresseeCommand)
    FW_ON_COMMAND_EX(ID_差出人のレイアウト, OnAddresseeCommand)
    FW_ON_COMMAND_EX(ID_郵便番号枠位置微調整, OnAddresseeCommand)
    CARD_EDIT_COMMANDS(CARD_PANE_EDIT_ENTRY)
    FW_ON_UPDATE_COMMAND_UI_RANGE(ID_DoVerb1, ID_オブジェクトの変換, OnUpdateEditCommand)
FW_END_MESSAGE_MAP()

void InstallCardCommandTarget(CFwCmdTarget* target) { g_editCommands = target; }

// FALSE when no target is installed or the target does not take the id, which lets the command
// travel on to other handlers.
BOOL CCardPane::OnEditCommand(UINT id) {
    return g_editCommands && g_editCommands->OnCmdMsg(id, FW_CN_COMMAND, nullptr, nullptr);
}

// The object verbs' menu item is made by the edit commands.
void CCardPane::OnUpdateEditCommand(CFwCmdUI* ui) {
    // An entry that nobody answers for is passed on and not disabled, so another handler can still
    // decide its state.
    if (!g_editCommands || !g_editCommands->OnCmdMsg(ui->m_nID, FW_CN_UPDATE_COMMAND_UI, ui, nullptr))
        ui->ContinueRouting();
}

// Ties the class to the kCardPane id, under which GetCardFrameObject looks the pane up, and sets
// the function that paints card thumbnails.
void InstallCardPane() {
    CScreenManager::RegisterPaneClass(CScreenManager::kCardPane, FW_RUNTIME_CLASS(CCardPane));
    qn::pcx::SetThumbnailFunction(&PaintCardThumbnail);
}

// Null without a host, without a pane, or when the object under the id is of another class. With
// onlyWhenActive a pane that exists but is not shown counts as none.
CCardPane* GetCardFrameObject(bool onlyWhenActive) {
    IPaneHost* host = GetPaneHost();
    if (!host)
        return nullptr;
    CScreenManager& panes = host->GetScreenManager();
    if (onlyWhenActive && !panes.IsPaneShown(CScreenManager::kCardPane))
        return nullptr;
    return dynamic_cast<CCardPane*>(panes.GetPane(CScreenManager::kCardPane));
}

CCardDocument* GetCardDocument() {
    CCardPane* pane = GetCardFrameObject(false);
    return pane ? pane->GetCardDocument() : nullptr;
}

// Null when any link is absent: host, pane, document or active sheet. Callers have to test it each
// time, since the active card changes with the sheet.
PCXDOC GetActiveCardDoc() {
    CCardDocument* cards = GetCardDocument();
    return cards ? cards->GetActiveDoc() : nullptr;
}

void RefreshShownCard() {
    if (CCardDocument* cards = GetCardDocument())
        RefreshCardSheetView(cards->GetCurrentSheetView());
}

CCardPane::CCardPane() = default;

CCardPane::~CCardPane() {
    // The sheets' views are children of this window: gone with it.
    if (m_document)
        m_document->SetAddresseeSide(nullptr);
    // The order counts: the document has let go of the addressee side before that is destroyed,
    // and the addressee side, which was made from the document, goes before the document does.
    m_addressee.reset();
    m_document.reset();
    m_events.reset();
    // Takes back the command status that OnCreate handed over.
    SetStartValueCmdStatus(nullptr);
    if (CScreenManager* table = GetScreenManager())
        table->ForgetPane(this);
    if (m_boldFont)
        ::DeleteObject(m_boldFont);
    DeletePreviewImages();
}

BOOL CCardPane::PreCreateWindow(CREATESTRUCTA& cs) {
    // A class of its own, so that a look at the window tree finds the card pane.
    if (!RegisterPaneWindowClass(kCardPaneClass))
        return FALSE;
    cs.lpszClass = kCardPaneClass;
    return CFwView::PreCreateWindow(cs);
}

// Builds the parts one after another, the document before the events and the addressee side that
// work on it. Only a failure of the base class stops the window. Tabs, strip and corner buttons
// that cannot be made stay null, which is why the layout code tests for them.
int CCardPane::OnCreate(LPCREATESTRUCT cs) {
    if (CFwView::OnCreate(cs) == -1)
        return -1;
    // TCS_OWNERDRAWFIXED brings the drawing of the tabs to OnDrawItem, and TCS_FOCUSNEVER keeps
    // the keyboard focus out of the row. The width of 0 lasts until OnSize gives the real one.
    m_tabs = ::CreateWindowExW(0, WC_TABCONTROLW, L"",
                               WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_FOCUSNEVER | TCS_OWNERDRAWFIXED, 0, 0, 0,
                               kTabStripHeight, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kSheetTabsId)),
                               ::GetModuleHandleW(nullptr), nullptr);
    if (m_tabs) {
        HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        ::SendMessageW(m_tabs, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // The selected tab's font is the stock font with only its weight changed, so face and
        // height stay alike. Unlike the stock font it is ours to delete, which the destructor
        // does.
        LOGFONTW bold{};
        ::GetObjectW(font, sizeof bold, &bold);
        bold.lfWeight = FW_BOLD;
        m_boldFont = ::CreateFontIndirectW(&bold);
        m_tabLook.Attach(m_tabs);
        m_tabLook.m_font = font;
        m_tabLook.m_selectedFont = m_boldFont;
    }
    ICardSheetListener* listener = this;
    // The pane passes itself as the listener; that is how the document's sheet switches reach
    // OnBeforeSheetSwitch and OnAfterSheetSwitch.
    m_document = std::make_unique<CCardDocument>(m_hWnd, listener, &CreateCardSheetView);
    m_events = std::make_unique<CCardEngineEvents>(m_hWnd, m_document.get());
    // The lambda looks at m_arrange on every call, because the dialog is made later than this and
    // may be replaced or gone by then.
    m_events->SetSelectionListener([this] {
        if (m_arrange)
            m_arrange->OnSelectionChanged();
    });
    // The maker is optional. Without one m_addressee stays null, and OnAddresseeCommand then takes
    // no command.
    if (const AddresseeSideMaker make = GetAddresseeSideMaker()) {
        m_addressee = make(*m_document);
        m_document->SetAddresseeSide(m_addressee.get());
    }
    m_strip = std::make_unique<CCardStrip>();
    if (m_strip->Create(CCardStrip::kTemplateId, this))
        m_strip->ShowWindow(SW_SHOWNA);
    else
        m_strip.reset();
    const IPaneHost* host = GetPaneHost();
    // Kept for the window's end: the panes go after the main window.
    m_settings = host ? host->GetUserSettings() : nullptr;
    if (m_settings) {
        int front = 0, back = 0;
        m_settings->GetPaperLock(&front, &back);
        // The locks are held as flags while the window lives; OnDestroy writes them back as 1 or
        // 0.
        m_paperLockFront = front != 0;
        m_paperLockBack = back != 0;
    }
    // The setting screen's corner buttons talk to the main window, which keeps the screens.
    m_cornerBar = std::make_unique<CScreenToolBox>();
    if (!m_cornerBar->CreateInCorner(this, kCornerBarId, host ? host->GetFrameWindow() : nullptr))
        m_cornerBar.reset();
    if (ICommandHost* commands = GetCommandHost())
        SetStartValueCmdStatus(&commands->GetCmdStatus());
    // Pictures of an earlier run are never shown as this run's.
    DeletePreviewImages();
    m_preview.Create(m_hWnd);
    return 0;
}

// There is at most one arrange dialog: one that is open is only activated, one that was closed is
// replaced by a new object.
void CCardPane::OpenFrameArrangeDialog() {
    if (m_arrange && m_arrange->IsOpen()) {
        ::SetActiveWindow(m_arrange->Window());
        return;
    }
    // The dialog gets functions, not pointers, so it asks for the active card at each use and
    // follows a switch of sheets while it is open.
    m_arrange = std::make_unique<CFrameArrangeDialog>(
        [this] { return m_document ? m_document->GetActiveDoc() : nullptr; },
        [](UINT command) {
            if (ICommandHost* host = GetCommandHost())
                host->SendCommand(command);
        });
    if (HWND window = m_arrange->Create(::GetAncestor(m_hWnd, GA_ROOT)))
        ::ShowWindow(window, SW_SHOW);
}

void CCardPane::OnShowWindow(BOOL show, UINT) {
    Default();
    // Closes the window but keeps the object; OpenFrameArrangeDialog makes a new one when the
    // dialog is wanted again.
    if (!show && m_arrange)
        m_arrange->Close();
}

void CCardPane::OnDestroy() {
    // The dialog goes first, while the pane's window and document, which its functions reach,
    // still exist.
    m_arrange.reset();
    if (m_settings)
        m_settings->SetPaperLock(m_paperLockFront ? 1 : 0, m_paperLockBack ? 1 : 0);
    CFwView::OnDestroy();
}

// Key set 1007 belongs to a card in character format mode, 1002 to any other state, no card
// included.
int CCardPane::ActiveKeySet(PCXDOC active) {
    return active && PCX_GetCharacterFormatMode(active) ? 1007 : 1002;
}

void CCardPane::OnActivateView(BOOL activate, CFwView* activated, CFwView* deactivated) {
    // A view that loses activation selects set 1001 whatever the card's mode is.
    if (IPaneHost* host = GetPaneHost())
        host->SelectMainKeySet(activate ? ActiveKeySet(m_document ? m_document->GetActiveDoc() : nullptr) : 1001);
    CFwView::OnActivateView(activate, activated, deactivated);
}

// Questions and dialogs get the top-level window as owner, so that a modal one blocks the whole
// main window and not just this pane.
HWND CCardPane::Owner() const {
    HWND top = m_hWnd ? ::GetAncestor(m_hWnd, GA_ROOT) : nullptr;
    return top ? top : m_hWnd;
}

// Measured anew on each call, so a changed strip height counts at the next layout. Without a strip
// the answer is 0 and its room goes to the card.
int CCardPane::StripHeight() const {
    RECT strip{};
    if (!m_strip || !m_strip->m_hWnd || !::GetWindowRect(m_strip->m_hWnd, &strip))
        return 0;
    return strip.bottom - strip.top;
}

void CCardPane::PlaceView(HWND view) const {
    if (!view || !m_hWnd)
        return;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // Redrawn once, after the move.
    PCXDOC shown = CardSheetViewDocument(view);
    // The two calls have to stay paired, or the card would be left with its automatic redraw off.
    // A view without a document is just moved.
    if (shown)
        PCX_SetAutoRedraw(shown, 0);
    ::MoveWindow(view, 0, kTabStripHeight, client.right,
                 std::max(0L, client.bottom - kTabStripHeight - StripHeight()), TRUE);
    if (shown)
        PCX_SetAutoRedraw(shown, 1);
}

// Tabs, corner buttons, strip and preview are placed before the document is tested, since they do
// not depend on a sheet. PCX_OnSize comes last, when the view already has its new size.
void CCardPane::OnSize(UINT, int cx, int cy) {
    if (m_tabs)
        ::MoveWindow(m_tabs, 0, 0, std::max(0, cx - kCornerWidth), kTabStripHeight, TRUE);
    if (m_cornerBar)
        m_cornerBar->PlaceInCorner(cx);
    // A height other than 0 also proves that the strip and its window exist, so m_strip needs no
    // test of its own.
    if (const int strip = StripHeight())
        m_strip->MoveWindow(0, std::max(0, cy - strip), cx, strip, TRUE);
    PlacePreview();
    if (!m_document)
        return;
    PlaceView(m_document->GetCurrentSheetView());
    if (PCXDOC active = m_document->GetActiveDoc())
        PCX_OnSize(active);
}

// The preview takes in the tab row as well, because the tabs are hidden while it is shown; only
// the strip keeps its place.
void CCardPane::PlacePreview() {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    client.bottom = std::max(client.top, client.bottom - StripHeight());
    m_preview.Place(client);
}

// Chooses between the editing view and the preview of both sides. The preview needs a two-sided
// print panel and a document, and forceEdit overrules both.
void CCardPane::UpdateModePanes(bool forceEdit) {
    const IPrintPanelSheets* panel = GetPrintPanelSheets();
    const bool preview = !forceEdit && panel && panel->IsTwoSidedActive() && m_document;
    // The pictures are renewed on every call, even when the preview already stands. The windows
    // below are touched only when the choice changes, which spares needless repainting.
    if (preview)
        RefreshBothPreviews();
    HWND view = m_document ? m_document->GetCurrentSheetView() : nullptr;
    if (preview != m_preview.IsShown()) {
        PlacePreview();
        m_preview.Show(preview);
        if (m_tabs)
            ::ShowWindow(m_tabs, preview ? SW_HIDE : SW_SHOWNA);
        if (view)
            ::ShowWindow(view, preview ? SW_HIDE : SW_SHOWNA);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
    // Reported on every call, whether or not the windows changed, so the command state cannot fall
    // behind the choice made above.
    if (ICommandHost* commands = GetCommandHost()) {
        CCmdStateBatch batch(&commands->GetCmdStatus());
        if (preview)
            batch.Disable(kBothSidesPreviewState);
        else
            batch.Enable(kBothSidesPreviewState);
    }
}

// Can be called on its own, so it repeats the tests for the panel and the document. For each side
// the panel's selection says what is drawn.
void CCardPane::RefreshBothPreviews() {
    const IPrintPanelSheets* panel = GetPrintPanelSheets();
    if (!m_document || !panel || !panel->IsTwoSidedActive())
        return;
    for (int side = 0; side < 2; ++side)
        m_preview.RefreshSide(*m_document, side, panel->GetPrintPanelSelection(side));
}

// Engine events are offered to m_events first; what it does not take goes the usual command route
// together with all other codes.
BOOL CCardPane::OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) {
    if (code == FW_CN_EVENT && m_events && m_events->OnCmdMsg(id, code, extra, info))
        return TRUE;
    return CFwView::OnCmdMsg(id, code, extra, info);
}

void CCardPane::OnTabSelChange(NMHDR*, LRESULT* result) {
    *result = 0;
    if (!m_document || !m_tabs)
        return;
    ShowTabsSheet(static_cast<int>(::SendMessageW(m_tabs, TCM_GETCURSEL, 0, 0)));
}

// tab counts within the sheets of the current side, not over all sheets. The -1 that TCM_GETCURSEL
// gives without a selection switches nothing, but the title is still renewed.
void CCardPane::ShowTabsSheet(int tab) {
    if (tab >= 0)
        m_document->SelectSheet(m_document->GetCurrentKind(), tab, false);
    if (IPaneHost* host = GetPaneHost())
        host->UpdateTitle();
}

void CCardPane::OnTabRightClick(NMHDR*, LRESULT* result) {
    *result = 0;
    if (!m_document || !m_tabs)
        return;
    // The menu's commands work on the active sheet: the tab under the
    // pointer becomes it first. The strip's button-up, when it is the
    // message at hand, tells where the click was.
    POINT at{};
    const MSG& current = FwGetThreadState()->m_msgCur;
    // The message carries a point relative to the tab window, which has to become a screen point;
    // GetCursorPos gives a screen point already.
    if (current.hwnd == m_tabs && current.message == WM_RBUTTONUP) {
        at = {GET_X_LPARAM(current.lParam), GET_Y_LPARAM(current.lParam)};
        ::ClientToScreen(m_tabs, &at);
    } else {
        ::GetCursorPos(&at);
    }
    // The hit test needs client coordinates while the menu needs screen ones, so a copy is
    // converted and at stays as it is.
    TCHITTESTINFO hit{};
    hit.pt = at;
    ::ScreenToClient(m_tabs, &hit.pt);
    const int tab = static_cast<int>(::SendMessageW(m_tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so the sheet has to be switched here as well. A click
    // beside the tabs gives -1 and leaves the sheet alone, but the menu still opens.
    if (tab >= 0 && tab != static_cast<int>(::SendMessageW(m_tabs, TCM_GETCURSEL, 0, 0))) {
        ::SendMessageW(m_tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
        ShowTabsSheet(tab);
    }
    ShowFrameMenu(kSheetTabsMenu, at, m_hWnd);
}

// The addressee side hears of the event before the preview is renewed, so that the pictures are
// made after its update.
void CCardPane::OnScreenChange(int event, std::intptr_t data) {
    ForwardToAddresseeSide(event, data);
    // The preview follows the panel's choice and the record the sides were filled for.
    if (event == kHintPrintPanelChanged || event == kHintPrintPanelSideChosen ||
        (m_preview.IsShown() && (event == kHintRecordChanged || event == kHintDestinationChanged ||
                                 event == kHintItemChanged || event == kSheetTabsFilledEvent)))
        UpdateModePanes(false);
}

void CCardPane::ForwardToAddresseeSide(int event, std::intptr_t data) {
    // The addressee side refreshes the inserted-item frames itself.
    if (!m_addressee
        || (event != kHintItemChanged && event != kHintRecordChanged && event != kHintDestinationChanged
            && event != kHintSenderChanged && event != kHintSendReceiveChanged && event != kHintPrintPanelChanged
            && event != kHintPrintPanelSideChosen))
        return;
    // data has two meanings, a side for kHintPrintPanelSideChosen and a record id for the other
    // events, and only the matching field is filled.
    CUpdateHint hint;
    // The print panel names the side it chose a document for.
    if (event == kHintPrintPanelSideChosen)
        hint.index = static_cast<int>(data);
    else
        hint.recordId = static_cast<int>(data);
    // hint lives on the stack and is valid only during this call.
    m_addressee->OnUpdate(event, &hint);
}

BOOL CCardPane::OnAddresseeCommand(UINT id) { return m_addressee && m_addressee->OnCommand(id, Owner()); }

void CCardPane::OnStartOver() {
    PCXDOC document = m_document ? m_document->GetActiveDoc() : nullptr;
    if (!document)
        return;
    // A card without changes starts over unasked; otherwise only answer 5 goes on.
    if (PCX_GetEditFlag(document) && AskMessageCode(kAskStartOver) != 5)
        return;
    // The history is dropped before the restart, because its steps belong to the content about to
    // be replaced.
    PCX_UndoClear(document);
    std::uint32_t code = 0;
    // A message needs both a negative result and a code; a failure that carries code 0 passes
    // without one.
    if (m_document->RestartSheet(m_document->GetActiveIndex(), &code) < 0 && code)
        ShowErrorCode(code);
    if (IPaneHost* host = GetPaneHost())
        host->UpdateTitle();
    // The active card is fetched again, because the restart may have put another document in the
    // place of the one held above.
    if (m_events)
        m_events->OnSelectionChanged(m_document->GetActiveDoc());
}

void CCardPane::SelectAllFrames() {
    PCXDOC document = m_document ? m_document->GetActiveDoc() : nullptr;
    if (!document)
        return;
    // The flag stands only during the call, so that code reacting to the selection can tell this
    // case apart. HandleSelection then reports the finished selection once.
    m_document->SetFlag(CCardDocument::kSelectingAllFlag, true);
    ::SelectAllFrames(document);
    m_document->SetFlag(CCardDocument::kSelectingAllFlag, false);
    HandleSelection();
}

void CCardPane::HandleSelection() {
    if (m_events && m_document)
        m_events->OnSelectionChanged(m_document->GetActiveDoc());
}

void CCardPane::OnUndo() { UndoOrRedo(false); }

void CCardPane::OnRedo() { UndoOrRedo(true); }

// False without a card or when the counts cannot be read. One call gives both counts, and redo
// picks the one that matters.
bool CCardPane::HasHistoryStep(bool redo) const {
    PCXDOC document = m_document ? m_document->GetActiveDoc() : nullptr;
    int undo = 0, again = 0;
    return document && PCX_GetUndoSteps(document, &undo, &again) && (redo ? again : undo) > 0;
}

// The card's history decides first: a card opened or a sample read in has
// none. With a step to take, the mode's conditions decide as for any command.
void CCardPane::OnUpdateUndo(CFwCmdUI* ui) {
    if (HasHistoryStep(false))
        ui->ContinueRouting();
    else
        ui->Enable(FALSE);
}

void CCardPane::OnUpdateRedo(CFwCmdUI* ui) {
    if (HasHistoryStep(true))
        ui->ContinueRouting();
    else
        ui->Enable(FALSE);
}

// The menu's combined command acts on the card, not on the address book.
void CCardPane::OnUndoOrRedo() { UndoOrRedo(!HasHistoryStep(false)); }

void CCardPane::OnUpdateUndoOrRedo(CFwCmdUI* ui) {
    // Matches OnUndoOrRedo, which undoes while there is something to undo and redoes otherwise.
    // After a single edit the command therefore swings between undo and redo.
    if (HasHistoryStep(false) || HasHistoryStep(true))
        ui->ContinueRouting();
    else
        ui->Enable(FALSE);
}

void CCardPane::UndoOrRedo(bool redo) {
    PCXDOC document = m_document ? m_document->GetActiveDoc() : nullptr;
    // Nothing to take back or again (a key or a button the state has not
    // caught up with): no message for it.
    if (!document || !HasHistoryStep(redo))
        return;
    // Called ahead of the step with its result dropped, so that what an earlier step left is not
    // counted to this one.
    if (m_events)
        m_events->TakeUndoRestoreKinds();
    // Redrawing is off while the step runs and comes back on after a failure too; the view is then
    // refreshed once.
    PCX_SetAutoRedraw(document, 0);
    if (!(redo ? PCX_Redo(document) : PCX_Undo(document))) {
        if (const std::uint32_t code = PCX_GetLastError(document))
            ShowErrorCode(code);
    }
    PCX_SetAutoRedraw(document, 1);
    PCX_ClearStateFlag(document, -1);
    RefreshCardSheetView(m_document->GetCurrentSheetView());
    if (m_events)
        m_events->OnSelectionChanged(document);
}

BOOL CCardPane::OnEraseBkgnd(HDC dc) {
    // The strips in the button face, the card's place in the shadow colour.
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // The three bands share their edges, so no gap stays unpainted. In a window too low for both
    // strips, the max keeps the lower band from reaching up into the tab row.
    RECT top = client, bottom = client, middle = client;
    top.bottom = std::min<LONG>(client.bottom, kTabStripHeight);
    bottom.top = std::max<LONG>(top.bottom, client.bottom - StripHeight());
    middle.top = top.bottom;
    middle.bottom = bottom.top;
    ::FillRect(dc, &top, ::GetSysColorBrush(COLOR_BTNFACE));
    ::FillRect(dc, &bottom, ::GetSysColorBrush(COLOR_BTNFACE));
    ::FillRect(dc, &middle, ::GetSysColorBrush(COLOR_BTNSHADOW));
    // TRUE tells Windows that the background is done, so nothing else is filled in over it.
    return TRUE;
}

// Every id other than the tab row's goes to the preview, so a further owner-drawn child would need
// a branch of its own here.
void CCardPane::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    if (id == static_cast<int>(kSheetTabsId) && item)
        m_tabLook.DrawItem(*item);
    else if (item)
        m_preview.Draw(*item);
}

// Notes the view on show before the switch; OnAfterSheetSwitch finds it in the same notice and
// hides it.
void CCardPane::OnBeforeSheetSwitch(CardSwitchNotice& notice) {
    notice.view = m_document ? m_document->GetCurrentSheetView() : nullptr;
}

void CCardPane::OnAfterSheetSwitch(CardSwitchNotice& notice) {
    CCardDocument* document = notice.owner;
    if (!document)
        return;
    HWND view = document->GetCurrentSheetView();
    // Lives until the method ends, and so covers the placing, the labels and the frame options
    // below, none of which is an edit by the user.
    CKeepModifiedState keep(document->GetActiveDoc());
    if (view) {
        PlaceView(view);
        RefreshCardSheetView(view);
        ActivateCardViewStatus(view);
        // While the preview stands, a sheet made active (by printing, say) stays out of sight.
        if (!m_preview.IsShown())
            ::ShowWindow(view, document->IsNoActivate() ? SW_SHOWNA : SW_SHOW);
    }
    // The old view is hidden only after the new one has been dealt with, so the pane does not
    // stand empty in between. IsWindow covers a view destroyed during the switch, as when its
    // sheet is closed.
    if (notice.view && notice.view != view && ::IsWindow(notice.view))
        ::ShowWindow(notice.view, SW_HIDE);
    RefreshCardDocumentTabs(*document);
    // A sheet shown again carries the sender of its last showing: its labels
    // follow the current one. No message in the middle of a switch: a frame
    // that cannot be laid out keeps its last drawing.
    const CCardSheet* sheet = document->GetActiveSheet();
    if (IAddresseeSide* side = document->GetAddresseeSide(); side && sheet && sheet->m_ready)
        side->RefreshItemLabels(false, false);
    if (PCXDOC active = document->GetActiveDoc()) {
        // The options may have changed while the sheet was out of sight.
        if (m_settings)
            ApplyFrameOptions(active, *m_settings);
        // Comes after PlaceView and the frame options, so the engine works with the final size and
        // current settings.
        PCX_OnSize(active);
    }
    // The edit bar and the setting screens follow the selection of the sheet now shown.
    HandleSelection();
}

int CCardPane::GetCurrentSide() const { return m_document ? m_document->GetCurrentKind() : -1; }

bool CCardPane::SwitchToSide(int side) { return m_document && m_document->SwitchToKind(side) >= 0; }

bool CCardPane::OpenNewSheet(int side) {
    if (!m_document)
        return false;
    std::uint32_t code = 0;
    // Only a result above 0 counts as success here, whereas SwitchToSide also accepts 0. The error
    // code is not passed on; the caller learns just true or false.
    return m_document->OpenNewSheet(side, true, &code, false, true) > 0;
}

int CCardPane::GetSheetTabCount() const {
    return m_document ? m_document->CountSheetsOfKind(m_document->GetCurrentKind()) : 0;
}

int CCardPane::GetCurrentSheetTab() const {
    return m_document ? m_document->GetSheetOrdinal(m_document->GetActiveIndex(), nullptr) : -1;
}

// A result of 0 says that the request was handed to the document, not that the sheet changed.
std::uint32_t CCardPane::SelectSheetTab(int index) {
    if (!m_document)
        return 0x01010001;
    m_document->SelectSheet(m_document->GetCurrentKind(), index, false);
    return 0;
}

void CCardPane::EstablishEngineSession(IUnknown* commandStatus) {
    if (PCXDOC document = m_document ? m_document->GetActiveDoc() : nullptr)
        PCX_EstablishSession(document, commandStatus);
}

std::vector<SheetBackupState> CCardPane::GetSheetBackupStates() {
    // The leading :: is needed, since the plain name would find this method and not the free
    // function; the methods below do the same.
    return m_document ? ::GetSheetBackupStates(*m_document) : std::vector<SheetBackupState>{};
}

bool CCardPane::WriteSheetBackup(std::size_t index) { return m_document && ::WriteSheetBackup(*m_document, index); }

SheetBackupFile CCardPane::GetSheetBackupFile(std::size_t index) {
    return m_document ? ::GetSheetBackupFile(*m_document, index) : SheetBackupFile{};
}

// An empty path is refused here, because OpenCardFile would take it as a request to ask the user
// for a file.
bool CCardPane::OpenCardFileByPath(const std::wstring& path) { return !path.empty() && OpenAndShow(path); }

bool CCardPane::AcceptsDroppedCard() {
    // Both sides print the two cards chosen in the print panel: a card
    // opened meanwhile would change what the panel shows under it.
    PrintPanelMode& mode = CurrentPrintPanelMode();
    const IPaneHost* host = GetPaneHost();
    // Outside two-sided printing a dropped card disturbs nothing and is accepted straight away.
    if (!mode.twoSided || !host)
        return true;
    // The print screen is on show right now, so the card is refused with a message.
    if (GetCurrentSettingScreen() == ID_印刷確認を表示) {
        ShowErrorCode(kNoCardWhileBothSides);
        return false;
    }
    // The print screen is only remembered for a side, not on show. The card is accepted and
    // two-sided printing ends, so the panel no longer depends on the two chosen cards.
    if (host->GetSettingScreen(kModeFront) == ID_印刷確認を表示 || host->GetSettingScreen(kModeBack) == ID_印刷確認を表示)
        mode.twoSided = false;
    return true;
}

bool CCardPane::HasModifiedCards() const { return m_document && ::HasModifiedCards(*m_document); }

bool CCardPane::GetActiveCardTitle(std::wstring& title, bool& edited) const {
    PCXDOC active = m_document ? m_document->GetActiveDoc() : nullptr;
    if (!active)
        return false;
    // Emptied first, so that a sheet without a title does not hand back the caller's old text.
    // When the answer is false, title and edited are untouched.
    title.clear();
    m_document->GetActiveSheetTitle(title);
    edited = PCX_GetEditFlag(active) != 0;
    return true;
}

void CCardPane::LayOutCardStrip() {
    if (m_strip && m_strip->m_hWnd)
        m_strip->LayOut();
}

// Without a document there is nothing to save, and the answer true lets the exit go on.
bool CCardPane::SaveModifiedCards() {
    if (!m_document)
        return true;
    const bool goOn = ::SaveModifiedCards(*m_document, Owner());
    // The walk over the sheets can pass through the other side, so the mode is set to the current
    // side again, after a cancel as well. The address book mode is left as it is.
    if (IPaneHost* host = GetPaneHost(); host && host->GetMode() != kModeAddressBook)
        host->SwitchWorkMode(m_document->GetCurrentKind() == 1 ? kModeBack : kModeFront);
    return goOn;
}

bool CCardPane::OpenAndShow(const std::wstring& path) {
    // A cancelled dialog and a failed opening both end here, before the work mode is touched.
    if (!m_document || !OpenCardFile(*m_document, Owner(), path))
        return false;
    // A card of the other side brings the window to that side's mode.
    if (IPaneHost* host = GetPaneHost())
        host->SwitchWorkMode(m_document->GetCurrentKind() == 0 ? kModeFront : kModeBack);
    return true;
}

void CCardPane::OnNewCard() {
    if (!m_document)
        return;
    // A negative kind means that no side is current yet; the new card is then made for side 1.
    const int side = m_document->GetCurrentKind() >= 0 ? m_document->GetCurrentKind() : 1;
    NewCardSheet(*m_document, side);
}

void CCardPane::OnOpenCard() { OpenAndShow({}); }

void CCardPane::OnSaveCard() {
    if (m_document)
        SaveActiveCard(*m_document, Owner());
}

// No path is passed, so the name is asked for even when the card already has a file.
void CCardPane::OnSaveCardAs() {
    if (m_document)
        SaveActiveCardAs(*m_document, Owner());
}
