// A book of 300 friends brought in from a spreadsheet's CSV through
// 他形式の取り込みナビ in a program started as a new user meets it.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "AddressProgramKit.h"
#include "TestBook.h"
#include "TestSupport.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"
#include "misc/core/Cp932.h"

namespace bookof300program {

constexpr int kName = 14, kReading = 15, kJoint1 = 18, kPostal = 33, kLine1 = 34, kLine2 = 35, kPhone = 37;

std::vector<std::u16string> Lines(const std::u16string& text)
{
    std::vector<std::u16string> lines;
    for (std::size_t from = 0, end; (end = text.find(u'\n', from)) != std::u16string::npos; from = end + 1)
        lines.push_back(text.substr(from, end - from));
    return lines;
}

TEST(BookOf300InProgram, EveryPersonOfTheSpreadsheetArrivesWithEveryColumn)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"友人300人.qnr";
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(addressprogram::ShowTheAddressBook(program), nullptr);
    ASSERT_TRUE(addressprogram::ImportTheTestBook(program, dir.path())) << running::OtherWindowTexts(program).size();
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::WaitUntil([] { return false; }, 400);  // the other process paints
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "find-book-of-300"));
    ASSERT_TRUE(addressprogram::SaveBookAs(program, book));
    running::Close(program);

    std::vector<std::u16string> expected;
    for (const testbook::Person& p : testbook::People()) {
        std::u16string line;
        for (const std::string& text : {p.name, p.reading, p.joint, p.postal, p.line1, p.line2, p.phone})
            line += (line.empty() ? u"" : u"|") + qn::misc::Utf8ToUtf16(text);
        expected.push_back(line);
    }
    std::vector<std::u16string> saved =
        Lines(addressprogram::RecordsInBook(book, {kName, kReading, kJoint1, kPostal, kLine1, kLine2, kPhone}));
    // In the file's order, each record as its line.
    ASSERT_EQ(saved.size(), expected.size());
    for (std::size_t i = 0; i < saved.size(); ++i)
        EXPECT_EQ(qn::misc::Utf16ToUtf8(saved[i]), qn::misc::Utf16ToUtf8(expected[i]));
}

// The field the card shows an item in, once it shows.
HWND CardField(const running::Program& program, int item)
{
    HWND field = nullptr;
    pctest::WaitUntil([&] { return (field = addressprogram::ShownChildById(program.frame, item)) != nullptr; }, 10000);
    return field;
}

using addressprogram::ToColumn;
using enum addressprogram::Column;

// The list's cursor on the blank row after the last record, in the name's column.
void ToTheBlankRow(const running::Program& program, HWND grid)
{
    for (int i = 0; i <= testbook::kPeople; ++i)
        SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    ToColumn(grid, kNameColumn);
    // The list tells its pane of the new cell through the program's queue.
    WaitForInputIdle(program.process.Handle(), 5000);
}

