/*
 * Shows the same item for five persons by giving one row of controls new item numbers, instead of
 * keeping a row for each item. There are three rows: birthdays, which keep their numbers, choice
 * boxes and text edits. Choose commits pending input, renumbers the row it needs, shows that row
 * alone and loads the record again. m_choiceItem and m_textItem hold the numbers the rows bear
 * now, and every lookup of those controls depends on them.
 */
#include "address/card/CardTmplPrivateMini.h"

#include <string>

#include "address/card/CardEntryHost.h"
#include "address/card/core/PersonItems.h"
#include "services/records/RecordItems.h"

namespace {

// Person k's item is the main person's item plus 7 * k: the birthdays are 64, 71, 78, 85 and 92.
constexpr int kStride = 7;
constexpr int kBirthday = 64;
// The chooser's entries and the main person's item of each.
constexpr struct {
    const wchar_t* text;
    int item;
} kEntries[] = {{L"生年月日", 64}, {L"性別", 62}, {L"血液型", 63}, {L"旧姓", 65},
                {L"愛称", 66},     {L"趣味", 67}, {L"メモ", 68}};
// These ids are not evenly spaced, so they are listed instead of computed.
constexpr int kNameControls[kPersonCount] = {16490, 16491, 16492, 7059, 7060};

bool IsChoice(int item) { return item == 62 || item == 63; }

}  // namespace

BOOL CCardTmplPrivateMini::OnInitDialog()
{
    CCardChild::OnInitDialog();
    HWND chooser = ::GetDlgItem(m_hWnd, kChooser);
    for (const auto& entry : kEntries)
        ::SendMessageW(chooser, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text));
    ::SendMessageW(chooser, CB_SETCURSEL, 0, 0);
    for (int k = 0; k < kPersonCount; ++k)
        LimitItemLength(::GetDlgItem(m_hWnd, m_choiceItem + kStride * k), m_choiceItem + kStride * k);
    return FALSE;
}

// Also works when called from code: CB_SETCURSEL sends no CBN_SELCHANGE, so setting the chooser
// below does not call Choose again.
void CCardTmplPrivateMini::Choose(int entry)
{
    if (entry < 0 || entry >= static_cast<int>(std::size(kEntries)))
        return;
    // What waits is written to the item it was typed for.
    CommitPendingNow(PendingItem());
    const int item = kEntries[entry].item;
    const bool choice = IsChoice(item);
    const bool text = !choice && item != kBirthday;
    // A reference, so the assignment after the loop updates the member of the row in use. For a
    // birthday it names the text row, but the next test then leaves that row alone.
    int& renumbered = choice ? m_choiceItem : m_textItem;
    if ((choice || text) && item != renumbered) {
        // Going from 旧姓 to 愛称 turns 65, 72, 79, 86, 93 into 66, 73, 80, 87, 94. Items 62 to 68
        // span less than the stride, so no new number meets one that another control still bears.
        for (int k = 0; k < kPersonCount; ++k)
            RenumberItemControl(::GetDlgItem(m_hWnd, renumbered + kStride * k), item + kStride * k);
        renumbered = item;
    }
    // Runs after the renumbering because it finds the controls by their new numbers. Every row is
    // set each time, which leaves exactly one visible; SW_SHOWNA does not activate it.
    for (int k = 0; k < kPersonCount; ++k) {
        const int step = kStride * k;
        ::ShowWindow(::GetDlgItem(m_hWnd, kBirthday + step), item == kBirthday ? SW_SHOWNA : SW_HIDE);
        ::ShowWindow(::GetDlgItem(m_hWnd, kFirstAge + k), item == kBirthday ? SW_SHOWNA : SW_HIDE);
        ::ShowWindow(::GetDlgItem(m_hWnd, m_choiceItem + step), choice ? SW_SHOWNA : SW_HIDE);
        ::ShowWindow(::GetDlgItem(m_hWnd, m_textItem + step), text ? SW_SHOWNA : SW_HIDE);
    }
    ::SendDlgItemMessageW(m_hWnd, kChooser, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    // The renumbered controls still hold the former item's text until the record is loaded again.
    if (Container())
        LoadRecord(Container()->RecordId());
}

bool CCardTmplPrivateMini::LoadRecord(int rid)
{
    const bool loaded = CCardChild::LoadRecord(rid);
    // Both renumbered rows are filled, the hidden one too. This and the ages and names below
    // happen even when the base class reports failure, which is only passed on.
    for (int k = 0; k < kPersonCount; ++k)
        ShowItems(rid, {m_textItem + kStride * k, m_choiceItem + kStride * k});
    ShowAges(rid);
    ShowNames(rid);
    return loaded;
}

void CCardTmplPrivateMini::ShowAges(int rid)
{
    for (int k = 0; k < kPersonCount; ++k) {
        const std::u16string age = BirthdayAge(GetRecordItemText(rid, kBirthday + kStride * k));
        const std::u16string text = u"\u3000" + age + u"歳";
        SetItemControlText(::GetDlgItem(m_hWnd, kFirstAge + k), text);
    }
}

void CCardTmplPrivateMini::ShowNames(int rid)
{
    for (int k = 0; k < kPersonCount; ++k)
        SetItemControlText(::GetDlgItem(m_hWnd, kNameControls[k]), GetRecordItemText(rid, PersonNameItem(k)));
}

BOOL CCardTmplPrivateMini::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kChooser) {
        if (HIWORD(wParam) == CBN_SELCHANGE)
            Choose(static_cast<int>(::SendDlgItemMessageW(m_hWnd, kChooser, CB_GETCURSEL, 0, 0)));
        return TRUE;
    }
    return CCardChild::OnCommand(wParam, lParam);
}

// With lParam 5 the ages are worked out again, with 7 the names are read again, for all five
// persons whichever item changed. The message then goes on to the base class.
LRESULT CCardTmplPrivateMini::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kMsgItemChanged && Container()) {
        if (lParam == 5)
            ShowAges(Container()->RecordId());
        else if (lParam == 7)
            ShowNames(Container()->RecordId());
    }
    return CCardChild::WindowProc(msg, wParam, lParam);
}
