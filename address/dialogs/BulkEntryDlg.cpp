/*
 * Lets the user choose an item, a value and a range of records, checks the choice and leaves it in
 * a BulkEntry. OnInitDialog fills the items and restores the profile, then ShowKind brings up the
 * controls for the item's kind and CheckRange sets the range. Later clicks reach the same methods
 * through OnCommand, so m_kind, m_marks and m_valuesMourn follow the chosen item. OnOK relies on
 * them to turn list positions into engine values. The dialog changes no records itself:
 * ApplyBulkEntry does that with the finished entry.
 */
#include "address/dialogs/BulkEntryDlg.h"
#include "uilib/dialog/DialogItemText.h"
#include "misc/win/WideText.h"

#include <commctrl.h>

#include <algorithm>
#include <span>

#include "address/EngineValues.h"
#include "address/dialogs/ItemTableRows.h"
#include "address/card/core/MimaiMarks.h"
#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"
#include "runtime/core/SprString.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr int kRowIds = 1;
constexpr int kRowTypes = 2;
constexpr int kRowNames = 20;
constexpr int kRowMaxLength = 7;
// KindOf sorts these types into layouts: 6 is a send/receive record, 3 a mark, and 1, 2 and 9 are
// text.
constexpr int kEntryTypes[] = {1, 2, 3, 6, 9};
// Subtracted from an item id to get its slot in m_mournKinds: 164 is slot 1 and 173 slot 10. The
// id 163 itself gives 0, which CanMourn turns down.
constexpr int kFirstSendRecvItem = 163;
constexpr int kFrontDocumentMark = 174;
constexpr int kBackDocumentMark = 175;
constexpr wchar_t kNoMark[] = L"(マークなし)";

// The controls each kind shows; the range boxes differ only by the row
// for records holding a mark.
constexpr int kTextControls[] = {10187, CBulkEntryDlg::kTextBox, 10451};
constexpr int kSendRecvControls[] = {10189, CBulkEntryDlg::kSend, CBulkEntryDlg::kReceive, 10190,
                                     CBulkEntryDlg::kYear, CBulkEntryDlg::kYearSpin, 10192, 10191,
                                     CBulkEntryDlg::kValueBox, 10451};
constexpr int kMarkControls[] = {10197, CBulkEntryDlg::kMarkBox, 10452, CBulkEntryDlg::kHoldingMark,
                                 CBulkEntryDlg::kConditionBox, CBulkEntryDlg::kConditionCount};
// The position here is the range index used throughout the dialog and stored in the profile;
// BulkEntry counts one higher. Reordering the buttons would change the meaning of saved profiles.
constexpr int kRangeButtons[] = {CBulkEntryDlg::kHoldingMark, CBulkEntryDlg::kAllShown, CBulkEntryDlg::kFromTo,
                                 CBulkEntryDlg::kSelected};

// The result keeps the order of the rows asked for: OnInitDialog reads ids from 0, types from 1
// and names from 2.
std::vector<CSprData> EntryRows() { return ReadItemRows(kEntryTypes, {kRowIds, kRowTypes, kRowNames}); }

