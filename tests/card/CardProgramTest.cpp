// The running program makes, saves and opens cards through its menu
// commands, driven from outside as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RunningProgram.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "commands/CommandIds.h"
#include "docinfo/core/DocInfo.h"

namespace {

struct SheetViews {
    std::vector<HWND> views;
};

BOOL CALLBACK CollectSheetView(HWND window, LPARAM data) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    if (std::wstring(name) == L"PortacdCardSheet")
        reinterpret_cast<SheetViews*>(data)->views.push_back(window);
    return TRUE;
}

std::vector<HWND> SheetViewsOf(HWND frame) {
    SheetViews found;
    ::EnumChildWindows(frame, &CollectSheetView, reinterpret_cast<LPARAM>(&found));
    return found.views;
}

std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

BOOL CALLBACK FindEdit(HWND window, LPARAM data) {
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    if (std::wstring(name) == L"Edit" && ::IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(data) = window;
        return FALSE;
    }
    return TRUE;
}

// Types the path into the file dialog the command opened and confirms it.
bool AnswerFileDialog(DWORD process, const std::wstring& path) {
    HWND dialog = pctest::WaitForProcessWindow(process, "#32770", 15000);
    if (!dialog)
        return false;
    // The file name box: the combo of the newer dialogs or the plain edit.
    HWND edit = nullptr;
    if (HWND combo = ::GetDlgItem(dialog, 0x47C))
        ::EnumChildWindows(combo, &FindEdit, reinterpret_cast<LPARAM>(&edit));
    if (!edit)
        edit = ::GetDlgItem(dialog, 0x480);
    if (!edit)
        return false;
    ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    return pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 15000);
}

TEST(CardProgram, NewCardIsMadeSavedAndOpenedFromTheMenus) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"年賀状2027.pcu");

    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ::SendMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
    // The back side's new card is the one shown (a front card may be open too).
    HWND first = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            for (HWND view : SheetViewsOf(program.frame))
                if (::IsWindowVisible(view))
                    first = view;
            return first != nullptr;
        },
        10000));
    EXPECT_EQ(TextOf(first), L"うら面");
    const std::size_t sheets = SheetViewsOf(program.frame).size();
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-new");

    // Save as: the name given in the dialog becomes the card's title.
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    ASSERT_TRUE(AnswerFileDialog(program.process.Id(), file.wstring()));
    ASSERT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000));
    qn::doc::FileSummary summary;
    ASSERT_EQ(qn::doc::ReadFileSummary(file, summary), qn::vda::ContainerError::Ok);
    EXPECT_EQ(summary.documentClass, u"PostCardV3.0Ura");
    EXPECT_EQ(summary.title, u"年賀状2027");
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(first) == L"うら面：年賀状2027"; }, 5000)) << TextOf(first).size();

    // A second new card, then the saved one opened again beside them.
    ::SendMessageW(program.frame, WM_COMMAND, ID_はがき新規作成, 0);
    EXPECT_EQ(SheetViewsOf(program.frame).size(), sheets + 1);
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル開く, 0);
    ASSERT_TRUE(AnswerFileDialog(program.process.Id(), file.wstring()));
    ASSERT_TRUE(pctest::WaitUntil([&] { return SheetViewsOf(program.frame).size() == sheets + 2; }, 10000));
    int titled = 0;
    for (HWND view : SheetViewsOf(program.frame))
        titled += TextOf(view) == L"うら面：年賀状2027" ? 1 : 0;
    EXPECT_EQ(titled, 2);
    running::Close(program);
}

}  // namespace
