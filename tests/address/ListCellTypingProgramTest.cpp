// A name typed into the address list of a program started as a new user
// meets it: every character reaches the cell and the saved book, however
// fast it arrives.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "AddressProgramKit.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"

namespace {

using addressprogram::TextOf;


// How a name reaches the list: a character a message, with a pause between
// them (0: all at once, as an input method hands over a confirmed word).
struct Typing {
    const char* label;
    UINT message;
    DWORD pauseMs;
    const wchar_t* name;
};
void PrintTo(const Typing& typing, std::ostream* out) { *out << typing.label; }

constexpr Typing kTypings[] = {
    {"ImeCharAllAtOnce", WM_IME_CHAR, 0, L"青木　花子"},
    {"CharAllAtOnce", WM_CHAR, 0, L"長谷川　美咲"},
    {"ImeCharAtTypingSpeed", WM_IME_CHAR, 120, L"𠮷田　翔"},
    {"CharAtTypingSpeed", WM_CHAR, 150, L"髙橋 一郎"},
};

class ListCellTyping : public testing::TestWithParam<Typing> {};

}  // namespace

TEST_P(ListCellTyping, EveryCharacterOfTheNameReachesTheCellAndTheBook)
{
    const Typing& typing = GetParam();
    const std::wstring name = typing.name;
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"友人.qnr";
    running::Program program;
    HWND editor = nullptr;
    HWND grid = addressprogram::StartOnANewBooksList(program, editor);
    ASSERT_NE(grid, nullptr);

    for (wchar_t unit : name) {
        PostMessageW(grid, typing.message, unit, 1);
        if (typing.pauseMs)
            Sleep(typing.pauseMs);
    }
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(editor) == name; }, 5000))
        << "the cell's editor holds " << TextOf(editor).size() << " units";
    SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_FALSE(IsWindowVisible(editor));

    // Saved through the program's own dialogs, the book holds the name.
    ASSERT_TRUE(addressprogram::SaveBookAs(program, book));
    running::Close(program);
    EXPECT_EQ(addressprogram::RecordsInBook(book, {14}), std::u16string(name.begin(), name.end()) + u"\n");
}
INSTANTIATE_TEST_SUITE_P(AddressListProgram, ListCellTyping, testing::ValuesIn(kTypings),
                         [](const testing::TestParamInfo<Typing>& info) { return std::string(info.param.label); });
