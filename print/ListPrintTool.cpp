/*
 * Runs the print panel: printer name, one-sided, two-sided or per-record printing, the document
 * lists of both sides and a fold-out record card. The choices live in the shared PrintPanelMode;
 * handlers change it and ApplyMode brings the controls in line, lays out the card area and
 * notifies the panes. The owner supplies its services as optional callbacks in Links, each tested
 * before use. The panel also listens for record changes, so that in per-record work the shown
 * document follows the current record, and it answers queries about the documents chosen for each
 * side.
 */
#include "print/ListPrintTool.h"

#include <string>

#include "address/card/CardEntryHost.h"
#include "address/card/CardTmplSelectDoc.h"
#include "services/panes/PaneRefresh.h"
#include "card/CardDocument.h"
#include "card/CardSheetTabs.h"
#include "card/design/UpdateHint.h"
#include "commands/CommandIds.h"
#include "uilib/dialog/DialogObject.h"
#include "print/PrintPanelDocuments.h"
#include "print/PrinterInfoCache.h"
#include "print/PrinterSetupDlg.h"
#include "print/RecordPrintDocument.h"
#include "addressbook/Adl.h"

namespace {

constexpr wchar_t kNoPrinter[] = L"<プリンタが選択されていません>";

// Accepts a missing control; SW_SHOWNA shows the item without activating it.
void Show(HWND item, bool show)
{
    if (item)
        ShowWindow(item, show ? SW_SHOWNA : SW_HIDE);
}

// The record card's page lists the documents of the side the card window
// shows; the panel that makes the card tells it where they are.
std::function<CCardDocument*()> g_selectDocCards;

// A plain function, as the document source is registered by pointer; it reaches the cards through
// the global callback. Without cards it gives side 0 and no labels.
CCardTmplSelectDoc::SideDocuments PanelSideDocuments()
{
    CCardTmplSelectDoc::SideDocuments documents;
    CCardDocument* cards = g_selectDocCards ? g_selectDocCards() : nullptr;
    if (!cards)
        return documents;
    // Every kind other than 1 counts as side 0.
    documents.side = cards->GetCurrentKind() == 1 ? 1 : 0;
    for (int n = 0, count = cards->CountSheetsOfKind(documents.side); n < count; ++n)
        documents.labels.push_back(MakeCardDocumentTabLabel(*cards, documents.side, n));
    return documents;
}

}  // namespace

CListPrintTool::CListPrintTool(HWND parent, Links links) : m_links(std::move(links))
{
    m_hWnd = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kTemplate), parent, &DialogProc,
                                reinterpret_cast<LPARAM>(this));
    // Without a window nothing is registered, so no callback can reach a panel that has no
    // controls.
    if (!m_hWnd)
        return;
    RECT client{};
    GetClientRect(m_hWnd, &client);
    // The template's own height covers just the rows of controls; the card is placed below it and
    // its height added.
    m_rowsHeight = client.bottom;
    // The card needs a window object as its parent, so the dialog's handle is lent to one; the
    // destructor detaches it again.
    m_parentWnd.Attach(m_hWnd);
    g_selectDocCards = m_links.cards;
    CCardTmplSelectDoc::SetDocumentSource(&PanelSideDocuments);
    SetPrintPanelSheets(this);
    AddRecordChangeListener(this);
    Refresh();
}

CListPrintTool::~CListPrintTool()
{
    // Done first, so that no record change reaches a panel half taken down.
    RemoveRecordChangeListener(this);
    // Another panel may have registered itself since; only this one's own entry is cleared.
    if (GetPrintPanelSheets() == this)
        SetPrintPanelSheets(nullptr);
    m_profile.Save();
    // The card's window goes before its object, and both before the dialog that is their parent.
    if (m_card && m_card->m_hWnd)
        m_card->DestroyWindow();
    m_card.reset();
    // Gives the handle back, so that the wrapper does not keep a window destroyed on the next
    // lines.
    m_parentWnd.Detach();
    if (m_hWnd)
        DestroyWindow(m_hWnd);
    // The marks are the panel's: the list without it does not show them.
    if (m_links.markColumns && IsPerRecordDocumentMode())
        m_links.markColumns(false);
    // The card window leaves the two sides' preview for the sheet again.
    Notify(kHintPrintPanelChanged, 0);
}

