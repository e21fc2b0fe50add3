// The mail address-book import wizard over a module of the test's: which
// pages a program's users and accounts lead to, the password, the groups
// and the records taken, and the messages when nothing is taken.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/importers/MailBookImportWizard.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"
#include "uilib/text/WideString.h"

namespace {

using qn::importers::CMailBookImportWizard;
using qn::importers::MailBookHandle;
using Wizard = CMailBookImportWizard;

// Widens the path byte by byte, so the variable has to hold an ASCII path. The result serves both
// to load the module and to find it again by name.
std::wstring TestModule()
{
    const std::string path = pctest::PathFromEnvironment("PC_TEST_WIZARD_MODULE");
    return std::wstring(path.begin(), path.end());
}

// Looks the export up in the module as it is already loaded: GetModuleHandleW loads nothing and
// takes no reference, so this works only while the fixture holds the library. F has to match the
// export's signature and calling convention, since the casts check nothing.
template <typename F>
F ModuleExport(const char* name)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(TestModule().c_str()), name)));
}

// One entry for each message box shown, its lines joined without a separator. A test that counts
// the boxes of one step clears it just before that step.
std::vector<std::wstring> g_boxes;
void AnswerBox(HWND box, const MessageBoxData& data)
{
    std::wstring text;
    for (int i = 0; i < data.lineCount; ++i)
        text += Cp932ToWide(data.lines[i].GetString());
    // The text is noted before the button press is posted. Posting lets this observer return
    // first, so the box's own message loop takes the click.
    g_boxes.push_back(text);
    ::PostMessageW(box, WM_COMMAND, IDC_QX_MSG_BUTTON1, 0);
}

// The typed passwords, one each time the password dialog comes up.
std::vector<std::wstring> g_passwords;
// Both the index of the next password to type and the number typed so far, so it goes back to 0
// whenever a test fills g_passwords anew.
int g_passwordPrompts = 0;
// A timer callback without a window of its own: the prompt's modal loop dispatches it while the
// test is held inside Press. Each tick types at most one password, into whichever visible window
// of this thread has the edit control 10451.
void CALLBACK AnswerPassword(HWND, UINT, UINT_PTR, DWORD)
{
    HWND prompt = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            if (::IsWindowVisible(window) && ::GetDlgItem(window, 10451)) {
                *reinterpret_cast<HWND*>(found) = window;
                // FALSE ends the enumeration at the first match; prompt stays null when no window
                // matches, and the tick then does nothing.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&prompt));
    // With the passwords used up the prompt is left standing, which is what gives
    // CancelPasswordOnceSaid something to cancel.
    if (!prompt || g_passwordPrompts >= static_cast<int>(g_passwords.size()))
        return;
    ::SetDlgItemTextW(prompt, 10451, g_passwords[static_cast<std::size_t>(g_passwordPrompts++)].c_str());
    ::PostMessageW(prompt, WM_COMMAND, IDOK, 0);
}

// The prompt cancelled once a wrong password was said.
void CALLBACK CancelPasswordOnceSaid(HWND, UINT, UINT_PTR, DWORD)
{
    // Until a box has been recorded the prompt is left alone, so the wrong password is really
    // tried before the cancel.
    if (g_boxes.empty())
        return;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM) {
            if (::IsWindowVisible(window) && ::GetDlgItem(window, 10451))
                ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        },
        0);
}

// Keeps the test module loaded and the message boxes answered for the length of one test. The
// observer and the timer callbacks are plain functions, so what they share with the tests sits in
// the globals above, and SetUp empties those.
class MailBookWizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = ::LoadLibraryW(TestModule().c_str());  // keeps its state between the wizard's loads
        ASSERT_NE(library, nullptr);
        // Tables left by an earlier test are dropped first, so the messages come from the one
        // table added here.
        FreeMessageTables();
        AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str());
        SetMessageBoxObserver(&AnswerBox);
        g_boxes.clear();
        g_passwords.clear();
        g_passwordPrompts = 0;
    }
    void TearDown() override
    {
        SetMessageBoxObserver(nullptr);
        FreeMessageTables();
        ::FreeLibrary(library);
    }
    // The shape picks what the module reports: 0 is no users and one account, 1 a user without
    // accounts, 2 a user with two accounts. It is set before Create so that the wizard never sees
    // the module in another shape.
    void Open(Wizard& wizard, int shape)
    {
        ModuleExport<void(WINAPI*)(int)>("TestWizard_SetShape")(shape);
        ASSERT_TRUE(wizard.Create(Wizard::kTemplateId));
        wizard.ShowWindow(SW_SHOW);
        pctest::PumpPending();
    }
    // Sends the command straight to the dialog and returns once it is handled, so a modal prompt
    // opened by it runs inside this call. The button's enabled state is not consulted; tests check
    // that separately with NextEnabled.
    static void Press(Wizard& wizard, int id)
    {
        ::SendMessageW(wizard.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(wizard.m_hWnd, id)));
        pctest::PumpPending();
    }
    static bool NextEnabled(Wizard& wizard) { return ::IsWindowEnabled(::GetDlgItem(wizard.m_hWnd, IDOK)) != FALSE; }
    static HWND Control(Wizard& wizard, int page, int id) { return ::GetDlgItem(wizard.PageWindow(page), id); }
    // This and OpenedAccount ask the module itself which handles it was last opened with, so a
    // test sees what the wizard passed on and not only what it displays. 0 stands for no user or
    // no account.
    static MailBookHandle OpenedUser() { return ModuleExport<MailBookHandle(WINAPI*)()>("TestWizard_OpenedUser")(); }
    static MailBookHandle OpenedAccount() { return ModuleExport<MailBookHandle(WINAPI*)()>("TestWizard_OpenedAccount")(); }

    HMODULE library = nullptr;
    // Gives the wizard the module path for each program index. Only index 0 has one; the empty
    // path of the others keeps them out of the program list.
    std::function<std::wstring(int)> modules = [](int index) { return index == 0 ? TestModule() : std::wstring(); };
};