// Pastes an address into the list's current (empty) cell, opened with F2,
// as a user who copied it from a mail does (Ctrl+V), closes the place popup
// the text brings, and writes the cell with Enter.
bool PasteAnAddressIntoTheList(const running::Program& program, HWND grid, HWND editor, const std::wstring& text)
{
    SendMessageW(grid, WM_KEYDOWN, VK_F2, 0);
    if (!IsWindowVisible(editor) || !OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (memory) {
        std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
    }
    CloseClipboard();
    PostMessageW(editor, WM_CHAR, 0x16, 1);  // Ctrl+V
    if (!pctest::WaitUntil([&] { return addressprogram::TextOf(editor) == text; }, 5000))
        return false;
    if (pctest::WaitUntil([&] { return addressprogram::ShownCandidates(program) != nullptr; }, 1000)) {
        addressprogram::PostKey(editor, VK_ESCAPE);
        if (!pctest::WaitUntil([&] { return addressprogram::ShownCandidates(program) == nullptr; }, 3000))
            return false;
    }
    addressprogram::PostKey(editor, VK_RETURN);
    return pctest::WaitUntil([&] { return !IsWindowVisible(editor); }, 5000);
}

// The book of 300 imported into a program started as a new user meets it,
// and a new friend's name typed into the list's blank row.
class BookOf300NewFriend : public testing::Test {
protected:
    void SetUp() override
    {
        program = running::Start();
        ASSERT_NE(program.frame, nullptr);
        grid = addressprogram::ShowTheAddressBook(program);
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(addressprogram::ImportTheTestBook(program, dir.path()));
        editor = GetDlgItem(GetParent(grid), addressprogram::kCellEditor);
        name = CardField(program, kName);
        ASSERT_NE(name, nullptr);
    }
    void TypeTheName(const std::wstring& typed)
    {
        ToTheBlankRow(program, grid);
        ASSERT_TRUE(addressprogram::FocusTheList(grid, editor));
        ASSERT_TRUE(addressprogram::TypeIntoTheList(grid, editor, typed));
        ASSERT_TRUE(pctest::WaitUntil([&] { return addressprogram::TextOf(name) == typed; }, 10000))
            << "the card shows the new record";
    }
    // The saved book's new record: name, code and address lines.
    std::string SavedNewRecord()
    {
        const std::filesystem::path book = dir.path() / L"友人300人.qnr";
        if (!addressprogram::SaveBookAs(program, book))
            return "not saved";
        running::Close(program);
        const std::vector<std::u16string> saved =
            Lines(addressprogram::RecordsInBook(book, {kName, kPostal, kLine1, kLine2}));
        return saved.size() == static_cast<std::size_t>(testbook::kPeople + 1)
                   ? qn::misc::Utf16ToUtf8(saved[testbook::kPeople])
                   : std::to_string(saved.size()) + " records";
    }
    pctest::TempDir dir;
    running::Program program;
    HWND grid = nullptr, editor = nullptr, name = nullptr;
};

// A friend added to the book of 300: a postal code typed on the card fills
// the address as the field is left, and the house number goes on after it.
TEST_F(BookOf300NewFriend, ACodeTypedOnTheCardFillsTheAddress)
{
    // A new friend in Kyoto: the name in the list, the code on the card.
    TypeTheName(L"山科 太郎");
    HWND postal = CardField(program, kPostal), line1 = CardField(program, kLine1);
    ASSERT_NE(postal, nullptr);
    ASSERT_NE(line1, nullptr);
    PostMessageW(GetParent(postal), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(postal), TRUE);
    ASSERT_TRUE(pctest::WaitUntil([&] { return addressprogram::FocusIn(program) == postal; }, 5000));
    running::PostTypedText(postal, L"6048005");
    // Written after a pause, the code takes its hyphen.
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return addressprogram::TextOf(postal) == L"6048005" || addressprogram::TextOf(postal) == L"604-8005"; },
        5000));
    PostMessageW(GetParent(postal), WM_NEXTDLGCTL, 0, FALSE);  // Tab
    EXPECT_TRUE(pctest::WaitUntil([&] { return addressprogram::TextOf(line1) == L"京都府京都市中京区恵比須町"; }, 10000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return addressprogram::FocusIn(program) == line1; }, 5000)) << "住所1 takes the focus";
    // The house number goes on after the town.
    running::PostTypedText(line1, L"427");
    EXPECT_TRUE(pctest::WaitUntil([&] { return addressprogram::TextOf(line1) == L"京都府京都市中京区恵比須町427"; }, 5000));
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::WaitUntil([] { return false; }, 400);  // the other process paints
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "find-postal-code-on-the-card"));
    PostMessageW(GetParent(line1), WM_NEXTDLGCTL, 0, FALSE);

    EXPECT_EQ(SavedNewRecord(), "山科 太郎|604-8005|京都府京都市中京区恵比須町427|");
}

// A friend added in the list: the address pasted into the 住所1 column
// fills the code as the cell is written; the card shows it, the book has it.
TEST_F(BookOf300NewFriend, AnAddressWrittenInTheListFillsTheCode)
{
    // A new friend in Kyoto: the name, then the address in the 住所1 column.
    TypeTheName(L"祇園 花子");
    HWND postal = CardField(program, kPostal);
    ASSERT_NE(postal, nullptr);
    ToColumn(grid, kLine1Column);
    WaitForInputIdle(program.process.Handle(), 5000);
    ASSERT_TRUE(PasteAnAddressIntoTheList(program, grid, editor, L"京都市下京区四条通烏丸東入る長刀鉾町20"));
    EXPECT_TRUE(pctest::WaitUntil([&] { return addressprogram::TextOf(postal) == L"600-8008"; }, 10000))
        << "the card shows the code the list filled";
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::WaitUntil([] { return false; }, 400);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "find-postal-code-in-the-list"));

    EXPECT_EQ(SavedNewRecord(), "祇園 花子|600-8008|京都市下京区四条通烏丸東入る長刀鉾町20|");
}

// 文字検索 and 文字置換.
constexpr int kSearchText = 10050, kSearchItem = 10051, kFromTop = 10053, kFind = 10049, kSearchClose = 10059;
constexpr int kReplaceSearch = 10060, kReplacement = 10061, kReplaceItem = 10062, kReplaceFromTop = 10064,
              kReplaceAll = 10072, kReplaceClose = 10073;
constexpr int kFirstMessageButton = 1008;

std::wstring Wide(const std::string& utf8)
{
    const std::u16string text = qn::misc::Utf8ToUtf16(utf8);
    return std::wstring(text.begin(), text.end());
}

