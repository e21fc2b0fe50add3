/*
 * Handles the name page's own controls in OnCommand and outside changes in WindowProc; what
 * neither finishes goes on to CCardTmplJump. The addressee choice is drawn from the record's
 * destination tab, so a click, a loaded record and a write made elsewhere end in the same
 * m_choice.Show call. The new text size and the pop-up switch are posted, as they can replace the
 * card this page sits on. Readings from the input method and from the kana keyboard take separate
 * paths, but both end as text shown in the reading field.
 */
#include "address/card/CardTmplName.h"

#include <algorithm>

#include "address/assist/EntryHelper.h"
#include "address/card/CardEntryHost.h"
#include "address/card/FloatingCardWnd.h"
#include "address/card/RelationsDlg.h"
#include "address/card/core/NameReading.h"
#include "controls/dialog/text/CompositionReadings.h"
#include "services/records/RecordChange.h"
#include "address/card/core/CardRules.h"
#include "services/records/RecordItems.h"
#include "address/card/core/RecordPosition.h"
#include "address/assist/core/KanaKeys.h"
#include "commands/CommandIds.h"
#include "services/commands/CommandHost.h"
#include "addressbook/Adl.h"

BOOL CCardTmplName::OnInitDialog()
{
    CCardTmplJump::OnInitDialog();
    // The name's input method results bring their readings (WM_NOTIFY).
    WatchEditReadings(::GetDlgItem(m_hWnd, kItemName));
    // Build comes before ShowAddresseeTabChoice, which needs the entries in place to mark one of
    // them.
    m_choice.Build(m_hWnd);
    ShowAddresseeTabChoice();
    ShowNameCandidatesState();
    // FALSE keeps the dialog manager from moving the focus to the page's first control.
    return FALSE;
}

void CCardTmplName::ShowNameCandidatesState()
{
    const bool on = CEntryHelper::Instance().IsKindEnabled(kEntryName);
    ::SendDlgItemMessageW(m_hWnd, kNameCandidates, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The kind is stored in the helper first, for every name field. Switching off ends there;
// switching on also activates the field being typed in, which would otherwise wait for its next
// focus change.
void CCardTmplName::SwitchNameCandidates(bool on)
{
    CEntryHelper& helper = CEntryHelper::Instance();
    helper.SetKindEnabled(kEntryName, on);
    if (!on)
        return;
    // A name field that has the focus gets the candidates at once.
    HWND focus = ::GetFocus();
    const int id = focus ? ::GetDlgCtrlID(focus) : 0;
    // A control id is unique only within its parent, so the focused window counts only when the
    // card finds that very window under the id. Item kItemName is activated with 1 as the last
    // argument, items 18, 21, 24 and 27 with 0.
    if (focus && Container() && Container()->FindItemWindow(id) == focus &&
        (id == kItemName || id == 18 || id == 21 || id == 24 || id == 27))
        helper.ActivateField(focus, kEntryName, id == kItemName ? 1 : 0);
}

void CCardTmplName::ShowAddresseeTabChoice()
{
    if (Container())
        m_choice.Show(m_hWnd, GetRecordDestinationTab(Container()->RecordId()));
}

bool CCardTmplName::LoadRecord(int rid)
{
    // The tab is read from rid itself and not through ShowAddresseeTabChoice, which would ask the
    // card for its current record.
    if (Container())
        m_choice.Show(m_hWnd, GetRecordDestinationTab(rid));
    ShowLastUpdate(rid);
    return CCardTmplJump::LoadRecord(rid);
}

void CCardTmplName::ShowLastUpdate(int rid)
{
    // The blank record has no date yet.
    const std::u16string date = IsNullRecord(rid) ? std::u16string() : GetRecordItemText(rid, kItemLastUpdate);
    SetItemControlText(::GetDlgItem(m_hWnd, kLastUpdate), date);
}

void CCardTmplName::DropTextSizeMenu()
{
    CCardEntryHost* card = Container();
    HMENU menu = card ? ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kTextSizeMenu)) : nullptr;
    if (!menu)
        return;
    // The popup belongs to the loaded menu, so the one DestroyMenu call below frees both. Check
    // marks and grey states are set on this fresh copy each time and need no resetting.
    HMENU popup = ::GetSubMenu(menu, 0);
    const int size = card->FontSize();
    for (unsigned command : {kCmdTextSizeStandard, kCmdTextSizeLarge, kCmdTextSizeLargest, kCmdTextSizeUp,
                             kCmdTextSizeDown}) {
        ::CheckMenuItem(popup, command, MF_BYCOMMAND | (IsCardFontSizeChecked(command, size) ? MF_CHECKED : 0));
        ::EnableMenuItem(popup, command, MF_BYCOMMAND | (IsCardFontSizeEnabled(command, size) ? 0 : MF_GRAYED));
    }
    RECT at{};
    ::GetWindowRect(::GetDlgItem(m_hWnd, kTextSize), &at);
    // TPM_RETURNCMD hands the choice back as the return value and TPM_NONOTIFY keeps the menu from
    // notifying the page, so OnCommand never sees these commands. A menu closed without a choice
    // returns 0.
    const UINT command = static_cast<UINT>(
        ::TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, at.left, at.bottom, 0, m_hWnd, nullptr));
    ::DestroyMenu(menu);
    // This page is made again in the new size, so the card is asked later.
    CCardEntryHost::PostFontSize(card->m_hWnd, CardFontSizeAfter(command, size));
}

