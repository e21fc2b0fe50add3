/*
 * Asks for a name and for the way titled cards are kept, and ends with OK only once the name can
 * be used. OnInit fits the layout to whether titled cards exist and fills the name box; OnOK then
 * checks the text and stores name and choice only after every question is passed.
 */
#include "card/DraftQuitDialog.h"

#include "card/DraftStore.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

// Moves a control up by dy dialog pixels.
void MoveUp(HWND dialog, int id, int dy) {
    HWND item = ::GetDlgItem(dialog, id);
    RECT rc{};
    ::GetWindowRect(item, &rc);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rc), 2);
    ::SetWindowPos(item, nullptr, rc.left, rc.top - dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void CDraftQuitDialog::OnInit() {
    HWND dialog = GetHwnd();
    if (!m_titled) {
        // Only untitled cards: there is no file to update, so no choice.
        RECT group{};
        ::GetWindowRect(::GetDlgItem(dialog, kGroup), &group);
        // A fifth more than the group's height, in integers: a group 50 pixels high gives 60. The
        // controls move up and the dialog shrinks by this same amount.
        const int dy = (group.bottom - group.top) * 12 / 10;
        for (int id : {kGroup, kUpdateFile, kKeepCopy})
            ::ShowWindow(::GetDlgItem(dialog, id), SW_HIDE);
        for (int id : {kNote, IDOK, IDCANCEL, IDHELP})
            MoveUp(dialog, id, dy);
        RECT window{};
        ::GetWindowRect(dialog, &window);
        ::SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left, window.bottom - window.top - dy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    HWND combo = ::GetDlgItem(dialog, kName);
    for (const DraftListing& draft : m_store.List().drafts)
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(draft.name.c_str()));
    ::SetWindowTextW(combo, m_name.c_str());
    ::CheckRadioButton(dialog, kUpdateFile, kKeepCopy, kUpdateFile);
    ::SetFocus(combo);
}

bool CDraftQuitDialog::OnCommand(int id, int) {
    if (id != IDOK)
        return false;
    OnOK();
    return true;
}

void CDraftQuitDialog::OnOK() {
    HWND dialog = GetHwnd();
    HWND combo = ::GetDlgItem(dialog, kName);
    // The length leaves out the terminator; one more is passed below so that it lands in the
    // string's own last slot.
    std::wstring name(static_cast<std::size_t>(::GetWindowTextLengthW(combo)), L'\0');
    ::GetWindowTextW(combo, name.data(), static_cast<int>(name.size() + 1));
    // With the radio buttons hidden, the update button checked in OnInit stays checked, so
    // untitled cards give 0.
    const int choice = ::IsDlgButtonChecked(dialog, kKeepCopy) == BST_CHECKED ? 1 : 0;
    if (name.empty()) {
        const std::string word = WideToCp932(L"書きかけ");
        const QxMessageInsert insert{CString("PLACE01"), CString(word.c_str())};
        ShowErrorCode(kNoName, std::span<const QxMessageInsert>(&insert, 1));
        return;
    }
    if (!CDraftStore::IsUsableName(name)) {
        ShowErrorCode(kBadName);
        return;
    }
    // Any answer but 5 leaves the dialog open, with m_name and m_choice unchanged.
    if (m_store.Exists(name) && AskMessageCode(name == m_current ? kReplaceCurrent : kReplaceOther) != 5)
        return;
    m_name = name;
    m_choice = choice;
    End(IDOK);
}
