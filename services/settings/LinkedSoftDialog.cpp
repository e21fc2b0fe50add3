/*
 * Runs a tabbed dialog whose three pages edit one shared settings record. Each page holds a
 * reference to the dialog's record, shows its values in OnInitDialog and writes changes into it
 * from OnCommand as they happen. OK therefore has nothing to collect from the pages and only saves
 * the record. On the retouch page, clicks, typing and browsing all end in StoreChoice, which reads
 * the controls again.
 */
#include "services/settings/LinkedSoftDialog.h"

#include <iterator>

#include "filer/FileDialogs.h"
#include "services/commands/CompanionPrograms.h"
#include "services/commands/HelpTopic.h"
#include "uilib/text/WideString.h"

namespace {

// The position in this array is the value stored in retouchTool: 0, 1 or 2. The installed array in
// OnInitDialog follows the same order, so the two must change together.
constexpr int kToolChoices[] = {CRetouchToolPage::kMakerTool, CRetouchToolPage::kAssociatedTool,
                                CRetouchToolPage::kOwnTool};
// The position in the combo box is the index into this array, so the list must keep the order in
// which the names are added.
constexpr int kPhoneDictionaryKeys[] = {0, 20};
// The help topic of the tool file dialog (F1).
constexpr DWORD kBrowseHelp = 11100;

std::wstring ItemText(HWND page, int id) {
    const HWND item = ::GetDlgItem(page, id);
    // The length leaves out the terminator, hence the extra character. The resize to the number of
    // characters copied drops it again, and an empty control gives an empty string.
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(item)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

CRetouchToolPage::CRetouchToolPage(CLinkedSoftSettings& record) : CQxTabbedPage(kTemplateId), m_record(record) {
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL CRetouchToolPage::OnInitDialog() {
    CQxTabbedPage::OnInitDialog();
    ::SetDlgItemTextW(m_hWnd, kToolText, Cp932ToWide(static_cast<const char*>(m_record.retouchCommand)).c_str());
    // A tool that is not on this machine is not offered.
    const bool installed[] = {!GetRetouchToolPath().empty(), !GetAssociatedRetouchCommand().empty(), true};
    // Only the first two can be missing; the user's own tool, at index 2, can always be chosen.
    for (int i = 0; i < 2; ++i)
        ::EnableWindow(::GetDlgItem(m_hWnd, kToolChoices[i]), installed[i]);
    // A stored value outside 0 to 2, or a tool that is not installed, falls back to 2. SelectTool
    // then puts that into the record: a stored 0 without the maker's tool becomes 2, and OK saves
    // it.
    int choice = m_record.retouchTool >= 0 && m_record.retouchTool <= 2 ? m_record.retouchTool : 2;
    if (!installed[choice])
        choice = 2;
    // The ids are not in the buttons' order: each is set on its own.
    for (int i = 0; i < 3; ++i)
        ::CheckDlgButton(m_hWnd, kToolChoices[i], i == choice ? BST_CHECKED : BST_UNCHECKED);
    // Must follow the checking of the buttons, because SelectTool ends in StoreChoice, which asks
    // the buttons and not this argument.
    SelectTool(choice);
    return TRUE;
}

BOOL CRetouchToolPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        for (int i = 0; i < 3; ++i)
            if (id == kToolChoices[i]) {
                SelectTool(i);
                return TRUE;
            }
        if (id == kBrowse) {
            OnBrowse();
            return TRUE;
        }
    }
    // Typed text goes into the record at each change, so nothing is left to fetch when the dialog
    // closes.
    if (id == kToolText && HIWORD(wParam) == EN_CHANGE) {
        StoreChoice();
        return TRUE;
    }
    return CQxTabbedPage::OnCommand(wParam, lParam);
}

// With no button checked the answer is 2, the user's own tool.
int CRetouchToolPage::CheckedChoice() const {
    for (int i = 0; i < 3; ++i)
        if (::IsDlgButtonChecked(m_hWnd, kToolChoices[i]) == BST_CHECKED)
            return i;
    return 2;
}

// The text box shows the chosen tool's path, but only the user's own command may be edited or
// browsed for. That command is taken from the record, so it comes back when the user switches to
// another tool and returns.
void CRetouchToolPage::SelectTool(int choice) {
    const bool own = choice == 2;
    if (choice == 0)
        ::SetDlgItemTextW(m_hWnd, kToolText, GetRetouchToolPath().c_str());
    else if (choice == 1)
        ::SetDlgItemTextW(m_hWnd, kToolText, GetCommandProgramPart(GetAssociatedRetouchCommand()).c_str());
    else
        ::SetDlgItemTextW(m_hWnd, kToolText, Cp932ToWide(static_cast<const char*>(m_record.retouchCommand)).c_str());
    ::SendDlgItemMessageW(m_hWnd, kToolText, EM_SETREADONLY, own ? FALSE : TRUE, 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, kBrowse), own);
    StoreChoice();
}

