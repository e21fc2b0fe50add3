/*
 * Fills a display panel from one record in a single pass of LoadRecord, which takes the personal
 * item from the chooser and the address from the record's destination tab. A new choice is stored
 * and the card's current record is loaded again, so no control is updated on its own. The two
 * derived classes differ only in the flag that decides what the four lower lines hold.
 */
#include "address/card/CardTmplNamePrivate.h"

#include <array>

#include "address/card/CardChoiceProfile.h"
#include "address/card/CardEntryHost.h"
#include "address/card/core/PersonItems.h"
#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"

namespace {

// The chooser's entries in their order.
constexpr std::array<int, 7> kFields{kPersonBirthday,      kPersonSex,      kPersonBloodType, kPersonFormerSurname,
                                     kPersonNickname,      kPersonHobby,    kPersonMemo};
// Runs parallel to kFields: entry 3 is 旧姓 in both. The stored choice is this index, so a changed
// order would give an already stored choice another meaning.
constexpr std::array<const wchar_t*, 7> kFieldNames{L"生年月日", L"性別", L"血液型", L"旧姓",
                                                    L"愛称",     L"趣味", L"メモ"};

// A role the tab does not have yields no positive item and becomes an empty text, which clears the
// control of the previous record's value.
std::u16string TabItemText(std::int32_t rid, int tab, int role)
{
    const int item = ADL_GetAddrTab2Item(tab, role);
    return item > 0 ? GetRecordItemText(rid, item) : std::u16string();
}

}  // namespace

BOOL CCardTmplNamePrivate::OnInitDialog()
{
    CCardChild::OnInitDialog();
    HWND chooser = ::GetDlgItem(m_hWnd, kChooser);
    for (const wchar_t* name : kFieldNames)
        ::SendMessageW(chooser, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    // The stored index may be out of range, so anything outside 0 to 6 falls back to the first
    // entry.
    int stored = StoredCardChoice(CCardChoiceProfile::kPersonalItem);
    if (stored < 0 || stored >= static_cast<int>(kFields.size()))
        stored = 0;
    ::SendMessageW(chooser, CB_SETCURSEL, static_cast<WPARAM>(stored), 0);
    return FALSE;
}

int CCardTmplNamePrivate::ChosenField() const
{
    // CB_GETCURSEL gives -1 when nothing is selected; that also counts as the first entry.
    const auto chosen = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kChooser, CB_GETCURSEL, 0, 0));
    return kFields[chosen >= 0 && chosen < static_cast<int>(kFields.size()) ? static_cast<size_t>(chosen) : 0];
}

bool CCardTmplNamePrivate::LoadRecord(int rid)
{
    const int field = ChosenField();
    SetItemControlText(::GetDlgItem(m_hWnd, kMainName), GetRecordItemText(rid, PersonNameItem(0)));
    SetItemControlText(::GetDlgItem(m_hWnd, kMainItem), PersonalItemDisplay(rid, 0, field));
    const int tab = GetRecordDestinationTab(rid);
    CSprString tabName;
    // The main name and item are already shown when this fails; the address and the lower lines
    // then keep their former text.
    if (ADL_GetAddrTab2Name(tab, tabName) != 0)
        return false;
    SetItemControlText(::GetDlgItem(m_hWnd, kAddressLabel), tabName.Str() + u" 宛");
    SetItemControlText(::GetDlgItem(m_hWnd, kAddressLine1), TabItemText(rid, tab, kRoleAddress1));
    SetItemControlText(::GetDlgItem(m_hWnd, kAddressLine2), TabItemText(rid, tab, kRoleAddress2));
    if (!CCardChild::LoadRecord(rid))
        return false;
    for (int line = 0; line < 4; ++line) {
        const std::u16string text = m_company ? TabItemText(rid, tab, kCompanyRoles[static_cast<size_t>(line)])
                                              : PersonalItemDisplay(rid, line + 1, field);
        SetItemControlText(::GetDlgItem(m_hWnd, kFirstLine + line), text);
    }
    return true;
}

BOOL CCardTmplNamePrivate::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kChooser) {
        if (HIWORD(wParam) == CBN_SELCHANGE) {
            StoreCardChoice(CCardChoiceProfile::kPersonalItem,
                            static_cast<int>(::SendDlgItemMessageW(m_hWnd, kChooser, CB_GETCURSEL, 0, 0)));
            if (Container())
                LoadRecord(Container()->RecordId());
        }
        return TRUE;
    }
    return CCardChild::OnCommand(wParam, lParam);
}