// The blank record can be neither deleted nor followed by another blank one, so both buttons go
// grey on it. On a stored record only the new button can go grey, when the book is full.
void CCardTmplName::UpdateNavigation(int rid)
{
    CCardTmplJump::UpdateNavigation(rid);
    const bool isNew = IsNullRecord(rid);
    ::EnableWindow(::GetDlgItem(m_hWnd, kDeleteRecord), !isNew);
    ::EnableWindow(::GetDlgItem(m_hWnd, kNewRecord), !isNew && !BookIsFull());
}

// Without a command host the book counts as not full, which leaves the new button enabled.
bool CCardTmplName::BookIsFull()
{
    ICommandHost* host = GetCommandHost();
    return host && host->GetCmdStatus().IsConditionSet(kCondNoNewRecord);
}

// Ignored while the card is not ready, so filling the controls writes nothing to the record.
void CCardTmplName::ChooseAddressee(int tab)
{
    CCardEntryHost* card = Container();
    if (!card || !card->IsReady())
        return;
    CSprString name;
    // Any result but 0 means the tab has no name to store. The click has already moved the mark by
    // then, so the choice is drawn again from the record, which is unchanged.
    if (ADL_GetAddrTab2Name(tab, name) != 0) {
        ShowAddresseeTabChoice();
        return;
    }
    // The record keeps the tab's name; the card then shows that tab.
    card->WriteItem(kItemAddresseeTab, name.Str());
    card->SetAddressTab(tab, true);
}

// Each control handled here returns TRUE for every notification, not just for the click that acts,
// so CCardTmplJump gets no message of these ids.
BOOL CCardTmplName::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == kSwitchLayout) {
        if (HIWORD(wParam) == BN_CLICKED && Container())
            Container()->SwitchLayout();
        return TRUE;
    }
    if (id == kTextSize) {
        if (HIWORD(wParam) == BN_CLICKED)
            DropTextSizeMenu();
        return TRUE;
    }
    if (id == kNameCandidates) {
        if (HIWORD(wParam) == BN_CLICKED)
            SwitchNameCandidates(::SendDlgItemMessageW(m_hWnd, id, BM_GETCHECK, 0, 0) == BST_CHECKED);
        return TRUE;
    }
    if (id == kPopupCard) {
        // Posted: the card this page is on goes when it switches.
        if (HIWORD(wParam) == BN_CLICKED)
            if (HWND frame = ::GetAncestor(m_hWnd, GA_ROOTOWNER))
                ::PostMessageW(frame, WM_COMMAND, ID_カード画面設定_ポップアップ, 0);
        return TRUE;
    }
    if (id == kKeyboardButton) {
        // The card opens or closes it once the click is done.
        if (HIWORD(wParam) == BN_CLICKED && Container())
            ::PostMessageW(Container()->m_hWnd, kMsgKanaKeyboard, CCardContainer::kToggleKeyboard, 0);
        return TRUE;
    }
    if (id == kNewRecord || id == kDeleteRecord) {
        if (HIWORD(wParam) == BN_CLICKED)
            OnRecordButton(id);
        return TRUE;
    }
    if (id == kRelations) {
        if (HIWORD(wParam) == BN_CLICKED) {
            // What was just typed is in the record before the wizard reads it.
            FlushPendingCommit();
            {
                // The inner braces end the modal scope as soon as the wizard closes, before the
                // views are refreshed.
                CFloatingCardModalScope modal;
                CRelationsDlg(m_hWnd).Run();
            }
            RefreshAllViews();
        }
        return TRUE;
    }
    if (m_choice.Owns(id)) {
        // Without a card, the home tab stands in as the current one.
        const int current = Container() ? GetRecordDestinationTab(Container()->RecordId()) : kTabHome;
        // OnCommand answers with the tab picked, or with 0 or less when there is nothing to do.
        // With tab 2 current, an answer of 3 writes the new addressee, 2 only draws the choice
        // again, and 0 changes nothing.
        const int tab = m_choice.OnCommand(m_hWnd, id, HIWORD(wParam), current);
        if (tab > 0 && tab != current)
            ChooseAddressee(tab);
        else if (tab > 0)
            ShowAddresseeTabChoice();
        return TRUE;
    }
    return CCardTmplJump::OnCommand(wParam, lParam);
}

