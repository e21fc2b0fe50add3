// A name or an address typed into the address list of a program started as
// a new user meets it: every character reaches the cell and the saved book,
// however fast it arrives and whatever opens meanwhile.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "AddressProgramKit.h"
#include "TestSupport.h"
#include "TestText.h"
#include "WindowTestKit.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"

namespace {

using addressprogram::TextOf;

// How a text reaches the list: a character a message, with a pause between
// them (0: all at once, as an input method hands over a confirmed word);
// message 0: pressed on the keyboard, to whichever window has the focus then.
struct Typing {
    const char* label;
    UINT message;
    DWORD pauseMs;
    const wchar_t* text;
    addressprogram::Column column;
    int item;
};
void PrintTo(const Typing& typing, std::ostream* out) { *out << typing.label; }

using enum addressprogram::Column;
constexpr int kName = 14, kLine1 = 34;

// Names, and addresses typed into 住所1, where the place candidates open at
// the first character and follow every one after it.
constexpr Typing kTypings[] = {
    {"ImeCharAllAtOnce", WM_IME_CHAR, 0, L"青木　花子", kNameColumn, kName},
    {"CharAllAtOnce", WM_CHAR, 0, L"長谷川　美咲", kNameColumn, kName},
    {"ImeCharAtTypingSpeed", WM_IME_CHAR, 120, L"𠮷田　翔", kNameColumn, kName},
    {"CharAtTypingSpeed", WM_CHAR, 150, L"髙橋 一郎", kNameColumn, kName},
    {"AddressImeCharAllAtOnce", WM_IME_CHAR, 0, L"東京都千代田区千代田１－１", kLine1Column, kLine1},
    {"AddressCharAllAtOnce", WM_CHAR, 0, L"大阪府大阪市北区梅田3-1-1", kLine1Column, kLine1},
    {"AddressImeCharAtTypingSpeed", WM_IME_CHAR, 60, L"北海道札幌市北区麻生町2丁目", kLine1Column, kLine1},
    {"AddressCharAtTypingSpeed", WM_CHAR, 90, L"沖縄県那覇市港町4-5-6", kLine1Column, kLine1},
    {"AddressKeyboardAllAtOnce", 0, 0, L"京都府京都市下京区真町12", kLine1Column, kLine1},
    {"AddressKeyboardAtTypingSpeed", 0, 60, L"福岡県北九州市門司区二タ松町7-8", kLine1Column, kLine1},
};

class ListCellTyping : public testing::TestWithParam<Typing> {};

// Types text as typing says, into the list or on the keyboard.
void TypeAs(const Typing& typing, HWND grid, const std::wstring& text)
{
    for (wchar_t unit : text) {
        if (typing.message)
            PostMessageW(grid, typing.message, unit, 1);
        else
            pctest::PressKeysOf(std::wstring(1, unit));
        if (typing.pauseMs)
            Sleep(typing.pauseMs);
    }
}

// A program started on a new book's list, foreground, the cursor in the
// column; the list, or null.
HWND StartInColumn(running::Program& program, HWND& editor, addressprogram::Column column)
{
    HWND grid = addressprogram::StartOnANewBooksList(program, editor);
    if (!grid)
        return nullptr;
    SetForegroundWindow(program.frame);
    addressprogram::ToColumn(grid, column);
    WaitForInputIdle(program.process.Handle(), 5000);
    return grid;
}

// The cell written as typed, candidates put away first; false when the
// editor stayed.
bool WriteTheCell(const running::Program& program, HWND editor)
{
    if (pctest::WaitUntil([&] { return addressprogram::ShownCandidates(program) != nullptr; }, 500))
        addressprogram::PostKey(editor, VK_ESCAPE);
    SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
    return pctest::WaitUntil([&] { return !IsWindowVisible(editor); }, 5000);
}

}  // namespace

TEST_P(ListCellTyping, EveryCharacterReachesTheCellAndTheBook)
{
    const Typing& typing = GetParam();
    const std::wstring text = typing.text;
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"友人.qnr";
    running::Program program;
    HWND editor = nullptr;
    HWND grid = StartInColumn(program, editor, typing.column);
    ASSERT_NE(grid, nullptr);

    TypeAs(typing, grid, text);
    // Typing may not lag seconds behind the keys; whether a late text came at
    // all tells a slow program from one that loses keys.
    const DWORD typed = GetTickCount();
    const auto complete = [&] { return TextOf(editor) == text; };
    const bool inTime = pctest::WaitUntil(complete, 8000);
    if (!inTime)
        pctest::WaitUntil(complete, 20000);
    EXPECT_TRUE(inTime) << "the cell's editor holds " << running::Utf8(TextOf(editor))
                        << (complete() ? " only after " + std::to_string(GetTickCount() - typed) + " ms" : " for good");
    ASSERT_TRUE(WriteTheCell(program, editor));

    // Saved through the program's own dialogs, the book holds the text.
    ASSERT_TRUE(addressprogram::SaveBookAs(program, book));
    running::Close(program);
    EXPECT_EQ(addressprogram::RecordsInBook(book, {typing.item}), std::u16string(text.begin(), text.end()) + u"\n");
}
INSTANTIATE_TEST_SUITE_P(AddressListProgram, ListCellTyping, testing::ValuesIn(kTypings),
                         [](const testing::TestParamInfo<Typing>& info) { return std::string(info.param.label); });

// A postal code typed into the list fills 住所1; F2 on it and the house
// number typed at once, while the places below the town open: every
// character lands after the town.
TEST(AddressListProgram, AHouseNumberTypedFastAfterTheCodeFilledTheAddressIsKept)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"住所.qnr";
    running::Program program;
    HWND editor = nullptr;
    HWND grid = StartInColumn(program, editor, kPostalColumn);
    ASSERT_NE(grid, nullptr);
    pctest::PressKeysOf(L"1000001");
    ASSERT_TRUE(pctest::WaitUntil([&] { return TextOf(editor) == L"1000001"; }, 5000)) << running::Utf8(TextOf(editor));
    SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindowVisible(editor); }, 5000));
    WaitForInputIdle(program.process.Handle(), 5000);

    addressprogram::ToColumn(grid, kLine1Column);
    SendMessageW(grid, WM_KEYDOWN, VK_F2, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return TextOf(editor) == L"東京都千代田区千代田"; }, 5000))
        << "the code filled 住所1: " << running::Utf8(TextOf(editor));
    pctest::PressKeysOf(L"1-1-1");
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(editor) == L"東京都千代田区千代田1-1-1"; }, 8000))
        << "the cell's editor holds " << running::Utf8(TextOf(editor));
    ASSERT_TRUE(WriteTheCell(program, editor));

    ASSERT_TRUE(addressprogram::SaveBookAs(program, book));
    running::Close(program);
    EXPECT_EQ(pctest::Utf8(addressprogram::RecordsInBook(book, {33, 34})), "100-0001|東京都千代田区千代田1-1-1\n");
}
