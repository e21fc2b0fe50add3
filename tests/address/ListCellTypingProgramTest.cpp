// A name or an address typed into the address list of a program started as
// a new user meets it: every character reaches the cell and the saved book,
// however fast it arrives and whatever opens meanwhile.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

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
    // Keys are posted to the list past the input queue: the program must be
    // in front with the list focused before they come, or the activation
    // arriving late takes the focus from an edit the first key began.
    if (!pctest::WaitUntil([&] { return GetForegroundWindow() == program.frame && addressprogram::FocusIn(program) == grid; },
                           10000))
        return nullptr;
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

// A program started on a new book's list with a postal code typed into the
// cell's editor (not yet written); the list, or null.
HWND StartWithACodeTyped(running::Program& program, HWND& editor, const std::wstring& code)
{
    HWND grid = StartInColumn(program, editor, kPostalColumn);
    if (!grid)
        return nullptr;
    pctest::PressKeysOf(code);
    return pctest::WaitUntil([&] { return TextOf(editor) == code; }, 5000) ? grid : nullptr;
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
    HWND grid = StartWithACodeTyped(program, editor, L"1000001");
    ASSERT_NE(grid, nullptr) << running::Utf8(editor ? TextOf(editor) : L"");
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

// A postal code of three places (510-0000: 四日市市, 朝日町 and 川越町) typed
// into the list: Enter writes it and the postal-code dialog lists the places.
// The user picks one and takes it with Enter, and the moment the dialog
// goes moves on to 住所1, opens it with Enter and types the house number
// (all on the keyboard, at once): the place chosen is
// in 住所1 with every character typed after it, and the code stays.
TEST(AddressListProgram, AHouseNumberTypedAtOnceAfterAPlaceIsChosenIsKept)
{
    constexpr int kResults = 1008;
    const std::vector<std::wstring> places = {L"三重県四日市市", L"三重県三重郡朝日町", L"三重県三重郡川越町"};
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"三重の友人.qnr";
    running::Program program;
    HWND editor = nullptr;
    HWND grid = StartWithACodeTyped(program, editor, L"5100000");
    ASSERT_NE(grid, nullptr) << running::Utf8(editor ? TextOf(editor) : L"");
    addressprogram::PressAtOnce({VK_RETURN});  // on the keyboard: the dialog it opens is modal
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, kResults);
    if (!dialog)
        pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "list-postal-choice-missing");
    ASSERT_NE(dialog, nullptr) << "the places of the code to choose from; shown: "
                               << running::Utf8(running::OtherWindowTexts(program));
    HWND list = GetDlgItem(dialog, kResults);
    ASSERT_TRUE(pctest::WaitUntil([&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 3; }, 5000))
        << SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    SetForegroundWindow(dialog);
    pctest::WaitUntil([&] { return GetForegroundWindow() == dialog; }, 3000);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "list-postal-choice");

    // The second place picked and taken with Enter; as soon as the dialog
    // goes, in one go: on to 住所1, Enter opens it with its text, and the
    // house number, while the program is still writing the place.
    LVITEMW item{};
    item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ASSERT_TRUE(pctest::SendWithBufferInProcess(list, LVM_SETITEMSTATE, 1, &item, sizeof item, nullptr));
    addressprogram::PressAtOnce({VK_RETURN});
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindowVisible(dialog); }, 5000, 1));
    addressprogram::PressAtOnce({VK_RIGHT, VK_RETURN});
    pctest::PressKeysOf(L"1-2-3");
    std::wstring line1;
    const bool typed = pctest::WaitUntil([&] {
        line1 = TextOf(editor);
        return IsWindowVisible(editor) && line1.size() > 5 && line1.substr(line1.size() - 5) == L"1-2-3";
    }, 8000);
    if (!typed)
        pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "list-postal-typed-failed");
    ASSERT_TRUE(typed) << "the cell's editor holds " << running::Utf8(line1);
    const std::wstring place = line1.substr(0, line1.size() - 5);
    EXPECT_NE(std::find(places.begin(), places.end(), place), places.end()) << running::Utf8(line1);
    ASSERT_TRUE(WriteTheCell(program, editor));

    ASSERT_TRUE(addressprogram::SaveBookAs(program, book));
    running::Close(program);
    EXPECT_EQ(addressprogram::RecordsInBook(book, {33, 34}),
              u"510-0000|" + std::u16string(line1.begin(), line1.end()) + u"\n");
}