// Reads the first column, as the zeroed item leaves iSubItem at 0. The list belongs to this
// process, so the buffer's address can be passed as it is.
std::wstring ListText(HWND list, int line)
{
    wchar_t text[256] = {};
    LVITEMW item{};
    item.pszText = text;
    item.cchTextMax = 256;
    ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&item));
    return text;
}

TEST_F(MailBookWizard, AProgramWithoutUsersAndOneAccountGoesStraightToItsGroups)
{
    Wizard wizard(nullptr, modules);
    Open(wizard, 0);
    HWND programs = Control(wizard, 0, Wizard::kModuleList);
    ASSERT_EQ(::SendMessageW(programs, LB_GETCOUNT, 0, 0), 1) << "the other nine modules are not installed";
    EXPECT_EQ(::SendMessageW(programs, LB_GETCURSEL, 0, 0), 0);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(wizard.m_hWnd, Wizard::kBack)));
    EXPECT_EQ(::GetWindowContextHelpId(wizard.m_hWnd), 11112u);
    Press(wizard, IDOK);
    ASSERT_EQ(wizard.Page(), 2);
    EXPECT_EQ(::GetWindowContextHelpId(wizard.m_hWnd), 11114u) << "the help follows the page";
    EXPECT_EQ(OpenedUser(), 0u);
    // The single account is opened without being chosen: the module reports its handle although
    // the account page was skipped.
    EXPECT_EQ(OpenedAccount(), 0x200u);
    EXPECT_EQ(wizard.PageWindow(1), nullptr) << "the account page is never made";
    HWND groups = Control(wizard, 2, Wizard::kGroupList);
    // The line numbers used below follow from this order: 0 is all the addresses, 1 the book
    // itself, 2 to 4 its groups.
    const std::vector<std::wstring> lines = {L"すべてのアドレス", L"アドレス帳", L"友人", L"会社", L"営業"};
    ASSERT_EQ(ListView_GetItemCount(groups), static_cast<int>(lines.size()));
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        EXPECT_EQ(ListText(groups, i), lines[static_cast<std::size_t>(i)]);
    HWND preview = Control(wizard, 2, Wizard::kPreview);
    EXPECT_EQ(ListView_GetItemCount(preview), 3);
    EXPECT_EQ(ListText(preview, 2), L"髙橋一郎") << "no blank: the engine's book has none to follow";
    pctest::SaveScreenshot(pctest::CaptureClient(wizard.m_hWnd), "import-mail-wizard-groups");

    // Nothing checked: said, and the wizard stays.
    Press(wizard, IDOK);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(wizard.Page(), 2);
    // 友人 and 会社: 鈴木 is in both and comes once; the blank goes in when asked.
    ListView_SetCheckState(groups, 2, TRUE);
    ListView_SetCheckState(groups, 3, TRUE);
    ::CheckDlgButton(wizard.PageWindow(2), Wizard::kNameBlank, BST_CHECKED);
    // CheckDlgButton changes the box without notifying its parent, so the click is sent as well
    // for the wizard to take the new state.
    Press(wizard, Wizard::kNameBlank);
    ::CheckDlgButton(wizard.PageWindow(2), Wizard::kDuplicateCheck, BST_CHECKED);
    Press(wizard, IDOK);
    // The two ticked groups share 鈴木, so two records come out; without the merging he would be
    // there twice.
    ASSERT_EQ(wizard.Records().size(), 2u);
    EXPECT_EQ(wizard.Records()[0][0], u"佐藤 花子");
    EXPECT_EQ(wizard.Records()[1][0], u"鈴木 次郎");
    EXPECT_EQ(wizard.Records()[1][1], u"すずき じろう");
    EXPECT_EQ(wizard.Records()[1][7], u"jiro@example.jp") << "item 42, the eighth row";
    EXPECT_EQ(wizard.Records()[1][2], u"") << "a field the program lacks";
    EXPECT_TRUE(wizard.DuplicateCheckWanted());
    wizard.DestroyWindow();
}