void CRetouchToolPage::StoreChoice() {
    const int choice = CheckedChoice();
    m_record.retouchTool = static_cast<std::int16_t>(choice);
    // Skipped for the other two tools, whose path in the text box would otherwise replace the
    // user's own command.
    if (choice == 2)
        m_record.retouchCommand = CString(WideToCp932(ItemText(m_hWnd, kToolText)).c_str());
}

void CRetouchToolPage::OnBrowse() {
    filer::FileChoice choice;
    choice.title = L"レタッチツールの設定";
    choice.types = {{L"実行可能ファイル", L"*.exe;*.com;*.bat"}, {L"すべてのファイル", L"*.*"}};
    choice.stateKey = "RetouchTool";
    choice.helpContext = kBrowseHelp;
    choice.onHelp = ShowScreenHelp;
    filer::OfferPath(choice, ItemText(m_hWnd, kToolText));
    // When no file is chosen the text stays, and StoreChoice just stores the same text again.
    if (const auto path = filer::ChooseFileToOpen(m_hWnd, choice))
        ::SetDlgItemTextW(m_hWnd, kToolText, path->c_str());
    StoreChoice();
}

CMailSoftPage::CMailSoftPage(CLinkedSoftSettings& record) : CQxTabbedPage(kTemplateId), m_record(record) {
    m_wDialogOptions |= kDialogNoWindowless;
}

// Any value other than 2 shows the first button, but the record is not written here. It changes
// only when a button is clicked, to 1 or 2.
BOOL CMailSoftPage::OnInitDialog() {
    CQxTabbedPage::OnInitDialog();
    ::CheckRadioButton(m_hWnd, kKazeyumi, kNougat, m_record.mailSoftware == 2 ? kNougat : kKazeyumi);
    return TRUE;
}

BOOL CMailSoftPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == kKazeyumi || LOWORD(wParam) == kNougat)) {
        m_record.mailSoftware = LOWORD(wParam) == kNougat ? 2 : 1;
        return TRUE;
    }
    return CQxTabbedPage::OnCommand(wParam, lParam);
}

CPhoneDictPage::CPhoneDictPage(CLinkedSoftSettings& record) : CQxTabbedPage(kTemplateId), m_record(record) {
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL CPhoneDictPage::OnInitDialog() {
    CQxTabbedPage::OnInitDialog();
    // A stored key that is not in the array leaves the first entry selected. CB_SETCURSEL sends no
    // CBN_SELCHANGE, so the record keeps the unknown key until the user picks an entry.
    int selected = 0;
    for (int i = 0; i < static_cast<int>(std::size(kPhoneDictionaryKeys)); ++i) {
        std::wstring name;
        GetPhoneDictionaryName(kPhoneDictionaryKeys[i], name);
        ::SendDlgItemMessageW(m_hWnd, kList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        if (kPhoneDictionaryKeys[i] == m_record.phoneDictionary)
            selected = i;
    }
    ::SendDlgItemMessageW(m_hWnd, kList, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    return TRUE;
}

BOOL CPhoneDictPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kList && HIWORD(wParam) == CBN_SELCHANGE) {
        const auto index = ::SendDlgItemMessageW(m_hWnd, kList, CB_GETCURSEL, 0, 0);
        // CB_GETCURSEL gives -1 when nothing is selected, which must not be used as an index.
        if (index >= 0 && index < static_cast<LRESULT>(std::size(kPhoneDictionaryKeys)))
            m_record.phoneDictionary = kPhoneDictionaryKeys[index];
        return TRUE;
    }
    return CQxTabbedPage::OnCommand(wParam, lParam);
}

CLinkedSoftDialog::CLinkedSoftDialog(CFwWnd* parent) : CQxTabbedDialog(kTemplateId, parent) {
    AddPage(new CRetouchToolPage(m_record));
    AddPage(new CMailSoftPage(m_record));
    AddPage(new CPhoneDictPage(m_record));
}

void CLinkedSoftDialog::OnOK() {
    // Saved before the base class handles OK, so the record is written while the dialog is still
    // open.
    m_record.Save();
    CQxTabbedDialog::OnOK();
}
