// The list editors in the running program, driven from outside as a user
// would: each opened by its menu command, names typed into its name entry,
// the book saved; the book file read again holds the new lists.
#include <windows.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/AddressProgramKit.h"
#include "addressbook/Adl.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"

namespace {

constexpr int kList = 12027, kAdd = 12013, kKindName = 12032, kCompany = 12025, kFirstMemoName = 12045;
constexpr int kYesButton = 1008;

// Types into a control of another process's dialog.
void Type(HWND dialog, int id, const std::wstring& text)
{
    SendMessageW(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool Gone(HWND window)
{
    return pctest::WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, 10000);
}

// Presses 追加 in a list editor, types the name (and ticks the company
// items) in its entry and takes it.
void AddEntry(const running::Program& program, HWND editor, const std::wstring& name, bool company = false)
{
    PostMessageW(editor, WM_COMMAND, MAKEWPARAM(kAdd, BN_CLICKED), 0);
    HWND entry = running::WaitForOtherWindow(program, L"", 10000, kKindName);
    ASSERT_NE(entry, nullptr);
    Type(entry, kKindName, name);
    if (company) SendMessageW(GetDlgItem(entry, kCompany), BM_SETCHECK, BST_CHECKED, 0);
    PostMessageW(entry, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Gone(entry));
}

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

TEST(ListEditorsInProgram, KindsAddressTypesAndItemNamesSurviveSaveAndReopen)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"𠮷田家の住所録.qnr";  // a name code page 932 cannot hold, given on the command line
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 5));
    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(grid, nullptr);

    PostMessageW(program.frame, WM_COMMAND, ID_項目編集_見舞状名, 0);
    HWND kinds = running::WaitForOtherWindow(program, L"", 10000, kList);
    ASSERT_NE(kinds, nullptr);
    AddEntry(program, kinds, L"寒中見舞い");
    AddEntry(program, kinds, L"𠮷日のご挨拶");
    pctest::SaveScreenshot(pctest::CaptureClient(kinds), "list-sendrecv-kinds-program");
    PostMessageW(kinds, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Gone(kinds));

    PostMessageW(program.frame, WM_COMMAND, ID_項目編集_住所, 0);
    HWND types = running::WaitForOtherWindow(program, L"", 10000, kList);
    ASSERT_NE(types, nullptr);
    AddEntry(program, types, L"勤務先（本社）", true);
    PostMessageW(types, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Gone(types));

    PostMessageW(program.frame, WM_COMMAND, ID_項目名の変更, 0);
    HWND names = running::WaitForOtherWindow(program, L"", 10000, kFirstMemoName);
    ASSERT_NE(names, nullptr);
    Type(names, kFirstMemoName, L"喪中はがき受領");
    pctest::SaveScreenshot(pctest::CaptureClient(names), "list-user-item-names-program");
    PostMessageW(names, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Gone(names));

    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"変更を保存しますか");
    ASSERT_NE(question, nullptr) << "closing asks about the changed book";
    PostMessageW(question, WM_COMMAND, kYesButton, 0);
    ASSERT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};

    ASSERT_EQ(ADL_AppInit(), 0);
    ASSERT_GE(ADL_ReadJyusyo(book.wstring().c_str(), L"", 1, 1, 0), 0);
    CSprData all;
    ASSERT_EQ(ADL_GetMimaiInfoAll(all), 0);
    std::wstring kindNames;
    for (int slot = 1; slot <= 10; ++slot) {
        const CSprData* row = all.Deref().Find(slot);
        const CSprData* used = row ? row->Deref().Find(1) : nullptr;
        if (used && used->ToInt32() == 1) kindNames += Wide(row->Deref().Find(3)->ToText().View()) + L"|";
    }
    EXPECT_EQ(kindNames, L"年賀状|暑中見舞|寒中見舞い|𠮷日のご挨拶|");
    CSprString tab;
    EXPECT_EQ(ADL_GetAddrTab2Name(13, tab), 0);
    EXPECT_EQ(Wide(tab.Str()), L"勤務先（本社）");
    EXPECT_NE(ADL_GetAddrExistKaisya(13), 0);
    CSprString memo;
    EXPECT_EQ(ADL_GetUserItemName(2, 112, memo), 0);
    EXPECT_EQ(Wide(memo.Str()), L"喪中はがき受領");
    ADL_TermJyusyo();
    ADL_AppTerm();
}

}  // namespace
