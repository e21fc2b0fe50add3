// The running program's print screen: under the list stands the record walk,
// which steps through the book by itself and stops on a second press.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AddressProgramKit.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"

namespace checkbarprogram {

BOOL CALLBACK FindCheckBar(HWND child, LPARAM found)
{
    wchar_t title[32] = {};
    GetWindowTextW(child, title, 32);
    if (lstrcmpW(title, L"ToolCheck") != 0 || !IsWindowVisible(child)) return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

HWND CheckBarOf(HWND frame)
{
    HWND bar = nullptr;
    EnumChildWindows(frame, &FindCheckBar, reinterpret_cast<LPARAM>(&bar));
    return bar;
}

std::wstring Caption(HWND window)
{
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    return text;
}

void Click(HWND bar, int id)
{
    PostMessageW(bar, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(bar, id)));
}

constexpr int kStartStop = 7004;
constexpr int kAnswerNo = 1009;

TEST(CheckBarProgram, ThePrintScreenWalksThroughTheRecords)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"年賀状 2027.qnr";
    ASSERT_TRUE(addressprogram::WriteSampleBook(book, 50, adltest::FillLifelikeBook));
    HWND grid = nullptr;
    running::Program program = addressprogram::LaunchOnBook(book, grid);
    ASSERT_NE(program.frame, nullptr);

    PostMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    PostMessageW(program.frame, WM_COMMAND, ID_印刷確認を表示, 0);
    HWND bar = nullptr;
    const bool shown = pctest::WaitUntil([&] { return (bar = CheckBarOf(program.frame)) != nullptr; }, 15000);
    if (!shown) pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "list-check-bar-missing");
    ASSERT_TRUE(shown) << "no check bar; windows open: " << running::OtherWindows(program).size();
    HWND start = GetDlgItem(bar, kStartStop);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(IsWindowEnabled(start));
    grid = addressprogram::ListOf(program.frame);
    ASSERT_NE(grid, nullptr);

    // The first press moves on at once; the timer moves on again (3 s a record).
    Click(bar, kStartStop);
    EXPECT_TRUE(pctest::WaitUntil([&] { return Caption(start) == L"確認停止"; }, 5000));
    // Another process's child window is read through its frame, drawn afresh.
    const auto picture = [&] {
        RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT list{};
        GetWindowRect(grid, &list);
        MapWindowPoints(nullptr, program.frame, reinterpret_cast<POINT*>(&list), 2);
        const pctest::Capture all = pctest::CaptureClient(program.frame);
        std::vector<DWORD> pixels;
        for (int y = std::max(0L, list.top); y < std::min<LONG>(list.bottom, all.height); ++y)
            for (int x = std::max(0L, list.left); x < std::min<LONG>(list.right, all.width); ++x)
                pixels.push_back(all.pixels[static_cast<size_t>(y) * all.width + x]);
        return pixels;
    };
    const std::vector<DWORD> walking = picture();
    EXPECT_TRUE(pctest::WaitUntil([&] { return picture() != walking; }, 8000, 250))
        << "the list did not move on by itself";
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "list-check-bar-walking");
    Click(bar, kStartStop);
    EXPECT_TRUE(pctest::WaitUntil([&] { return Caption(start) == L"確認開始"; }, 5000));

    // Nothing of the book changed; a new card may ask to be saved: no.
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    for (int asked = 0; asked < 3; ++asked) {
        HWND question = running::WaitForOtherWindow(program, L"保存しますか", asked ? 3000 : 6000);
        if (!question) break;
        PostMessageW(question, WM_COMMAND, kAnswerNo, 0);
        pctest::WaitUntil([&] { return !IsWindow(question); }, 5000);
    }
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};
}

}  // namespace checkbarprogram
