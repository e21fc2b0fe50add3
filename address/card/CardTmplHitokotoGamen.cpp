/*
 * Runs the greeting screen for one kind and year, and keeps three things in step with it: the
 * greeting frame on the card, the panel's display type and the on-screen kana keyboard. Changes of
 * year or kind end in LoadRecord, which first brings the frame along, then stores and shows the
 * year, and last lets the base class read the greeting. Frame and panel are asked for their state
 * each time, so the Refresh methods are called after an action to set the buttons from what really
 * happened.
 */
#include "address/card/CardTmplHitokotoGamen.h"

#include <commctrl.h>

#include "address/card/CardChoiceProfile.h"
#include "address/card/CardEntryHost.h"
#include "address/card/CardTmplJump.h"
#include "address/card/GreetingPanelLink.h"
#include "services/records/AddressUndo.h"
#include "services/records/GreetingFrameLink.h"
#include "services/records/RecordChange.h"
#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {
constexpr int kNameItem = 14;
// ADL_SetDataMimaiComment's range: the records chosen in the list.
constexpr int kChosenRecords = 4;

// The upper end moves with the calendar year, so both stored and typed years are checked against
// it when used.
bool IsShownYear(int year) { return year >= kFirstMimaiYear && year <= LastMimaiYear(ThisCalendarYear()); }
}  // namespace

// A stored value outside the range, such as 0, gives way to the current card year.
int CCardTmplHitokotoGamen::StoredYear()
{
    const int stored = StoredCardChoice(kYearProfile);
    return IsShownYear(stored) ? stored : ThisCardYear();
}

BOOL CCardTmplHitokotoGamen::OnInitDialog()
{
    CCardTmplHitokoto::OnInitDialog();
    // Replaces the year that the base class has just taken from the card, so it has to follow that
    // call. A frame found below goes before this stored year in turn.
    StartAtYear(StoredYear());
    ::SendMessageW(Item(kName), EM_SETREADONLY, TRUE, 0);
    ::EnableWindow(Item(kPaste), FALSE);
    ::SendMessageW(Item(kYearSpin), UDM_SETRANGE32, kFirstMimaiYear, LastMimaiYear(ThisCalendarYear()));
    ::SendMessageW(Item(kYear), EM_LIMITTEXT, 4, 0);
    // A card that already has a greeting frame shows its kind and year.
    GreetingFrameState frame;
    if (IGreetingFrame* link = GreetingFrame(); link && link->Read(frame) && frame.exists) {
        // The frame's kind is shown but not stored as the user's choice; if the book does not have
        // it, the kind already chosen stays.
        ShowKind(frame.kind);
        if (IsShownYear(frame.year))
            StartAtYear(frame.year);
    }
    ShowYear();
    RefreshDisplayButtons();
    RefreshFrameButtons();
    ::SetFocus(Item(kFirstComment));
    m_keyboard.SetTarget(L"ひと言", m_hWnd, Item(kKeyboard));
    // The focus was set by hand above; TRUE would let the dialog manager move it to its own
    // default control.
    return FALSE;
}

void CCardTmplHitokotoGamen::ShowYear()
{
    // SetDlgItemInt raises EN_CHANGE before it returns, and without the flag OnCommand would treat
    // the number as typed by the user.
    m_showingYear = true;
    ::SetDlgItemInt(m_hWnd, kYear, static_cast<UINT>(FirstYear()), FALSE);
    m_showingYear = false;
    const std::u16string sign = ZodiacSign(FirstYear());
    ::SetDlgItemTextW(m_hWnd, kZodiac, reinterpret_cast<const wchar_t*>(sign.c_str()));
}