// Gives CB_ERR, -1, when nothing is chosen; callers that add 1 for a 1-based position then get 0.
int Selected(HWND dialog, int id)
{
    return static_cast<int>(::SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
}

void AddChoice(HWND dialog, int id, const std::wstring& text)
{
    ::SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

// The member defaults are set before the constructor's body runs, so loading comes on top of them.
CBulkEntryProfile::CBulkEntryProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CBulkEntryProfile::ExchangeItem(int id, int kind, int mode)
{
    // Indexed by profile id less 1: id 5 is sendOrReceive, id 6 year. The null places make ids 3
    // and 4 pass without an exchange. Ids 9 to 18 are the ten texts, so id 9 is texts[0].
    std::int32_t* const numbers[] = {&item, &range, nullptr, nullptr, &sendOrReceive, &year, &valuePosition,
                                     &markPosition};
    if (kind == kItemInt && id >= 1 && id <= 8 && numbers[id - 1])
        ExchangeInt(id, *numbers[id - 1], kind, mode);
    else if (kind == kItemWideString && id >= 9 && id < 9 + static_cast<int>(kHistory))
        ExchangeWideString(id, texts[static_cast<std::size_t>(id - 9)], kind, mode);
}

int ApplyBulkEntry(const BulkEntry& e)
{
    switch (e.kind) {
    case 1: {
        // On Windows wchar_t and char16_t are both 16 bits wide, so the text is copied unit by
        // unit and surrogate pairs stay whole.
        const std::u16string text(e.text.begin(), e.text.end());
        return ADL_SetDataStr(e.item, e.range, e.from, e.to, CSprString(text));
    }
    case 2: return ADL_SetDataMimai(e.item, e.range, e.from, e.to, e.value, e.sendOrReceive, e.year);
    case 3: return ADL_SetDataMark(e.item, e.range, e.from, e.to, e.mark, e.conditionMark);
    default: return -1;
    }
}

int CBulkEntryDlg::KindOf(int type) const { return type == 6 ? 2 : type == 3 ? 3 : 1; }

// Relies on the item box and m_items having the same order. The pointer leads into m_items and is
// null when no line is chosen.
const CBulkEntryDlg::Item* CBulkEntryDlg::CurrentItem() const
{
    const int at = Selected(m_hWnd, kItemBox);
    return at >= 0 && at < static_cast<int>(m_items.size()) ? &m_items[static_cast<std::size_t>(at)] : nullptr;
}

BOOL CBulkEntryDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    HWND d = m_hWnd;
    const std::vector<CSprData> rows = EntryRows();
    if (!rows.empty())
        for (int n = 1; n <= qn::spr::Count(&rows[0]); ++n) {
            // The vector and the box grow together, which keeps a box index usable as an index
            // into m_items.
            m_items.push_back({IntOf(rows[0], n), IntOf(rows[1], n), qn::misc::ToWide(TextOf(rows[2], n))});
            AddChoice(d, kItemBox, m_items.back().name);
        }
    // A preselection goes before the remembered item. If the wanted id is not among the items, the
    // first line is chosen.
    const int wanted = m_preselection == 1 ? kFrontDocumentMark : m_preselection == 2 ? kBackDocumentMark : m_profile.item;
    const auto found = std::find_if(m_items.begin(), m_items.end(), [wanted](const Item& i) { return i.id == wanted; });
    ::SendDlgItemMessageW(d, kItemBox, CB_SETCURSEL, found == m_items.end() ? 0 : static_cast<WPARAM>(found - m_items.begin()), 0);
    for (const std::wstring& text : m_profile.texts) {
        // The history is packed from the front, so the first empty text ends it.
        if (text.empty())
            break;
        AddChoice(d, kTextBox, text);
    }
    CSprData kinds;
    if (ADL_GetMimaiInfoAll(kinds) != 0) {
        ShowErrorCode(ADL_GetLastError());
        EndDialog(3);
        return FALSE;
    }
    // Slot n is stored at n - 1. A kind without an entry counts as 0, so 喪 is not offered for it.
    for (int n = 1; n <= 10; ++n)
        m_mournKinds.push_back(kinds.Deref().Find(n) ? IntOf(*kinds.Deref().Find(n), 2) : 0);
    ::CheckRadioButton(d, kSend, kReceive, m_profile.sendOrReceive ? kReceive : kSend);
    ::SendDlgItemMessageW(d, kYearSpin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(::GetDlgItem(d, kYear)), 0);
    // Next year's cards are entered before this year ends.
    ::SendDlgItemMessageW(d, kYearSpin, UDM_SETRANGE32, kFirstMimaiYear, LastMimaiYear(ThisCalendarYear()));
    ::SendDlgItemMessageW(d, kYearSpin, UDM_SETPOS32, 0, m_profile.year ? m_profile.year : ThisCalendarYear());
    const int shown = ADL_GetRecordCount(-3, -3, -1);
    for (int spin : {kFrom, kTo})
        ::SetDlgItemInt(d, spin, static_cast<UINT>(spin == kFrom ? 1 : shown), FALSE);
    ::SetDlgItemTextW(d, kShownCount,
                      (L"(" + std::to_wstring(shown) + L"/" + std::to_wstring(ADL_GetRecordCount(-2, -2, 0)) + L"件)").c_str());
    const int selected = ADL_CntSelRecord();
    ::SetDlgItemTextW(d, kSelectedCount, (L"(" + std::to_wstring(std::max(selected, 0)) + L"件)").c_str());
    // The text with its %d must be read before ShowKind below, because FillMarks overwrites the
    // control with a finished count.
    m_countFormat = DialogItemText(d, kConditionCount);
    // Selected records take precedence over the remembered range. Without them a remembered 3
    // falls to 0, which the last CheckRange turns into 1 unless the item is a mark.
    int range = std::clamp<int>(m_profile.range, 0, 3);
    if (selected > 0)
        range = 3;
    else if (range == 3)
        range = 0;
    ::EnableWindow(::GetDlgItem(d, kSelected), selected > 0);
    ::EnableWindow(::GetDlgItem(d, kSelectedCount), selected > 0);
    const Item* item = CurrentItem();
    // Sets m_kind, which the range choice on the next line depends on.
    ShowKind(item ? KindOf(item->type) : 1);
    CheckRange(m_kind != 3 && range == 0 ? 1 : range);
    return TRUE;
}

int CBulkEntryDlg::RangeIndex() const
{
    for (int i = 0; i < 4; ++i)
        if (::IsDlgButtonChecked(m_hWnd, kRangeButtons[i]) == BST_CHECKED)
            return i;
    return -1;
}

void CBulkEntryDlg::CheckRange(int index)
{
    // The buttons are not in id order: each is set by hand.
    for (int i = 0; i < 4; ++i)
        ::CheckDlgButton(m_hWnd, kRangeButtons[i], i == index ? BST_CHECKED : BST_UNCHECKED);
    // Only the run from..to uses these boxes, and only the range of records holding a mark uses
    // the condition box.
    for (int id : {kFrom, kTo, 10178, 10179})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), index == 2);
    ::EnableWindow(::GetDlgItem(m_hWnd, kConditionBox), index == 0);
}

