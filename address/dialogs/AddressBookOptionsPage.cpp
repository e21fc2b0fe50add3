/*
 * Moves the address-book options between CUserSettings and the page's controls. OnInitDialog fills
 * the fixed cursor list, then has the owning dialog call Fill with the honorifics; Save goes the
 * other way and also returns the honorific. The check boxes are driven by one table, which both
 * directions walk.
 */
#include "address/dialogs/AddressBookOptionsPage.h"
#include "misc/win/WideText.h"

#include <string>

#include "address/dialogs/AddrOptionsDlg.h"
#include "address/dialogs/HonorificChoices.h"
#include "services/settings/UserSettings.h"

namespace {

// Ties a check box to the pair of functions that read and write its setting. Plain function
// pointers suffice because the lambdas capture nothing.
struct Switch {
    int control;
    int (*get)(const CUserSettings&);
    bool (*set)(CUserSettings&, int);
};
// The address card's entry helps, not the sender screen's.
constexpr int kCardHelper = 1;
// A row added here is both shown by Fill and stored by Save, with no other code to change.
constexpr Switch kSwitches[] = {
    {10201, [](const CUserSettings& s) { return s.GetAutoFurigana(); }, [](CUserSettings& s, int v) { return s.SetAutoFurigana(v); }},
    {10202, [](const CUserSettings& s) { return s.GetAutoList(); }, [](CUserSettings& s, int v) { return s.SetAutoList(v); }},
    {10209, [](const CUserSettings& s) { return s.GetSeimeiHelper(kCardHelper); },
     [](CUserSettings& s, int v) { return s.SetSeimeiHelper(kCardHelper, v); }},
    {10203, [](const CUserSettings& s) { return s.GetAddressHelper(kCardHelper); },
     [](CUserSettings& s, int v) { return s.SetAddressHelper(kCardHelper, v); }},
    {10208, [](const CUserSettings& s) { return s.GetAutoSave(); }, [](CUserSettings& s, int v) { return s.SetAutoSave(v); }},
};
// The position is the value stored: 0 is 移動しない, 2 is 下. Reordering the entries would change the
// meaning of saved settings.
constexpr const wchar_t* kCursorMoves[] = {L"移動しない", L"上", L"下", L"左", L"右"};


}  // namespace

BOOL CAddressBookOptionsPage::OnInitDialog()
{
    CQxTabbedPage::OnInitDialog();
    HWND cursor = ::GetDlgItem(m_hWnd, kCursor);
    // The entries must be in place before Fill selects one of them by index.
    for (const wchar_t* move : kCursorMoves)
        ::SendMessageW(cursor, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(move));
    if (auto* dialog = dynamic_cast<CAddrOptionsDlg*>(GetOwner()))
        dialog->FillAddressBookPage(*this);
    ::SetFocus(::GetDlgItem(m_hWnd, 10201));
    // FALSE tells Windows that the focus was set here, so it doesn't move it to the default
    // control.
    return FALSE;
}

void CAddressBookOptionsPage::Fill(const std::vector<std::u16string>& honorifics, int selected)
{
    ::SendDlgItemMessageW(m_hWnd, kCursor, CB_SETCURSEL, static_cast<WPARAM>(m_settings.GetAutoCursor()), 0);
    HWND combo = ::GetDlgItem(m_hWnd, kHonorific);
    ::SendMessageW(combo, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    // The honorifics keep their indexes and the "none" entry follows them: with three honorifics
    // they are 0 to 2 and it is 3. The caller's selected index counts on this.
    for (const std::u16string& entry : honorifics)
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(qn::misc::ToWide(entry).c_str()));
    ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(qn::misc::ToWide(kNoHonorific).c_str()));
    ::SendMessageW(combo, WM_SETREDRAW, TRUE, 0);
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    for (const Switch& s : kSwitches)
        ::CheckDlgButton(m_hWnd, s.control, s.get(m_settings) ? BST_CHECKED : BST_UNCHECKED);
    // Only 2 means work; every other stored value shows home. Save writes 2 or 1.
    const bool work = m_settings.GetDefaultAtesaki() == 2;
    ::CheckRadioButton(m_hWnd, kHome, kWork, work ? kWork : kHome);
}

std::u16string CAddressBookOptionsPage::Save()
{
    for (const Switch& s : kSwitches)
        s.set(m_settings, ::IsDlgButtonChecked(m_hWnd, s.control) == BST_CHECKED ? 1 : 0);
    m_settings.SetDefaultAtesaki(::IsDlgButtonChecked(m_hWnd, kWork) == BST_CHECKED ? 2 : 1);
    const LRESULT move = ::SendDlgItemMessageW(m_hWnd, kCursor, CB_GETCURSEL, 0, 0);
    // CB_ERR means nothing is selected and is stored as 0, 移動しない.
    m_settings.SetAutoCursor(move == CB_ERR ? 0 : static_cast<int>(move));

    // The edit's text: a honorific chosen or typed; "(指定なし)" stores none.
    HWND combo = ::GetDlgItem(m_hWnd, kHonorific);
    // The length asked first may be more than the text (a combo counts bytes).
    const int length = ::GetWindowTextLengthW(combo);
    // One extra character leaves room for the terminating null; a length of 4 gives a buffer of 5.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    // Cuts the buffer to the characters really copied, so no trailing nulls get into the
    // comparison below or the setting.
    text.resize(static_cast<size_t>(::GetWindowTextW(combo, text.data(), length + 1)));
    std::u16string honorific(text.begin(), text.end());
    // The entry's wording is never stored; an empty string stands for no honorific.
    if (honorific == kNoHonorific)
        honorific.clear();
    m_settings.SetDefaultKeishou(std::wstring(honorific.begin(), honorific.end()));
    return honorific;
}