bool CCardTmplHitokotoGamen::LoadRecord(int rid)
{
    // Has to precede the base class's load, so that frame and page agree on kind and year by the
    // time the greeting is read.
    FollowFrame();
    // Year changes reach this point through Reload, so the year is stored here and not at each
    // place that changes it.
    StoreCardChoice(kYearProfile, FirstYear());
    ShowYear();
    SetItemControlText(Item(kName), IsNullRecord(rid) ? std::u16string() : GetRecordItemText(rid, kNameItem));
    // While the user is in the name box, a selection made there is left alone.
    if (::GetFocus() != Item(kName))
        ::SendMessageW(Item(kName), EM_SETSEL, 0, 0);
    ShowRecordNavigation(m_hWnd, rid);
    return CCardTmplHitokoto::LoadRecord(rid);
}

// The frame on the card shows the greeting of the page's kind and year.
void CCardTmplHitokotoGamen::FollowFrame()
{
    IGreetingFrame* link = GreetingFrame();
    GreetingFrameState frame;
    // Nothing to do without a card or a frame, or when the frame already shows this kind and year;
    // the last test spares the card a change at each move to another record.
    if (!link || !link->Read(frame) || !frame.exists || (frame.kind == Kind() && frame.year == FirstYear()))
        return;
    // The frame's calls answer 0 for success and otherwise an error code to show.
    if (const std::uint32_t code = link->Follow(Kind(), FirstYear()))
        Report(code);
}

void CCardTmplHitokotoGamen::OnYearTyped()
{
    BOOL read = FALSE;
    const int year = static_cast<int>(::GetDlgItemInt(m_hWnd, kYear, &read, FALSE));
    // A year still being typed (202) or outside the range is not shown yet.
    if (!read || !IsShownYear(year) || year == FirstYear())
        return;
    // Writes a greeting still pending under the old year before it moves to the new one.
    SetFirstYear(year);
}

// Shows the panel's own display type, whatever button was pressed. Without a panel the three
// buttons are disabled.
void CCardTmplHitokotoGamen::RefreshDisplayButtons()
{
    IGreetingPanel* panel = Container() ? Container()->GreetingPanel() : nullptr;
    const int type = panel ? panel->DisplayType() : 0;
    static constexpr std::pair<int, int> kButtons[] = {
        {kShowList, IGreetingPanel::kShowList},
        {kShowSamples, IGreetingPanel::kShowSamples},
        {kShowCard, IGreetingPanel::kShowCard}};
    for (const auto& [button, shown] : kButtons) {
        ::SendMessageW(Item(button), BM_SETCHECK, type == shown ? BST_CHECKED : BST_UNCHECKED, 0);
        ::EnableWindow(Item(button), panel && panel->OffersDisplayType(shown));
    }
    // Copy and paste belong to the list display and the apply button to the samples, so each is
    // hidden under the other types.
    const bool list = type == IGreetingPanel::kShowList;
    ::ShowWindow(Item(kCopy), list ? SW_SHOWNA : SW_HIDE);
    ::ShowWindow(Item(kPaste), list ? SW_SHOWNA : SW_HIDE);
    ::ShowWindow(Item(kApplySample), type == IGreetingPanel::kShowSamples ? SW_SHOWNA : SW_HIDE);
}