// Deleting returns early and leaves the focus alone; going to the blank record moves it to the
// name, ready for typing. The name window is looked up only after the command has been sent.
void CCardTmplName::OnRecordButton(int id)
{
    if (id == kDeleteRecord) {
        // The list asks before it deletes; the floating card waits meanwhile.
        CFloatingCardModalScope modal;
        SendMainFrameCommand(ID_カレントレコード削除);
        return;
    }
    SendMainFrameCommand(ID_新規レコードへ);
    if (Container())
        if (HWND name = Container()->FindItemWindow(kItemName))
            ::SetFocus(name);
}

// The refreshing cases fall through, so the base class sees those messages too. Only a captured
// reading and a key typed into the name are finished here and return 0.
LRESULT CCardTmplName::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The name candidates were switched elsewhere.
    if (msg == kMsgEntryHelper && wParam == CCardEntryHost::kEntryHelperSwitched && m_hWnd)
        ShowNameCandidatesState();
    // The book's address tabs changed, or the addressee was written elsewhere.
    if (msg == kMsgEngineEvent && wParam == 7 && m_hWnd) {
        // Event 7 fills the choice anew and then marks the tab; event 8 and a written addressee
        // item, further down, need only the mark.
        m_choice.Build(m_hWnd);
        ShowAddresseeTabChoice();
    }
    // Every write of the record renews its date.
    if (msg == kMsgItemChanged && lParam == 6 && wParam == static_cast<WPARAM>(kItemLastUpdate) && Container())
        ShowLastUpdate(Container()->RecordId());
    if ((msg == kMsgEngineEvent && wParam == 8) ||
        (msg == kMsgItemChanged && lParam == 6 && wParam == static_cast<WPARAM>(kItemAddresseeTab)))
        ShowAddresseeTabChoice();
    if (msg == WM_NOTIFY && wParam == static_cast<WPARAM>(kItemName) && lParam) {
        // Notices of other kinds from the name field share this header, so the code is checked
        // before the reading is used.
        const auto& notice = *reinterpret_cast<const QxReadingNotify*>(lParam);
        if (notice.code == kQxNotifyReading) {
            TakeCapturedReading(reinterpret_cast<const char16_t*>(notice.reading));
            return 0;
        }
    }
    if (msg == kMsgKeyboardTyped && wParam == kKeyboardTypedName && lParam) {
        TakeKeyboardReading(*reinterpret_cast<const KanaKeyPress*>(lParam));
        return 0;
    }
    return CCardTmplJump::WindowProc(msg, wParam, lParam);
}

// PendNameReading gets the field's present text along with the new reading and returns the whole
// text to show. When it returns nothing, the field stays as it is.
void CCardTmplName::TakeCapturedReading(const char16_t* reading)
{
    HWND readingField = Container() ? Container()->FindItemWindow(kItemReading) : nullptr;
    if (!readingField)
        return;
    if (const std::optional<std::u16string> whole = PendNameReading(ItemControlText(readingField), reading))
        Container()->ShowItemText(kItemReading, *whole);
}

void CCardTmplName::TakeKeyboardReading(const KanaKeyPress& press)
{
    if (!Container() || !BookFillsReadings())
        return;
    HWND readingField = Container()->FindItemWindow(kItemReading);
    if (!readingField)
        return;
    // The key's kana go into the reading as into the name, a voiced mark
    // joined with the kana before it.
    const std::u16string before = ItemControlText(readingField);
    const qn::assist::KanaInsertion typed = qn::assist::KanaKeyInsertion(before, press.caption, press.kind);
    // The last replaceBefore units give way to the typed text: with 3 units in the field and a
    // count of 1, the first 2 are kept. The min stops the unsigned subtraction from wrapping when
    // the count exceeds the text.
    const std::u16string kept = before.substr(0, before.size() - std::min(typed.replaceBefore, before.size()));
    const std::u16string_view rest = typed.text;
    // The kept part and the typed part are passed apart, while the field is shown the two joined.
    // The view points into typed.text, so typed has to live until this call is done.
    SetPendingReading(kept, &rest);
    Container()->ShowItemText(kItemReading, kept + typed.text);
}
