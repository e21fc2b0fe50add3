// The address-book mode of the running program: a book given on the command
// line shows its records in the list, and a cell is edited in place.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "AddressProgramKit.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "app/frame/RunningProgram.h"
#include "addressbook/Adl.h"

namespace {

using addressprogram::TextOf;

constexpr int kYesButton = 1008;

TEST(AddressListProgram, ABookOnTheCommandLineShowsItsRecordsAndACellIsEditedInPlace)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"年賀状 2027.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 50));

    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(grid, nullptr);
    pctest::WaitUntil([] { return false; }, 500);
    RECT list{};
    GetClientRect(grid, &list);
    EXPECT_GT(list.bottom, 200);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "address-list"));

    // Down to the second record, type over its name, Enter.
    HWND editor = GetDlgItem(GetParent(grid), 7009);
    ASSERT_NE(editor, nullptr);
    SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(grid, WM_CHAR, L'新', 0);
    ASSERT_TRUE(IsWindowVisible(editor));
    for (wchar_t c : std::wstring(L"井　結衣")) SendMessageW(editor, WM_CHAR, c, 0);
    EXPECT_EQ(TextOf(editor), L"新井　結衣");
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "address-list-editing");
    SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(IsWindowVisible(editor));

    // The book changed, so closing asks; "はい" saves the edit into the file.
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"変更を保存しますか");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, kYesButton, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};
    const std::u16string names = addressprogram::RecordsInBook(book, {14});
    EXPECT_NE(names.find(u"新井　結衣\n"), std::u16string::npos)
        << names.size() << " characters of names";
}

}  // namespace
