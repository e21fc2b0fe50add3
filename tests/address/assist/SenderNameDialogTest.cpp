// The sender name dialogs: the name rules, and the edit as the user types,
// pastes and confirms.
#include <gtest/gtest.h>

#include <thread>

#include "SettingsTestRoot.h"
#include "WindowTestKit.h"
#include "address/assist/SenderNameDialog.h"

namespace {

// Tests the dialogs that take a sender name, first by calling Accept directly and then by driving
// real modal boxes with window messages. A fixed list of three names, with Office selected,
// supplies the names that duplicates are checked against. In the modal test DoModal runs on the
// test thread while a second thread finds the box and plays the user. What that thread records is
// therefore read after it has been joined.
class PanelNames final : public ISenderNames {
public:
    std::vector<std::wstring> names{L"自宅", L"Office", L"ソ表"};
    // Index 1 is Office, so renaming to OFFICE meets the sender's own name, while 自宅 at index 0
    // belongs to another sender and is refused.
    int selected = 1;
    std::vector<std::wstring> ListedNames() const override { return names; }
    int SelectedName() const override { return selected; }
};

TEST(SenderNameDialog, NamesAreCleanedAndCheckedAgainstTheOthers) {
    const PanelNames names;
    const struct {
        const wchar_t* typed;
        bool rename;
        DWORD refusal;
        const wchar_t* cleaned;
    } cases[] = {
        {L"実家", false, 0, L"実家"},
        {L"", false, CSenderNameDlg::kNameEmpty, L""},
        {L"\\\\", false, CSenderNameDlg::kNameEmpty, L""},
        {L"OFFICE", true, 0, L"OFFICE"},  // its own name in other case
        {L"OFFICE", false, CSenderNameDlg::kNameUsed, L"OFFICE"},
        {L"自宅", true, CSenderNameDlg::kNameUsed, L"自宅"},
        {L"ソ\\表", true, CSenderNameDlg::kNameUsed, L"ソ表"},  // 0x5C trail bytes are no backslash
        {L"a\\b", false, 0, L"ab"},
        {L"佐藤一郎の実家の差出人です", false, 0, L"佐藤一郎の実家の差出人で"},
        {L"ｻﾄｳｲﾁﾛｳﾉｼﾞｯｶﾃﾞｽ", false, 0, L"ｻﾄｳｲﾁﾛｳﾉｼﾞｯｶ"},
        {L"ｻﾄｳｲﾁﾛｳﾉｼﾞｯﾊﾞ", false, 0, L"ｻﾄｳｲﾁﾛｳﾉｼﾞｯ"},  // not ﾊ without its mark
        {L"吉野の家の差出人ですね𠮷", false, 0, L"吉野の家の差出人ですね"},  // not half of 𠮷
    };
    // Accept cleans entry in place, so the refusal and the text are both checked. Twelve UTF-16
    // units fit, and a cut keeps pairs whole: the name ending in ﾊﾞ has 13 units and shrinks to
    // 11.
    for (const auto& c : cases) {
        CRenameSenderDlg dialog(names);
        dialog.rename = c.rename;
        std::wstring entry = c.typed;
        EXPECT_EQ(dialog.Accept(entry), c.refusal) << std::hex << c.refusal;
        EXPECT_EQ(entry, c.cleaned);
    }
}

TEST(SenderNameDialog, TheEditTakesTwelveCharactersAndTheDialogStaysOnARefusal) {
    SettingsTestRoot root;
    const PanelNames names;
    CNewSenderDlg dialog(names);
    int typed = -1, pasted = -1;
    bool openAfterUsed = false;
    std::thread user([&] {
        HWND box = pctest::WaitForProcessWindow(::GetCurrentProcessId(), "#32770", 10000);
        if (!box)
            return;
        HWND edit = ::GetDlgItem(box, CSenderNameDlg::kNameEdit);
        // SendMessageW returns after the dialog's thread has handled the character, so the length
        // read after these thirteen is final.
        for (wchar_t c : std::wstring(L"あいうえおかきくけこさしす"))
            ::SendMessageW(edit, WM_CHAR, c, 0);
        typed = ::GetWindowTextLengthW(edit);
        ::SendMessageW(edit, EM_SETSEL, 0, -1);
        ::SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"一二三四五六七八九十一二三四五六七八九十"));
        pasted = ::GetWindowTextLengthW(edit);
        ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"office"));
        ::SendMessageW(box, WM_COMMAND, IDOK, 0);
        // IDOK was sent, not posted, so the refusal of office, which differs from Office in case
        // alone, is over before visibility is read.
        openAfterUsed = ::IsWindowVisible(box) != 0;
        ::SendMessageW(::GetDlgItem(box, CNewSenderDlg::kCopyCheck), BM_CLICK, 0, 0);
        ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"実家"));
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    const INT_PTR result = dialog.DoModal(nullptr);
    user.join();
    EXPECT_EQ(typed, 12) << "the thirteenth character is refused";
    EXPECT_EQ(pasted, 12) << "a paste keeps the first twelve";
    EXPECT_TRUE(openAfterUsed);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.name, L"実家");
    EXPECT_TRUE(dialog.copy);

    // The copy box comes back as it was left.
    CNewSenderDlg next(names);
    std::thread cancel([&] {
        if (HWND box = pctest::WaitForProcessWindow(::GetCurrentProcessId(), "#32770", 10000)) {
            next.copy = ::IsDlgButtonChecked(box, CNewSenderDlg::kCopyCheck) == BST_CHECKED;
            ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        }
    });
    // Cancelling saves no sender, yet the box must show the tick left by the confirmed dialog
    // before it.
    EXPECT_EQ(next.DoModal(nullptr), IDCANCEL);
    cancel.join();
    EXPECT_TRUE(next.copy);
}

}  // namespace