BOOL CBulkEntryDlg::PreTranslateKey(MSG* msg)
{
    // T is the access key of the count text beside the records holding a
    // mark; a static hands its key to the next control, so the choice is made here.
    const bool alt = msg->message == WM_SYSKEYDOWN;
    // An unmodified T counts only where the focused control does not want characters; otherwise
    // typing a T into a text would switch the range. With Ctrl held it is left alone too.
    const bool plain = msg->message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) >= 0 &&
                       !(::SendMessageW(msg->hwnd, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS);
    if (msg->wParam != 'T' || !(alt || plain))
        return CQxDialog::PreTranslateKey(msg);
    // Alt+T is reported as handled here, while a plain T is not.
    if (m_kind != 3)
        return alt;  // no such key in the other layouts
    CheckRange(0);
    ::SetFocus(::GetDlgItem(m_hWnd, kHoldingMark));
    return TRUE;
}

void CBulkEntryDlg::ShowKind(int kind)
{
    // m_kind starts at 0, so the first call sets up the layout whatever the kind.
    if (kind != m_kind) {
        // Everything is hidden before the new set is shown: 10451 belongs to both the text and the
        // send/receive controls, and hiding last would take it away again.
        for (const auto& controls : {std::span<const int>(kTextControls), std::span<const int>(kSendRecvControls),
                                     std::span<const int>(kMarkControls)})
            for (int id : controls)
                ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
        const std::span<const int> shown = kind == 2 ? std::span<const int>(kSendRecvControls)
                                           : kind == 3 ? std::span<const int>(kMarkControls)
                                                       : std::span<const int>(kTextControls);
        for (int id : shown)
            ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_SHOW);
        // The button for records holding a mark disappears with the mark layout, so a choice
        // resting on it moves to all shown records. This needs the old m_kind and so comes before
        // the assignment.
        if (m_kind == 3 && RangeIndex() == 0)
            CheckRange(1);
        m_kind = kind;
    }
    // The lists are refilled even when the kind stays, since another item of that kind can have
    // other marks or no 喪.
    if (kind == 2)
        FillValues();
    if (kind == 3)
        FillMarks();
}

