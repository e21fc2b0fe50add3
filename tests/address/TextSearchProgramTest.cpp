// Text search and replace in a program started as a new user meets it: the
// people are typed into the list, 文字検索 finds one from the top and turns
// the direction downward, 次検索 in the main window goes on with the same
// search, 文字置換 opens with what the search left, replaces an old form of
// a character in every record at once, reports the count and saves it.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

#include "AddressProgramKit.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"

namespace textsearchprogram {

using addressprogram::TextOf;

constexpr int kCardName = 14;
constexpr int kFirstMessageButton = 1008;
// 文字検索 and 文字置換.
constexpr int kSearchItem = 10051, kReplaceItem = 10062;
constexpr int kSearchText = 10050, kFromTop = 10053, kDown = 10054, kFind = 10049, kSearchClose = 10059;
constexpr int kReplaceSearch = 10060, kReplacement = 10061, kReplaceFromTop = 10064, kReplaceAll = 10072,
              kReplaceClose = 10073;

// People as they were typed, and as they stand after 髙 became 高.
constexpr struct {
    const wchar_t* typed;
    const char16_t* replaced;
} kPeople[] = {
    {L"髙橋　一郎", u"高橋　一郎"},
    {L"佐藤　花子", u"佐藤　花子"},
    {L"髙田　美咲", u"高田　美咲"},
    {L"鈴木　髙志", u"鈴木　高志"},
    {L"𠮷田　翔", u"𠮷田　翔"},
};

// Picks the name in the 対象項目 list, as a user does (the reading column
// repeats the name where no input method gives a reading).
bool ChooseTheName(HWND dialog, int list) { return addressprogram::ChooseInList(dialog, list, L"氏名"); }

// Closes the program's message box that holds part with its first button.
bool AnswerNotice(const running::Program& program, const std::wstring& part, HWND* shown = nullptr)
{
    HWND box = running::WaitForOtherWindow(program, part);
    if (!box)
        return false;
    if (shown)
        *shown = box;
    PostMessageW(box, WM_COMMAND, kFirstMessageButton, 0);
    return pctest::WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 10000);
}

TEST(TextSearchInProgram, FindFromTheTopStepOnAndReplaceAllAsTheUserDoes)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"友人.qnr";
    running::Program program;
    HWND editor = nullptr;
    HWND grid = addressprogram::StartOnANewBooksList(program, editor);
    ASSERT_NE(grid, nullptr);
    HWND name = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return (name = addressprogram::ShownChildById(program.frame, kCardName)) != nullptr; }, 10000));
    for (const auto& person : kPeople) {
        ASSERT_TRUE(addressprogram::TypeIntoTheList(grid, editor, person.typed)) << "typed";
        SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);  // on to the blank row
    }

    // 文字検索 from the top finds 佐藤 (the card follows) and turns the
    // direction downward; the main window's 次検索 finds no second one.
    PostMessageW(program.frame, WM_COMMAND, ID_文字検索, 0);
    HWND search = running::WaitForOtherWindow(program, L"", 10000, kSearchText);
    ASSERT_NE(search, nullptr) << "文字検索 opens from its command";
    ASSERT_TRUE(ChooseTheName(search, kSearchItem));
    addressprogram::TypeIntoCombo(search, kSearchText, L"佐藤");
    SendDlgItemMessageW(search, kFromTop, BM_CLICK, 0, 0);
    addressprogram::ClickButton(search, kFind);
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(name) == L"佐藤　花子"; }, 10000)) << TextOf(name).size();
    EXPECT_TRUE(pctest::WaitUntil(
        [&] { return SendDlgItemMessageW(search, kDown, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 5000))
        << "末尾へ↓ after a find from the top";
    addressprogram::ClickButton(search, kSearchClose);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(search); }, 10000));
    PostMessageW(program.frame, WM_COMMAND, ID_次検索, 0);
    EXPECT_TRUE(AnswerNotice(program, L"見つかりませんでした")) << "次検索 goes on after the dialog closed";

    // 文字置換 opens with the search text the search dialog left.
    PostMessageW(program.frame, WM_COMMAND, ID_置換, 0);
    HWND replace = running::WaitForOtherWindow(program, L"", 10000, kReplaceSearch);
    ASSERT_NE(replace, nullptr) << "文字置換 opens from its command";
    EXPECT_EQ(TextOf(FindWindowExW(GetDlgItem(replace, kReplaceSearch), nullptr, L"Edit", nullptr)), L"佐藤");
    EXPECT_EQ(SendDlgItemMessageW(replace, kReplaceItem, CB_GETCURSEL, 0, 0),
              SendDlgItemMessageW(replace, kReplaceItem, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(L"氏名")))
        << "the target item the search left";
    addressprogram::TypeIntoCombo(replace, kReplaceSearch, L"髙");
    addressprogram::TypeIntoCombo(replace, kReplacement, L"高");
    SendDlgItemMessageW(replace, kReplaceFromTop, BM_CLICK, 0, 0);
    addressprogram::ClickButton(replace, kReplaceAll);
    HWND count = running::WaitForOtherWindow(program, L"件置換しました");
    ASSERT_NE(count, nullptr);
    EXPECT_NE(running::WindowTexts(count).find(L"3件置換しました"), std::wstring::npos)
        << "three names held 髙: " << running::WindowTexts(count).size();
    pctest::WaitUntil([] { return false; }, 300);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {replace, count}), "find-replace"));
    EXPECT_TRUE(AnswerNotice(program, L"件置換しました"));
    addressprogram::ClickButton(replace, kReplaceClose);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(replace); }, 10000));

    ASSERT_TRUE(addressprogram::SaveBookAs(program, book));
    running::Close(program);
    std::u16string expected;
    for (const auto& person : kPeople)
        expected += std::u16string(person.replaced) + u"\n";
    EXPECT_EQ(addressprogram::RecordsInBook(book, {kCardName}), expected);
}

}  // namespace textsearchprogram