INT_PTR CALLBACK CListPrintTool::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    CListPrintTool* self = DialogObject<CListPrintTool>(dialog, message, lParam);
    if (!self)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        // CreateDialogParamW has not returned yet, so the handle is set here for messages handled
        // during creation.
        self->m_hWnd = dialog;
        // FALSE tells the dialog manager not to set the focus, so opening the panel does not take
        // it from another window.
        return FALSE;
    case WM_COMMAND:
        self->OnCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case CCardEntryHost::kMsgContentSized:
        // The card has changed its height, so the panel must be measured again.
        self->LayOutCardArea();
        return TRUE;
    default:
        return FALSE;
    }
}

void CListPrintTool::Refresh()
{
    // Must precede ApplyMode: with no printer it clears twoSided, and ApplyMode then shows the
    // one-sided controls.
    RefreshPrinterName();
    ApplyMode();
}

void CListPrintTool::OnCommand(int id, int code)
{
    PrintPanelMode& mode = CurrentPrintPanelMode();
    switch (id) {
    case kPrint:
        if (m_links.command)
            m_links.command(ID_印刷設定);
        break;
    case kPosition:
        ShowPositionMenu();
        break;
    case kPrinterSetup:
        if (code == BN_CLICKED && RunPrinterSetup(GetAncestor(m_hWnd, GA_ROOT)))
            Refresh();
        break;
    case kPerRecord:
        if (code == BN_CLICKED)
            OnPerRecordClicked();
        break;
    case kCardArea:
        if (code == BN_CLICKED) {
            m_profile.cardArea = m_profile.cardArea ? 0 : 1;
            LayOutCardArea();
        }
        break;
    case kOneSide:
    case kBothSides:
        // Clicking the option already chosen does nothing, which avoids filling the lists and
        // notifying the panes again.
        if (code == BN_CLICKED && mode.twoSided != (id == kBothSides)) {
            mode.twoSided = id == kBothSides;
            ApplyMode();
        }
        break;
    case kFrontCombo:
    case kBackCombo:
        if (code == CBN_SELCHANGE) {
            // The mode keeps the list index, not the document's position, which is the entry's
            // item data. No selection is kept as 0, the first entry.
            const LRESULT entry = SendDlgItemMessageW(m_hWnd, id, CB_GETCURSEL, 0, 0);
            (id == kFrontCombo ? mode.frontEntry : mode.backEntry) = entry == CB_ERR ? 0 : static_cast<int>(entry);
            Notify(kHintPrintPanelSideChosen, id == kFrontCombo ? 0 : 1);
        } else if (code == CBN_DROPDOWN) {
            // Cards opened or closed since the list was filled show up.
            FillDocumentCombos();
        }
        break;
    default:
        break;
    }
}

void CListPrintTool::OnPerRecordClicked()
{
    PrintPanelMode& mode = CurrentPrintPanelMode();
    mode.perRecord = IsDlgButtonChecked(m_hWnd, kPerRecord) == BST_CHECKED;
    // Per-record printing and two sides exclude each other.
    mode.twoSided = false;
    ApplyMode();
    // The first time per addressee (for this book) the user is told what it
    // does; the card then stays folded away until asked for.
    if (mode.perRecord && m_links.perAddresseeNotice && m_links.perAddresseeNotice()) {
        m_profile.cardArea = 0;
        LayOutCardArea();
    }
    // Runs after the mode is applied, so the document for the current record is looked up under
    // the new mode.
    FollowRecord();
}

void CListPrintTool::ApplyMode()
{
    // Every control here is set from the mode and never the reverse, so calling this again is
    // harmless to the choices.
    const bool twoSided = CurrentPrintPanelMode().twoSided;
    CheckRadioButton(m_hWnd, kOneSide, kBothSides, twoSided ? kBothSides : kOneSide);
    for (int id : {kFrontLabel, kFrontCombo, kBackLabel, kBackCombo})
        Show(Item(id), twoSided);
    Show(Item(kPerRecord), !twoSided);
    EnableWindow(Item(kPerRecord), TRUE);
    CheckDlgButton(m_hWnd, kPerRecord, CurrentPrintPanelMode().perRecord ? BST_CHECKED : BST_UNCHECKED);
    if (m_links.markColumns)
        m_links.markColumns(IsPerRecordDocumentMode());
    // The position correction applies to one document at a time.
    EnableWindow(Item(kPosition), !twoSided);
    LayOutCardArea();
    // Two sides fill the lists, which tells the panes; one side tells them here.
    if (twoSided)
        FillDocumentCombos();
    else
        Notify(kHintPrintPanelChanged, 0);
}