bool CBulkEntryDlg::CanMourn() const
{
    const Item* item = CurrentItem();
    const int slot = item ? item->id - kFirstSendRecvItem : 0;
    return slot >= 1 && slot <= static_cast<int>(m_mournKinds.size()) && m_mournKinds[static_cast<std::size_t>(slot - 1)] == 1;
}

void CBulkEntryDlg::FillValues()
{
    HWND d = m_hWnd;
    const int count = static_cast<int>(::SendDlgItemMessageW(d, kValueBox, CB_GETCOUNT, 0, 0));
    // Positions count from 1, and the old one is read before the box is emptied. On the first
    // filling the count is 0 and the first line is chosen.
    int position = count > 0 ? Selected(d, kValueBox) + 1 : 1;
    // Must be kept before CanMourn overwrites m_valuesMourn, as the translation below compares old
    // and new.
    const bool hadMourning = m_valuesMourn && count > 0;
    ::SendDlgItemMessageW(d, kValueBox, CB_RESETCONTENT, 0, 0);
    // The first line's word depends on the send/receive buttons, so OnCommand refills the box when
    // either is clicked.
    AddChoice(d, kValueBox, ::IsDlgButtonChecked(d, kReceive) == BST_CHECKED ? L"受" : L"送");
    m_valuesMourn = CanMourn();
    if (m_valuesMourn)
        AddChoice(d, kValueBox, L"喪");
    AddChoice(d, kValueBox, L"記録なし");
    // The same meaning stays chosen when 喪 comes or goes.
    if (count > 0 && hadMourning && !m_valuesMourn)
        position = position == 3 ? 2 : 1;
    else if (count > 0 && !hadMourning && m_valuesMourn && position == 2)
        position = 3;
    ::SendDlgItemMessageW(d, kValueBox, CB_SETCURSEL, static_cast<WPARAM>(std::max(position, 1) - 1), 0);
}

void CBulkEntryDlg::FillMarks()
{
    HWND d = m_hWnd;
    m_marks.clear();
    CSprData marks;
    const Item* item = CurrentItem();
    // When the engine gives no marks, both boxes stay empty and the condition count is 0.
    if (item && ADL_GetMarkArray(2, item->id, marks) >= 0)
        for (const std::u16string& name : TextsOf(marks))
            m_marks.push_back(qn::misc::ToWide(name));
    for (int box : {kMarkBox, kConditionBox}) {
        ::SendDlgItemMessageW(d, box, CB_RESETCONTENT, 0, 0);
        // An unnamed mark appears as kNoMark, but m_marks keeps the empty name, which is what
        // ConditionCount hands to the engine.
        for (const std::wstring& name : m_marks)
            AddChoice(d, box, name.empty() ? kNoMark : name);
        ::SendDlgItemMessageW(d, box, CB_SETCURSEL, 0, 0);
    }
    UpdateConditionCount();
}

int CBulkEntryDlg::ConditionCount() const
{
    const Item* item = CurrentItem();
    const int at = Selected(m_hWnd, kConditionBox);
    if (!item || at < 0 || at >= static_cast<int>(m_marks.size()))
        return 0;
    const std::wstring& mark = m_marks[static_cast<std::size_t>(at)];
    CSprData value;
    value.SetText(std::u16string(mark.begin(), mark.end()));
    // A negative result from the engine counts as no records, which also makes OnOK refuse the
    // range.
    return std::max(0, ADL_GetItemDataCount(2, item->id, value, -3));
}

void CBulkEntryDlg::UpdateConditionCount()
{
    // Works on a copy, so the %d is still there for the next count.
    std::wstring text = m_countFormat;
    if (const std::size_t at = text.find(L"%d"); at != std::wstring::npos)
        text.replace(at, 2, std::to_wstring(ConditionCount()));
    ::SetDlgItemTextW(m_hWnd, kConditionCount, text.c_str());
}