TEST_F(MailBookWizard, AllTheAddressesAloneTakeTheBookOnce)
{
    Wizard wizard(nullptr, modules);
    Open(wizard, 0);
    Press(wizard, IDOK);
    HWND groups = Control(wizard, 2, Wizard::kGroupList);
    for (int line : {0, 2, 4})
        ListView_SetCheckState(groups, line, TRUE);
    Press(wizard, IDOK);
    ASSERT_EQ(wizard.Records().size(), 3u);
    EXPECT_EQ(wizard.Records()[2][0], u"髙橋一郎");
    EXPECT_FALSE(wizard.DuplicateCheckWanted());
    wizard.DestroyWindow();
}

TEST_F(MailBookWizard, AUserWithoutAccountsIsChosenOnItsOwnPage)
{
    Wizard wizard(nullptr, modules);
    Open(wizard, 1);
    Press(wizard, IDOK);
    ASSERT_EQ(wizard.Page(), 1) << "one user still shows the account page";
    HWND tree = Control(wizard, 1, Wizard::kAccountTree);
    // The tree holds only the user's node, which can itself be chosen because there are no
    // accounts below it.
    ASSERT_EQ(TreeView_GetCount(tree), 1u);
    EXPECT_TRUE(NextEnabled(wizard));
    Press(wizard, IDOK);
    ASSERT_EQ(wizard.Page(), 2);
    EXPECT_EQ(OpenedUser(), 0x100u);
    EXPECT_EQ(OpenedAccount(), 0u);
    // Back from the groups comes to the accounts again, then to the programs.
    Press(wizard, Wizard::kBack);
    EXPECT_EQ(wizard.Page(), 1);
    EXPECT_EQ(TreeView_GetCount(tree), 1u);
    Press(wizard, Wizard::kBack);
    EXPECT_EQ(wizard.Page(), 0);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(wizard.m_hWnd, Wizard::kBack)));
    wizard.DestroyWindow();
}

TEST_F(MailBookWizard, AUserWithAccountsAsksItsPasswordUntilItIsRight)
{
    Wizard wizard(nullptr, modules);
    Open(wizard, 2);
    Press(wizard, IDOK);
    ASSERT_EQ(wizard.Page(), 1);
    HWND tree = Control(wizard, 1, Wizard::kAccountTree);
    // One node for the user and two for its accounts.
    ASSERT_EQ(TreeView_GetCount(tree), 3u);
    EXPECT_FALSE(NextEnabled(wizard)) << "a user with accounts is not chosen itself";
    // Root, its first child, then that child's sibling: the second account, whose handle 0x201 is
    // expected at the end.
    HTREEITEM work = TreeView_GetNextSibling(tree, TreeView_GetChild(tree, TreeView_GetRoot(tree)));
    ASSERT_NE(work, nullptr);
    TreeView_SelectItem(tree, work);
    pctest::PumpPending();
    EXPECT_TRUE(NextEnabled(wizard));
    pctest::SaveScreenshot(pctest::CaptureClient(wizard.m_hWnd), "import-mail-wizard-accounts");

    // A wrong password, then キャンセル: the wizard stays on the accounts.
    // The prompt is modal: timers type into it and cancel it.
    g_passwords = {L"sakura"};
    // Without a window SetTimer makes up its own id, which KillTimer needs later. This timer runs
    // on through both attempts, the cancelling one only through the first.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, &AnswerPassword);
    g_boxes.clear();
    const UINT_PTR canceller = ::SetTimer(nullptr, 0, 150, &CancelPasswordOnceSaid);
    Press(wizard, IDOK);
    ::KillTimer(nullptr, canceller);
    // The one password "sakura" is typed and refused with a box; later ticks find the list used
    // up, and the canceller closes the prompt. Hence exactly one box and no change of page.
    ASSERT_EQ(g_boxes.size(), 1u) << "the wrong password is said";
    EXPECT_EQ(wizard.Page(), 1);

    g_passwords = {L"sakura", L"ume"};
    // Starts again at the first password. This time "sakura" brings the one box and "ume" is
    // accepted, which makes two prompts answered and one message.
    g_passwordPrompts = 0;
    g_boxes.clear();
    Press(wizard, IDOK);
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(g_passwordPrompts, 2);
    EXPECT_EQ(g_boxes.size(), 1u);
    ASSERT_EQ(wizard.Page(), 2);
    EXPECT_EQ(OpenedUser(), 0x100u);
    EXPECT_EQ(OpenedAccount(), 0x201u);
    wizard.DestroyWindow();
}

}  // namespace