void CListPrintTool::FillDocumentCombos()
{
    // Both lists are filled before the single notification, so the panes find both sides up to
    // date.
    FillSideCombo(0);
    FillSideCombo(1);
    Notify(kHintPrintPanelChanged, 0);
}

// Rebuilds one side's list without notifying anyone, which lets SideFilled call it while the panes
// are being updated.
void CListPrintTool::FillSideCombo(int side)
{
    CCardDocument* cards = m_links.cards ? m_links.cards() : nullptr;
    PrintPanelMode& mode = CurrentPrintPanelMode();
    const int comboId = side == 0 ? kFrontCombo : kBackCombo;
    HWND combo = Item(comboId);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    std::vector<PanelDocumentEntry> entries;
    if (cards)
        entries = ListBothSidesDocuments(*cards, side, false);
    for (const PanelDocumentEntry& entry : entries) {
        // The index returned by CB_ADDSTRING is used for the item data, so text and position stay
        // together wherever the entry lands.
        const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text.c_str()));
        if (at >= 0)
            SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), entry.position);
    }
    // A reference into the mode, so the correction below is kept: with two entries left, a stored
    // 3 becomes 0. An empty list also resets it to 0.
    int& stored = side == 0 ? mode.frontEntry : mode.backEntry;
    if (stored < 0 || stored >= static_cast<int>(entries.size()))
        stored = 0;
    if (!entries.empty())
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(stored), 0);
    EnableWindow(combo, !entries.empty());
    EnableWindow(Item(side == 0 ? kFrontLabel : kBackLabel), !entries.empty());
}

void CListPrintTool::RefreshPrinterName()
{
    const std::wstring name = CurrentPrinterName();
    SetDlgItemTextW(m_hWnd, kPrinterName, name.empty() ? kNoPrinter : name.c_str());
    // Without a printer there is nothing to print both sides on.
    EnableWindow(Item(kBothSides), !name.empty());
    // Only the mode changes here; the controls follow when ApplyMode runs.
    if (name.empty())
        CurrentPrintPanelMode().twoSided = false;
}

void CListPrintTool::ShowPositionMenu()
{
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return;
    AppendMenuW(menu, MF_STRING | (PostalFramesOffered() ? 0 : MF_GRAYED), kPostalFrames, L"郵便番号枠(&Z)...");
    AppendMenuW(menu, MF_STRING, kWholePaper, L"用紙全体(&Y)...");
    RECT button{};
    GetWindowRect(Item(kPosition), &button);
    // TPM_RETURNCMD hands back the chosen id, or 0 on a cancel, and TPM_NONOTIFY keeps the menu
    // from sending WM_COMMAND as well.
    const int item = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN, button.left,
                                    button.bottom, 0, m_hWnd, nullptr);
    DestroyMenu(menu);
    // A cancelled menu matches neither id and gives command 0, which is not sent.
    const UINT command = item == kWholePaper ? ID_印刷位置微調整 : item == kPostalFrames ? ID_郵便番号枠位置微調整 : 0;
    if (command && m_links.command)
        m_links.command(command);
}

bool CListPrintTool::PostalFramesOffered() const
{
    // One document at a time, and only a side that carries the frames.
    return !CurrentPrintPanelMode().twoSided && m_links.postalFrames && m_links.postalFrames();
}

bool CListPrintTool::IsPrintPanelActive() const
{
    // IsWindowVisible also fails when a parent is hidden, so a panel on a hidden pane does not
    // count as active.
    return m_hWnd && IsWindowVisible(m_hWnd);
}

bool CListPrintTool::IsTwoSidedActive() const
{
    return IsPrintPanelActive() && CurrentPrintPanelMode().twoSided;
}

// Gives the document's position within its side, or -1 when the panel is hidden, prints one side,
// has no selection or gets a side other than 0 and 1.
int CListPrintTool::GetPrintPanelSelection(int side) const
{
    if (!IsTwoSidedActive() || (side != 0 && side != 1))
        return -1;
    HWND combo = Item(side == 0 ? kFrontCombo : kBackCombo);
    const LRESULT entry = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (entry == CB_ERR)
        return -1;
    const LRESULT position = SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(entry), 0);
    return position == CB_ERR ? -1 : static_cast<int>(position);
}