// A friend found by a part of the address, one after the other as 次を検索
// steps on; then an old building name replaced in every record at once,
// reported with its count, and taken back again by one 取り消し.
TEST(BookOf300InProgram, FindByPartOfTheAddressAndReplaceAnOldBuildingNameEverywhere)
{
    pctest::TempDir dir;
    const std::filesystem::path replaced = dir.path() / L"置換後.qnr", undone = dir.path() / L"取り消し後.qnr";
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(addressprogram::ShowTheAddressBook(program), nullptr);
    ASSERT_TRUE(addressprogram::ImportTheTestBook(program, dir.path()));
    HWND name = CardField(program, kName);
    ASSERT_NE(name, nullptr);

    // Everyone in 青森県, in the list's order.
    const std::string part = "青森県";
    std::vector<std::wstring> expected;
    for (const testbook::Person& p : testbook::People())
        if (p.line1.find(part) != std::string::npos)
            expected.push_back(Wide(p.name));
    ASSERT_GE(expected.size(), 3u);
    PostMessageW(program.frame, WM_COMMAND, ID_文字検索, 0);
    HWND search = running::WaitForOtherWindow(program, L"", 10000, kSearchText);
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(addressprogram::ChooseInList(search, kSearchItem, L"住所1"));
    addressprogram::TypeIntoCombo(search, kSearchText, Wide(part));
    SendDlgItemMessageW(search, kFromTop, BM_CLICK, 0, 0);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        addressprogram::ClickButton(search, kFind);
        EXPECT_TRUE(pctest::WaitUntil([&] { return addressprogram::TextOf(name) == expected[i]; }, 10000))
            << "match " << i + 1 << " of " << expected.size();
        if (i == 0) {
            RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            pctest::WaitUntil([] { return false; }, 400);  // the other process paints
            EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {search}), "find-by-address"));
        }
    }
    addressprogram::ClickButton(search, kFind);
    HWND notice = running::WaitForOtherWindow(program, L"見つかりませんでした");
    EXPECT_NE(notice, nullptr) << "no match after the last";
    if (notice) {
        PostMessageW(notice, WM_COMMAND, kFirstMessageButton, 0);
        pctest::WaitUntil([&] { return !IsWindow(notice) || !IsWindowVisible(notice); }, 10000);
    }
    addressprogram::ClickButton(search, kSearchClose);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(search); }, 10000));

    // The building was renamed: every friend living there, at once.
    std::size_t living = 0;
    for (const testbook::Person& p : testbook::People())
        living += p.line2.find(testbook::kOldBuilding) != std::string::npos ? 1 : 0;
    ASSERT_GE(living, 5u);
    PostMessageW(program.frame, WM_COMMAND, ID_置換, 0);
    HWND replace = running::WaitForOtherWindow(program, L"", 10000, kReplaceSearch);
    ASSERT_NE(replace, nullptr);
    ASSERT_TRUE(addressprogram::ChooseInList(replace, kReplaceItem, L"住所2"));
    addressprogram::TypeIntoCombo(replace, kReplaceSearch, Wide(testbook::kOldBuilding));
    addressprogram::TypeIntoCombo(replace, kReplacement, Wide(testbook::kNewBuilding));
    SendDlgItemMessageW(replace, kReplaceFromTop, BM_CLICK, 0, 0);
    addressprogram::ClickButton(replace, kReplaceAll);
    HWND count = running::WaitForOtherWindow(program, L"件置換しました");
    ASSERT_NE(count, nullptr) << qn::misc::Utf16ToUtf8(std::u16string(running::OtherWindowTexts(program).begin(),
                                                                       running::OtherWindowTexts(program).end()));
    EXPECT_NE(running::WindowTexts(count).find(std::to_wstring(living) + L"件置換しました"), std::wstring::npos)
        << living << " friends live there";
    pctest::WaitUntil([] { return false; }, 300);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {replace, count}), "find-replace-building"));
    PostMessageW(count, WM_COMMAND, kFirstMessageButton, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(count) || !IsWindowVisible(count); }, 10000));
    addressprogram::ClickButton(replace, kReplaceClose);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(replace); }, 10000));
    ASSERT_TRUE(addressprogram::SaveBookAs(program, replaced));

    // One 取り消し brings every old name back.
    PostMessageW(program.frame, WM_COMMAND, ID_住所録データの取り消し, 0);
    WaitForInputIdle(program.process.Handle(), 5000);
    ASSERT_TRUE(addressprogram::SaveBookAs(program, undone));
    running::Close(program);

    const std::vector<std::u16string> after = Lines(addressprogram::RecordsInBook(replaced, {kName, kLine2}));
    const std::vector<std::u16string> back = Lines(addressprogram::RecordsInBook(undone, {kName, kLine2}));
    ASSERT_EQ(after.size(), testbook::People().size());
    ASSERT_EQ(back.size(), testbook::People().size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        const testbook::Person& p = testbook::People()[i];
        std::string line2 = p.line2;
        if (const auto at = line2.find(testbook::kOldBuilding); at != std::string::npos)
            line2.replace(at, std::string(testbook::kOldBuilding).size(), testbook::kNewBuilding);
        EXPECT_EQ(qn::misc::Utf16ToUtf8(after[i]), p.name + "|" + line2);
        EXPECT_EQ(qn::misc::Utf16ToUtf8(back[i]), p.name + "|" + p.line2);
    }
}

}  // namespace bookof300program