BOOL CBulkEntryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kItemBox && code == CBN_SELCHANGE) {
        const Item* item = CurrentItem();
        ShowKind(item ? KindOf(item->type) : 1);
        return TRUE;
    }
    if ((id == kSend || id == kReceive) && code == BN_CLICKED) {
        FillValues();
        return TRUE;
    }
    if (id == kConditionBox && code == CBN_SELCHANGE) {
        UpdateConditionCount();
        return TRUE;
    }
    // Exclusive choice comes from CheckRange, which also updates the boxes that belong to a range.
    for (int i = 0; i < 4; ++i)
        if (id == kRangeButtons[i] && code == BN_CLICKED) {
            CheckRange(i);
            return TRUE;
        }
    return CQxDialog::OnCommand(wParam, lParam);
}

void CBulkEntryDlg::OnOK()
{
    HWND d = m_hWnd;
    const Item* item = CurrentItem();
    const int range = RangeIndex();
    // Without an item or a range the dialog simply stays open.
    if (!item || range < 0)
        return;
    BulkEntry e;
    e.kind = m_kind;
    e.item = item->id;
    // Index 0 to 3 becomes 1 to 4, the numbering of BulkEntry.
    e.range = range + 1;
    e.from = static_cast<int>(::GetDlgItemInt(d, kFrom, nullptr, FALSE));
    e.to = static_cast<int>(::GetDlgItemInt(d, kTo, nullptr, FALSE));
    // From 5 to 3 is refused; from 5 to 5 passes as a run of one record. The other ranges leave
    // the two numbers unchecked.
    if (range == 2 && e.to < e.from) {
        ShowErrorCode(kBadRun);
        return;
    }
    if (m_kind == 1) {
        e.text = DialogItemText(d, kTextBox);
        CSprData maximum;
        if (ADL_GetMandataOne(2, item->id, kRowMaxLength, maximum) != 0) {
            ShowErrorCode(ADL_GetLastError());
            EndDialog(3);
            return;
        }
        // Length is counted in UTF-16 units, so a character outside the basic plane counts as two.
        if (static_cast<int>(e.text.size()) > IntOf(maximum, 0)) {
            ShowErrorCode(kTooLong);
            return;
        }
    }
    if (m_kind == 3 && range == 0 && ConditionCount() == 0) {
        ShowErrorCode(kNoRecordHoldsMark);
        return;
    }
    // Asked after the checks; until the user agrees, neither the profile nor m_entry is touched.
    if (AskMessageCode(kAskToEnter) != kAnswerYes)
        return;
    // An item chosen while the dialog was opened for a document mark does not replace the
    // remembered one.
    if (m_preselection == 0)
        m_profile.item = item->id;
    m_profile.range = range;
    const int value = Selected(d, kValueBox) + 1;
    if (m_kind == 1)
        PushTextHistory(m_profile.texts, e.text);
    if (m_kind == 2) {
        m_profile.sendOrReceive = ::IsDlgButtonChecked(d, kReceive) == BST_CHECKED ? 1 : 0;
        m_profile.valuePosition = value;
        e.year = static_cast<int>(::SendDlgItemMessageW(d, kYearSpin, UDM_GETPOS32, 0, 0));
        m_profile.year = e.year;
        // The profile stores 0 for send and 1 for receive, the entry 1 and 2.
        e.sendOrReceive = m_profile.sendOrReceive + 1;
        // Without 喪 the list's second line means "no record".
        e.value = value > 1 && !m_valuesMourn ? value + 1 : value;
    }
    if (m_kind == 3) {
        m_profile.markPosition = Selected(d, kMarkBox) + 1;
        // The box lines follow m_marks, so the line plus 1 is the mark's place in the item's list.
        e.mark = m_profile.markPosition;
        e.conditionMark = Selected(d, kConditionBox) + 1;
    }
    m_profile.Save();
    // Set only here, so Entry() keeps its defaults when the dialog ends in another way.
    m_entry = e;
    EndDialog(IDOK);
}