int CListPrintTool::ChosenDocument(int side) const
{
    const int place = GetPrintPanelSelection(side);
    CCardDocument* cards = m_links.cards ? m_links.cards() : nullptr;
    if (place < 0 || !cards)
        return -1;
    // The position counts within one side; FindSheet turns it into an index over all documents,
    // and a result out of range becomes -1.
    const int index = cards->FindSheet(side, place);
    return index >= 0 && index < cards->GetCount() ? index : -1;
}

void CListPrintTool::SideFilled(int side)
{
    // Only the side's label: filling the lists again would tell the panes,
    // which would fill the documents again.
    if (IsTwoSidedActive() && (side == 0 || side == 1))
        FillSideCombo(side);
}

CCardEntryHost* CListPrintTool::CardArea() const
{
    // Null unless the card is really on screen, so callers need no test of their own for a folded
    // card.
    return m_card && m_card->m_hWnd && IsWindowVisible(m_card->m_hWnd) ? m_card.get() : nullptr;
}

void CListPrintTool::LayOutCardArea()
{
    const bool perRecord = IsPerRecordDocumentMode();
    Show(Item(kCardArea), perRecord);
    CheckDlgButton(m_hWnd, kCardArea, m_profile.cardArea ? BST_CHECKED : BST_UNCHECKED);
    // The height starts from the rows alone and grows only if the card is shown: rows of 120 and a
    // card of 200 give 320.
    int height = m_rowsHeight;
    if (perRecord && m_profile.cardArea) {
        // The card is made when first needed and afterwards only hidden, so unfolding it again
        // reuses the same object.
        if (!m_card) {
            m_card = std::make_unique<CCardEntryHost>(false, kCardLayout);
            // After a failure the pointer is empty again: the panel keeps the height of its rows,
            // and the next layout makes a new attempt.
            if (!m_card->CreateCard(&m_parentWnd, kCardLayout))
                m_card.reset();
        }
        if (m_card && m_card->m_hWnd) {
            RECT card{};
            GetWindowRect(m_card->m_hWnd, &card);
            // SWP_NOSIZE ignores the zero sizes, so the card keeps the height measured just
            // before.
            SetWindowPos(m_card->m_hWnd, nullptr, 0, m_rowsHeight, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            ShowWindow(m_card->m_hWnd, SW_SHOWNA);
            height += card.bottom - card.top;
        }
    } else if (m_card && m_card->m_hWnd) {
        ShowWindow(m_card->m_hWnd, SW_HIDE);
    }
    RECT panel{};
    GetWindowRect(m_hWnd, &panel);
    // The owner is asked to lay out again only when the height changes, so a repeated call with
    // the same content does not set off another round.
    if (panel.bottom - panel.top != height) {
        SetWindowPos(m_hWnd, nullptr, 0, 0, panel.right - panel.left, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (m_relayout)
            m_relayout();
    }
}

void CListPrintTool::FollowRecord()
{
    CCardDocument* cards = m_links.cards ? m_links.cards() : nullptr;
    // The document now shown fills with the record as on any record move.
    if (cards && FollowRecordDocument(*cards))
        Notify(kRecordMovedEvent, ADL_GetRidNow(1));
}

void CListPrintTool::OnRecordChange(int code, const RecordChange&)
{
    // A document mark written (from the record card or the list) is followed
    // at once.
    if (code == kChangeAnyWrite)
        FollowRecord();
}

void CListPrintTool::OnRefreshAll() { FollowRecord(); }

// Without the callback the answer is the cautious yes. With two sides, address data on either one
// is enough; per-record printing always says yes, and otherwise the active document decides, with
// no when there are no cards.
bool CListPrintTool::PrintsAddressData() const
{
    if (!m_links.documentHasAddressData)
        return true;
    if (IsTwoSidedActive())
        return m_links.documentHasAddressData(ChosenDocument(0)) || m_links.documentHasAddressData(ChosenDocument(1));
    if (IsPerRecordDocumentMode())
        return true;
    CCardDocument* cards = m_links.cards ? m_links.cards() : nullptr;
    return cards && m_links.documentHasAddressData(cards->GetActiveIndex());
}

void CListPrintTool::Notify(int hint, std::intptr_t data) const
{
    if (m_links.notify)
        m_links.notify(hint, data);
}
