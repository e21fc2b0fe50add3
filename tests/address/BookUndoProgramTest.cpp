// Undo and redo of the address book in a program started as a new user
// meets it: the keys, the command bar's button and the 編集 menu act the
// same, and what was undone comes back after the cursor went to another row.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "AddressProgramKit.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"

namespace {

using addressprogram::TextOf;
using addressprogram::TypeIntoTheList;

constexpr int kCardName = 14;

using addressprogram::PressCtrl;

// How a user undoes and redoes.
struct Way {
    const char* label;
    std::function<void(const running::Program&)> undo, redo;
};
void PrintTo(const Way& way, std::ostream* out) { *out << way.label; }

const auto Command = [](UINT id) {
    return [id](const running::Program& program) { PostMessageW(program.frame, WM_COMMAND, id, 0); };
};

const Way kWays[] = {
    {"CtrlZAndCtrlY", [](const running::Program&) { PressCtrl('Z'); }, [](const running::Program&) { PressCtrl('Y'); }},
    {"CommandBarButton", Command(ID_取り消し_取り消しを戻す), Command(ID_取り消し_取り消しを戻す)},
    {"EditMenu", Command(ID_住所録データの取り消し), Command(ID_住所録データの取り消しを戻す)},
};

class BookUndo : public testing::TestWithParam<Way> {};

}  // namespace

TEST_P(BookUndo, WhatWasUndoneComesBackAfterTheCursorMoved)
{
    const Way& way = GetParam();
    running::Program program;
    HWND editor = nullptr;
    HWND grid = addressprogram::StartOnANewBooksList(program, editor);
    ASSERT_NE(grid, nullptr);
    HWND name = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (name = addressprogram::ShownChildById(program.frame, kCardName)) != nullptr; }, 10000));
    SetForegroundWindow(program.frame);  // the keys go to the program in front

    // A new person, then the name typed over: the step to undo.
    ASSERT_TRUE(addressprogram::TypeIntoTheList(grid, editor, L"青木　花子"));
    ASSERT_TRUE(addressprogram::TypeIntoTheList(grid, editor, L"青木　陽子"));
    const auto cardShows = [&](const std::wstring& text) {
        return pctest::WaitUntil([&] { return TextOf(name) == text; }, 5000);
    };
    ASSERT_TRUE(cardShows(L"青木　陽子")) << "the card follows the list";

    way.undo(program);
    EXPECT_TRUE(cardShows(L"青木　花子")) << "undone";
    // To the blank row (its cell opens empty), then back with the redo.
    SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(grid, WM_KEYDOWN, VK_F2, 0);
    EXPECT_TRUE(IsWindowVisible(editor));
    EXPECT_EQ(TextOf(editor), L"") << "on the blank row";
    SendMessageW(editor, WM_KEYDOWN, VK_ESCAPE, 0);
    way.redo(program);
    EXPECT_TRUE(cardShows(L"青木　陽子")) << "redone after the cursor moved";
    way.undo(program);
    EXPECT_TRUE(cardShows(L"青木　花子")) << "undone again";
    way.redo(program);
    EXPECT_TRUE(cardShows(L"青木　陽子")) << "and redone again";

    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"保存しますか");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, 1009, 0);  // いいえ
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
}
INSTANTIATE_TEST_SUITE_P(AddressListProgram, BookUndo, testing::ValuesIn(kWays),
                         [](const testing::TestParamInfo<Way>& info) { return std::string(info.param.label); });
