/*
 * Moves number conversion settings between the owner's working copy and one page's check box and
 * six lists. OnInit fills the lists, Refresh then shows the stored values, and OnCommand writes a
 * user's change back before telling the owner. A list position is itself the stored value, so the
 * order of the entries must not change.
 */
#include "card/format/KanjiNumeralPage.h"

namespace {

constexpr const wchar_t* kEntries[3] = {L"そのまま", L"漢数字にする", L"組文字にする"};
// The settings' place of each list's group (the lists follow the item
// groups; the settings keep the remark before the company group).
constexpr int kGroupOfList[6] = {CNumberSettings::kAddress1, CNumberSettings::kAddress2, CNumberSettings::kCompany,
                                 CNumberSettings::kRemark,   CNumberSettings::kContact,  CNumberSettings::kPostalCode};

}  // namespace

// Adds the group's offset to the start of the direction's block, so both blocks must keep their
// groups in the same order. List 3 gives the block start plus kRemark.
int CKanjiNumeralPage::ValueIndex(int i) const {
    return (m_vertical ? CNumberSettings::kVertical : CNumberSettings::kHorizontal) + kGroupOfList[i];
}

void CKanjiNumeralPage::Refresh() {
    if (!m_window)
        return;
    const CNumberSettings& s = m_owner.WorkingSettings();
    const bool automatic = s.values[m_vertical ? CNumberSettings::kAutoVertical : CNumberSettings::kAutoHorizontal];
    ::CheckDlgButton(m_window, kAutoBox, automatic ? BST_CHECKED : BST_UNCHECKED);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so showing values does not report a change. A value
    // beyond the last entry leaves the list blank.
    for (int i = 0; i < 6; ++i)
        ::SendDlgItemMessageW(m_window, kLists[i], CB_SETCURSEL, static_cast<WPARAM>(s.values[ValueIndex(i)]), 0);
    EnableLists(automatic);
}

void CKanjiNumeralPage::EnableLists(bool on) {
    for (int i = 0; i < 6; ++i) {
        ::EnableWindow(::GetDlgItem(m_window, kLists[i]), on);
        ::EnableWindow(::GetDlgItem(m_window, kLabels[i]), on);
    }
}

void CKanjiNumeralPage::OnCommand(int id, int code) {
    CNumberSettings& s = m_owner.WorkingSettings();
    if (id == kAutoBox && code == BN_CLICKED) {
        const bool on = ::IsDlgButtonChecked(m_window, kAutoBox) == BST_CHECKED;
        s.values[m_vertical ? CNumberSettings::kAutoVertical : CNumberSettings::kAutoHorizontal] = on ? 1 : 0;
        // Switching the box off only greys the lists; their stored values stay.
        EnableLists(on);
        m_owner.SettingsChanged();
        return;
    }
    for (int i = 0; i < 6; ++i)
        if (id == kLists[i] && code == CBN_SELCHANGE) {
            const LRESULT position = ::SendDlgItemMessageW(m_window, id, CB_GETCURSEL, 0, 0);
            // CB_GETCURSEL gives -1 without a selection, which must not be stored.
            if (position >= 0) {
                s.values[ValueIndex(i)] = static_cast<std::int32_t>(position);
                m_owner.SettingsChanged();
            }
            return;
        }
    if (id == IDOK)
        m_owner.OnPageOk();
    else if (id == IDCANCEL)
        m_owner.OnPageCancel();
}

void CKanjiNumeralPage::OnInit() {
    // 組文字 exist only in vertical writing.
    const int entries = m_vertical ? 3 : 2;
    for (int list : kLists)
        for (int e = 0; e < entries; ++e)
            ::SendDlgItemMessageW(m_window, list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kEntries[e]));
}