// Insert and delete take turns: one is visible depending on whether the card has a frame, and both
// are disabled without a card. The result tells whether there is a card.
bool CCardTmplHitokotoGamen::RefreshFrameButtons()
{
    IGreetingFrame* link = GreetingFrame();
    GreetingFrameState frame;
    const bool card = link && link->Read(frame);
    m_hasFrame = card && frame.exists;
    ::ShowWindow(Item(kInsertFrame), m_hasFrame ? SW_HIDE : SW_SHOWNA);
    ::ShowWindow(Item(kDeleteFrame), m_hasFrame ? SW_SHOWNA : SW_HIDE);
    ::EnableWindow(Item(kInsertFrame), card);
    ::EnableWindow(Item(kDeleteFrame), card);
    // An existing frame's direction comes first, then the one the user chose, then the card's
    // direction for new text. 1 is vertical and 2 horizontal; 0, when there is no card and no
    // choice, leaves both buttons unchecked.
    const int direction = m_hasFrame ? frame.direction : m_direction ? m_direction : card ? link->NewTextDirection() : 0;
    ::SendMessageW(Item(kVertical), BM_SETCHECK, direction == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
    ::SendMessageW(Item(kHorizontal), BM_SETCHECK, direction == 2 ? BST_CHECKED : BST_UNCHECKED, 0);
    // The format and the direction apply to the frame while it is the one
    // selected on the card; the direction also to a frame still to come.
    const bool selected = m_hasFrame && frame.selected;
    ::EnableWindow(Item(kFrameFormat), selected);
    ::EnableWindow(Item(kVertical), card && (!m_hasFrame || selected));
    ::EnableWindow(Item(kHorizontal), card && (!m_hasFrame || selected));
    return card;
}

void CCardTmplHitokotoGamen::CopyComment()
{
    // The text is kept in the page and not on the clipboard, so it lasts as long as the page.
    // Paste is enabled even after copying an empty greeting, which then clears others.
    m_copied = ItemControlText(Item(kFirstComment));
    ::EnableWindow(Item(kPaste), TRUE);
}

void CCardTmplHitokotoGamen::PasteComment()
{
    CCardEntryHost* card = Container();
    if (!card || !HasKinds())
        return;
    const HCURSOR before = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    SetItemControlText(Item(kFirstComment), m_copied);
    {
        CAddrUndoScope undo;
        // Chosen records take the text in one engine call, and -1 from it is a failure. The
        // pending greeting is written before that, so no late timer write follows the change; the
        // views are refreshed on success.
        if (ADL_CntSelRecord() > 0) {
            // Every record chosen in the list gets it at once.
            CommitPendingNow(PendingItem());
            if (ADL_SetDataMimaiComment(Kind(), kChosenRecords, 0, 0, CSprString(m_copied), FirstYear()) == -1)
                ShowErrorCode(static_cast<DWORD>(ADL_GetLastError()));
            else
                RefreshAllViews();
        } else {
            // With no record chosen, the text goes to the record shown, by the same way as a typed
            // greeting.
            CommitItem(kFirstComment);
        }
    }
    ::SetCursor(before);
}

void CCardTmplHitokotoGamen::InsertFrame()
{
    IGreetingFrame* link = GreetingFrame();
    GreetingFrameState frame;
    if (!link || !link->Read(frame)) {
        Report(kMsgNoCard);
        return;
    }
    // Same order as in RefreshFrameButtons, so the frame gets the direction that the buttons were
    // showing.
    const int direction = m_direction ? m_direction : link->NewTextDirection();
    if (const std::uint32_t code = link->Insert(Kind(), FirstYear(), direction)) {
        Report(code);
        return;
    }
    // Comes before the focus is set, since it hides the insert button just pressed and shows the
    // delete button that takes over.
    RefreshFrameButtons();
    ::SetFocus(Item(kDeleteFrame));
}

void CCardTmplHitokotoGamen::DeleteFrame()
{
    IGreetingFrame* link = GreetingFrame();
    GreetingFrameState frame;
    if (!link || !link->Read(frame)) {
        Report(kMsgNoCard);
        return;
    }
    if (const std::uint32_t code = link->Remove()) {
        Report(code);
        return;
    }
    // The reverse of InsertFrame: the insert button must be visible again before it can take the
    // focus.
    RefreshFrameButtons();
    ::SetFocus(Item(kInsertFrame));
}

// With a frame on the card its text is turned first; the choice is kept only if that succeeds.
// Without one it is simply kept for the frame inserted next.
void CCardTmplHitokotoGamen::ChooseDirection(int direction)
{
    IGreetingFrame* link = GreetingFrame();
    GreetingFrameState frame;
    if (link && link->Read(frame) && frame.exists && frame.direction != direction) {
        if (const std::uint32_t code = link->ChangeDirection(direction)) {
            Report(code);
            // The click may already have moved the check mark, so the buttons are set back to the
            // direction the frame still has.
            RefreshFrameButtons();
            return;
        }
    }
    m_direction = direction;
    RefreshFrameButtons();
}

void CCardTmplHitokotoGamen::ToggleKeyboard()
{
    if (m_keyboard.IsOpen()) {
        m_keyboard.Close();
        return;
    }
    // Opened for the top-level window that holds the page, and placed by the greeting before it is
    // shown, so it does not appear elsewhere first.
    if (m_keyboard.Open(::GetAncestor(m_hWnd, GA_ROOT))) {
        m_keyboard.Place(Item(kFirstComment));
        m_keyboard.Show();
    }
}

void CCardTmplHitokotoGamen::Report(DWORD code) const
{
    if (code)
        ShowErrorCode(code);
}

BOOL CCardTmplHitokotoGamen::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // The buttons that move between records are sorted out first and become main-window commands;
    // an id that is none of them gives 0 and goes on to the switch.
    if (const UINT command = RecordMoveCommand(id)) {
        if (code == BN_CLICKED)
            SendMainFrameCommand(command);
        return TRUE;
    }
    const bool clicked = code == BN_CLICKED;
    switch (id) {
    case kYear:
        if (code == EN_CHANGE && !m_showingYear)
            OnYearTyped();
        return TRUE;
    case kShowList:
    case kShowSamples:
    case kShowCard: {
        IGreetingPanel* panel = Container() ? Container()->GreetingPanel() : nullptr;
        const int type = id == kShowList ? IGreetingPanel::kShowList
                       : id == kShowSamples ? IGreetingPanel::kShowSamples : IGreetingPanel::kShowCard;
        if (clicked && panel && panel->DisplayType() != type)
            panel->ChangeDisplayType(type);
        // Done even when the type did not change, so the check marks follow the panel and not the
        // click.
        if (clicked)
            RefreshDisplayButtons();
        return TRUE;
    }
    case kCopy:
        if (clicked)
            CopyComment();
        return TRUE;
    case kPaste:
        if (clicked)
            PasteComment();
        return TRUE;
    case kInsertFrame:
        if (clicked)
            InsertFrame();
        return TRUE;
    case kDeleteFrame:
        if (clicked)
            DeleteFrame();
        return TRUE;
    case kVertical:
    case kHorizontal:
        if (clicked)
            ChooseDirection(id == kVertical ? 1 : 2);
        return TRUE;
    case kFrameFormat:
        if (clicked)
            SendMainFrameCommand(kFontAndFormatCommand);
        return TRUE;
    case kKeyboard:
        if (clicked)
            ToggleKeyboard();
        return TRUE;
    case kApplySample:
        if (clicked && Container() && Container()->GreetingPanel())
            Container()->GreetingPanel()->ApplySelectedSample();
        return TRUE;
    // Greetings, the kind list and the sample button are handled by the base class.
    default:
        return CCardTmplHitokoto::OnCommand(wParam, lParam);
    }
}

LRESULT CCardTmplHitokotoGamen::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kMsgKanaKeyboard) {
        if (wParam == kKanaInsertText && lParam) {
            // The key goes into the greeting, which is written after the pause.
            InsertKanaKey(*reinterpret_cast<const KanaKeyPress*>(lParam));
            // A key inserted before the card is ready stays in the field without starting the
            // pause.
            if (Container() && Container()->IsReady())
                StartCommitTimer(kFirstComment);
        } else if (wParam == kKanaClosed) {
            m_keyboard.Close();
        }
        return 0;
    }
    // The keyboard is a window of its own aimed at this page's controls, so it is closed before
    // they go. The base class still gets the message.
    if (msg == WM_DESTROY) {
        StoreCardChoice(kYearProfile, FirstYear());
        m_keyboard.Close();
    }
    return CCardTmplHitokoto::WindowProc(msg, wParam, lParam);
}
