// Filter by conditions in a program started as a new user meets it: four
// people typed into the list, then 住所録 > 絞り込み > 条件を指定 narrows the
// list by a part of the name, further with AND, and 絞り込み解除 brings
// everyone back. The list is read through the card as the cursor walks it.
// The book of 300 is narrowed the same way by text, send/receive, mark and
// date conditions.
#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TestBook.h"
#include "TestSupport.h"
#include "TestText.h"
#include "WindowTestKit.h"
#include "address/AddressProgramKit.h"
#include "app/commands/MenuKeysKit.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"

namespace filterprogram {

using addressprogram::TextOf;

constexpr int kCardName = 14;
constexpr int kTarget = 10123, kText = 10131, kNew = 10126, kAnd = 10127, kRunFilter = 10374, kClearFilter = 10376;

using addressprogram::SettledName;

// The names the list shows, top to bottom, as the card follows the cursor.
std::vector<std::wstring> ShownNames(const running::Program& program, HWND grid, HWND card)
{
    // Sent keys overtake what the program has posted itself (the list's
    // refresh after a filter): let its queue run dry first.
    WaitForInputIdle(program.process.Handle(), 10000);
    for (int i = 0; i < 8; ++i)
        SendMessageW(grid, WM_KEYDOWN, VK_UP, 0);
    std::vector<std::wstring> names;
    for (int i = 0; i < 8; ++i) {
        const std::wstring name = SettledName(card);
        if (name.empty() || (!names.empty() && names.back() == name))
            break;
        names.push_back(name);
        SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    }
    return names;
}

bool FilterEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

}  // namespace filterprogram

using namespace filterprogram;

TEST(FilterByConditionInProgram, NamesNarrowAnewThenFurtherAndComeBack)
{
    running::Program program;
    HWND editor = nullptr;
    HWND grid = addressprogram::StartOnANewBooksList(program, editor);
    ASSERT_NE(grid, nullptr);
    HWND card = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (card = addressprogram::ShownChildById(program.frame, kCardName)) != nullptr; }, 10000));
    SetForegroundWindow(program.frame);

    const std::vector<std::wstring> people{L"佐藤　花子", L"鈴木　一郎", L"加藤　由美", L"髙橋　誠"};
    for (const std::wstring& person : people) {
        ASSERT_TRUE(addressprogram::TypeIntoTheList(grid, editor, person));
        SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);  // on to the blank row
    }
    ASSERT_EQ(ShownNames(program, grid, card), people);

    PostMessageW(program.frame, WM_COMMAND, ID_条件を指定して絞り込み, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, kTarget);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(FilterEnabled(dialog, kAnd)) << "no filter yet";
    EXPECT_FALSE(FilterEnabled(dialog, kClearFilter));

    // 氏名 chosen by typing its first character until it shows (the list
    // goes on from the item last used, and 氏名印刷 starts alike).
    HWND target = GetDlgItem(dialog, kTarget);
    for (int i = 0; i < 8 && TextOf(target) != L"氏名"; ++i) {
        const std::wstring before = TextOf(target);
        running::PostTypedText(target, L"氏");
        pctest::WaitUntil([&] { return TextOf(target) != before; }, 2000);
    }
    ASSERT_EQ(TextOf(target), L"氏名");
    HWND content = GetDlgItem(dialog, kText);
    ASSERT_TRUE(pctest::WaitUntil([&] { return IsWindowVisible(content) != FALSE; }, 5000));
    HWND contentEdit = GetWindow(content, GW_CHILD);
    ASSERT_NE(contentEdit, nullptr);
    SendMessageW(contentEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"藤"));
    PostMessageW(GetDlgItem(dialog, kRunFilter), BM_CLICK, 0, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return FilterEnabled(dialog, kAnd); }, 10000)) << "a filter is in force";
    Sleep(300);  // the panes repaint
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "find-filter");

    // Further: of those, the ones with 加.
    SendMessageW(GetDlgItem(dialog, kAnd), BM_CLICK, 0, 0);
    SendMessageW(contentEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"加"));
    SendMessageW(GetDlgItem(dialog, kRunFilter), BM_CLICK, 0, 0);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    EXPECT_EQ(ShownNames(program, grid, card), std::vector<std::wstring>{L"加藤　由美"});

    // The first run alone, checked again from a fresh dialog: anew, 藤.
    PostMessageW(program.frame, WM_COMMAND, ID_条件を指定して絞り込み, 0);
    dialog = running::WaitForOtherWindow(program, L"", 10000, kTarget);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(FilterEnabled(dialog, kClearFilter)) << "the filter outlived the dialog";
    PostMessageW(GetDlgItem(dialog, kNew), BM_CLICK, 0, 0);  // the method of the last run comes back
    contentEdit = GetWindow(GetDlgItem(dialog, kText), GW_CHILD);
    EXPECT_EQ(TextOf(contentEdit), L"") << "the content starts empty";
    SendMessageW(contentEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"藤"));
    PostMessageW(GetDlgItem(dialog, kRunFilter), BM_CLICK, 0, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return FilterEnabled(dialog, kAnd); }, 10000));
    Sleep(300);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    EXPECT_EQ(ShownNames(program, grid, card), (std::vector<std::wstring>{L"佐藤　花子", L"加藤　由美"}));

    // 絞り込み解除 from the dialog: everyone again.
    PostMessageW(program.frame, WM_COMMAND, ID_条件を指定して絞り込み, 0);
    dialog = running::WaitForOtherWindow(program, L"", 10000, kTarget);
    ASSERT_NE(dialog, nullptr);
    PostMessageW(GetDlgItem(dialog, kClearFilter), BM_CLICK, 0, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !FilterEnabled(dialog, kClearFilter); }, 10000));
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    EXPECT_EQ(ShownNames(program, grid, card), people);

    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"保存しますか");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, 1009, 0);  // いいえ
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
}

// 住所録 > 条件を指定して絞り込み chosen by its access keys, then ヘルプ
// clicked: a new user's program has no help file and says so, naming it;
// the dialog stays and closes as usual.
TEST(FilterByConditionInProgram, HelpSaysTheHelpFileIsMissing)
{
    running::Program program;
    HWND editor = nullptr;
    ASSERT_NE(addressprogram::StartOnANewBooksList(program, editor), nullptr);
    menukeys::MenuKeys(program.frame, {'J', 'S'});
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, kTarget);
    ASSERT_NE(dialog, nullptr) << "the menu opened no dialog";
    EXPECT_EQ(TextOf(dialog), L"条件を指定して絞り込み");
    EXPECT_TRUE(running::HelpSaysTheHelpFileIsMissing(program, dialog, GetDlgItem(dialog, IDHELP), false,
                                                       "filter-condition-help"));
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    running::Close(program);
}

namespace filterprogram {

constexpr int kCardReading = 15, kCardLine1 = 34;
constexpr int kMatch = 10132, kOr = 10128, kCaseBox = 10133, kWidthBox = 10134, kKanaBox = 10135;

// A person as the card shows them: name, reading and 住所1.
std::wstring Shown(const std::wstring& name, const std::wstring& reading, const std::wstring& line1)
{
    return name + L"|" + reading + L"|" + line1;
}

// The people of the book of 300 a condition keeps, in the book's order.
template <typename Keep>
std::vector<std::wstring> PeopleWhere(Keep keep)
{
    std::vector<std::wstring> people;
    for (const testbook::Person& p : testbook::People())
        if (keep(p))
            people.push_back(Shown(pctest::W(p.name), pctest::W(p.reading), pctest::W(p.line1)));
    return people;
}

// Full-width digits and hyphens as ASCII ones: how a search that ignores
// the width sees a phone number.
std::string NarrowDigits(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "\xEF\xBC\x8D") == 0) {  // －
            out += '-';
            i += 2;
        } else if (text.compare(i, 2, "\xEF\xBC") == 0 && i + 2 < text.size() &&
                   static_cast<unsigned char>(text[i + 2]) >= 0x90 && static_cast<unsigned char>(text[i + 2]) <= 0x99) {
            out += static_cast<char>('0' + static_cast<unsigned char>(text[i + 2]) - 0x90);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The people the list shows, top to bottom, read from the card as the cursor
// walks the list down to its blank row (at most limit of them).
std::vector<std::wstring> ReadShownPeople(const running::Program& program, HWND grid, std::size_t limit)
{
    WaitForInputIdle(program.process.Handle(), 10000);
    for (std::size_t i = 0; i < limit + 2; ++i)
        SendMessageW(grid, WM_KEYDOWN, VK_UP, 0);
    HWND name = addressprogram::ShownChildById(program.frame, kCardName);
    HWND reading = addressprogram::ShownChildById(program.frame, kCardReading);
    HWND line1 = addressprogram::ShownChildById(program.frame, kCardLine1);
    std::vector<std::wstring> people;
    if (!name || !reading || !line1)
        return {L"the card shows no name, reading or 住所1"};
    for (std::size_t i = 0; i <= limit; ++i) {
        const std::wstring shownName = SettledName(name);
        if (shownName.empty())
            break;
        people.push_back(Shown(shownName, TextOf(reading), TextOf(line1)));
        SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    }
    return people;
}

// The people the list shows once two walks in a row read the same: on a
// busy machine the card can still be following the last filter or key.
std::vector<std::wstring> ShownPeople(const running::Program& program, HWND grid, std::size_t limit)
{
    std::vector<std::wstring> last = ReadShownPeople(program, grid, limit);
    for (int walk = 0; walk < 6; ++walk) {
        pctest::PumpFor(300);
        std::vector<std::wstring> now = ReadShownPeople(program, grid, limit);
        if (now == last)
            return now;
        last = std::move(now);
    }
    return last;
}

// A program started as a new user meets it, the book of 300 imported into
// its new book from the menu, the card shown; the list, or null.
HWND StartOnTheBookOf300(running::Program& program, const std::filesystem::path& dir)
{
    program = running::Start();
    HWND grid = program.frame ? addressprogram::ShowTheAddressBook(program) : nullptr;
    if (!grid || !addressprogram::ImportTheTestBook(program, dir) ||
        !pctest::WaitUntil([&] { return addressprogram::ShownChildById(program.frame, kCardName) != nullptr; }, 10000))
        return nullptr;
    SetForegroundWindow(program.frame);
    return grid;
}

// One run of 条件を指定 from the menu: the target item chosen from its list,
// the method clicked, the condition's own fields filled by fill (which waits
// for the field shown first), 絞り込み pressed and the dialog closed (a
// screenshot of it first when named); false when a step did not come.
template <typename Fill>
bool RunCondition(const running::Program& program, int method, const wchar_t* item, int shownFirst, Fill fill,
                  const char* screenshot = nullptr)
{
    PostMessageW(program.frame, WM_COMMAND, ID_条件を指定して絞り込み, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, kTarget);
    if (!dialog) {
        // Asked for again only once the program has taken what it was sent
        // and still shows no dialog: a command that was only slow would open
        // a second dialog after this one, and the close at the end is refused
        // while a dialog is up.
        WaitForInputIdle(program.process.Handle(), 10000);
        dialog = running::WaitForOtherWindow(program, L"", 2000, kTarget);
        if (!dialog) {
            PostMessageW(program.frame, WM_COMMAND, ID_条件を指定して絞り込み, 0);
            dialog = running::WaitForOtherWindow(program, L"", 10000, kTarget);
        }
    }
    if (!dialog || !addressprogram::ChooseInList(dialog, kTarget, item)) {
        ADD_FAILURE() << (dialog ? "no target item " + running::Utf8(item) : std::string("no dialog"));
        return false;
    }
    HWND field = GetDlgItem(dialog, shownFirst);
    if (!pctest::WaitUntil([&] { return IsWindowVisible(field) != FALSE; }, 5000)) {
        ADD_FAILURE() << "the condition's fields of " << running::Utf8(item) << " did not show";
        return false;
    }
    SendMessageW(GetDlgItem(dialog, method), BM_CLICK, 0, 0);
    if (!fill(dialog))
        return false;
    // Sent: it returns once the list holds the new records.
    SendMessageW(GetDlgItem(dialog, kRunFilter), BM_CLICK, 0, 0);
    if (!FilterEnabled(dialog, kClearFilter)) {
        ADD_FAILURE() << "no filter in force after the run; shown: " << running::Utf8(running::OtherWindowTexts(program));
        return false;
    }
    if (screenshot) {
        Sleep(300);  // the panes repaint
        EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), screenshot));
    }
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    if (!pctest::WaitUntil([&] { return !IsWindow(dialog); }, 30000)) {
        ADD_FAILURE() << "the dialog did not close; shown: " << running::Utf8(running::OtherWindowTexts(program));
        return false;
    }
    return true;
}

// A text condition: the match mode chosen, the boxes set (全角・半角区別
// checked when widthApart) and the content typed.
bool RunFilter(const running::Program& program, int method, const wchar_t* item, const wchar_t* match,
               const std::wstring& content, bool widthApart = false, const char* screenshot = nullptr)
{
    return RunCondition(program, method, item, kText, [&](HWND dialog) {
        if (!addressprogram::ChooseInList(dialog, kMatch, match))
            return false;
        // The boxes come back as they were left: each clicked where it is not
        // as this run wants it.
        for (const auto& [box, checked] : {std::pair{kCaseBox, false}, std::pair{kWidthBox, widthApart},
                                           std::pair{kKanaBox, false}})
            if ((SendDlgItemMessageW(dialog, box, BM_GETCHECK, 0, 0) == BST_CHECKED) != checked)
                SendMessageW(GetDlgItem(dialog, box), BM_CLICK, 0, 0);
        HWND edit = GetWindow(GetDlgItem(dialog, kText), GW_CHILD);
        SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
        running::PostTypedText(edit, content);
        return pctest::WaitUntil([&] { return TextOf(edit) == content; }, 5000);
    }, screenshot);
}

}  // namespace filterprogram

// The book of 300 friends brought in from a spreadsheet: the friends in
// Hokkaido, then those in Okinawa added (OR), then of those the ones with a
// mobile number (AND); anew, a reading typed in half-width kana finds both
// widths until 全角・半角区別 is checked. Each result is read record by record.
TEST(FilterByConditionInProgram, TheBookOf300NarrowsByPlaceAndPhoneAndFindsBothWidthsOfAReading)
{
    pctest::TempDir dir;
    running::Program program;
    HWND grid = StartOnTheBookOf300(program, dir.path());
    ASSERT_NE(grid, nullptr) << running::OtherWindowTexts(program);

    const auto startsWith = [](const std::string& text, const char* start) { return text.rfind(start, 0) == 0; };
    const std::vector<std::wstring> hokkaido =
        PeopleWhere([&](const testbook::Person& p) { return startsWith(p.line1, "北海道"); });
    const std::vector<std::wstring> north_and_south = PeopleWhere(
        [&](const testbook::Person& p) { return startsWith(p.line1, "北海道") || startsWith(p.line1, "沖縄県"); });
    const std::vector<std::wstring> mobile = PeopleWhere([&](const testbook::Person& p) {
        return (startsWith(p.line1, "北海道") || startsWith(p.line1, "沖縄県")) && startsWith(NarrowDigits(p.phone), "090");
    });
    const std::vector<std::wstring> sato = PeopleWhere([](const testbook::Person& p) {
        return p.reading.find("サトウ") != std::string::npos || p.reading.find("ｻﾄｳ") != std::string::npos;
    });
    const std::vector<std::wstring> halfSato =
        PeopleWhere([](const testbook::Person& p) { return p.reading.find("ｻﾄｳ") != std::string::npos; });
    ASSERT_FALSE(mobile.empty());
    ASSERT_LT(mobile.size(), north_and_south.size());
    ASSERT_FALSE(halfSato.empty());
    ASSERT_LT(halfSato.size(), sato.size());

    // Anew: 住所1 で始まる 北海道.
    ASSERT_TRUE(RunFilter(program, kNew, L"住所1", L"で始まる", L"北海道"));
    EXPECT_EQ(ShownPeople(program, grid, hokkaido.size()), hokkaido);

    // Or: those in Okinawa join them, in the book's order.
    ASSERT_TRUE(RunFilter(program, kOr, L"住所1", L"で始まる", L"沖縄県"));
    EXPECT_EQ(ShownPeople(program, grid, north_and_south.size()), north_and_south);

    // And: of those, the mobile numbers (a full-width one counts, the width
    // being ignored). The screenshot of this run is the one kept.
    ASSERT_TRUE(RunFilter(program, kAnd, L"TEL", L"で始まる", L"090", false, "find-filter-300"));
    EXPECT_EQ(ShownPeople(program, grid, mobile.size()), mobile);

    // Anew over everyone: サトウ typed in half-width kana finds both widths.
    ASSERT_TRUE(RunFilter(program, kNew, L"フリガナ", L"含む", L"ｻﾄｳ"));
    EXPECT_EQ(ShownPeople(program, grid, sato.size()), sato);
    // With the width told apart, only the half-width readings.
    ASSERT_TRUE(RunFilter(program, kNew, L"フリガナ", L"含む", L"ｻﾄｳ", true));
    EXPECT_EQ(ShownPeople(program, grid, halfSato.size()), halfSato);

    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"保存しますか");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, 1009, 0);  // いいえ
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
}

namespace filterprogram {

constexpr int kSent = 10139, kReceived = 10140, kYear = 10142, kSendRecvMatch = 10141;
constexpr int kMarks = 10145, kMarkEqual = 10146, kMarkNotEqual = 10147;

// The people of the book of 300 at these places in the book, in its order.
std::vector<std::wstring> PeopleAt(std::initializer_list<std::size_t> places)
{
    std::vector<std::wstring> people;
    for (std::size_t at : places) {
        const testbook::Person& p = testbook::People()[at];
        people.push_back(Shown(pctest::W(p.name), pctest::W(p.reading), pctest::W(p.line1)));
    }
    return people;
}

// Space pressed times on the list's cell of the record at place in the book
// (the cursor coming down from the top), as a user marks it.
void PressSpaceOn(HWND grid, std::size_t place, addressprogram::Column column, int times)
{
    for (int i = 0; i < testbook::kPeople + 2; ++i)
        SendMessageW(grid, WM_KEYDOWN, VK_UP, 0);
    for (std::size_t i = 0; i < place; ++i)
        SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    addressprogram::ToColumn(grid, column);
    for (int i = 0; i < times; ++i) {
        SendMessageW(grid, WM_CHAR, L' ', 0);
    }
}

// A send/receive condition on 年賀状: the side clicked, the year stepped
// to with the arrow keys in its field, the match chosen.
bool RunSendRecv(const running::Program& program, int method, int side, int year, const wchar_t* match,
                 const char* screenshot = nullptr)
{
    return RunCondition(program, method, L"年賀状", kYear, [&](HWND dialog) {
        SendMessageW(GetDlgItem(dialog, side), BM_CLICK, 0, 0);
        HWND field = GetDlgItem(dialog, kYear);
        for (int i = 0; i < 40; ++i) {
            const int shown = _wtoi(TextOf(field).c_str());
            if (shown == year)
                break;
            addressprogram::PostKey(field, shown < year ? VK_UP : VK_DOWN);
        }
        EXPECT_EQ(TextOf(field), std::to_wstring(year)) << "the year field steps to the season";
        return TextOf(field) == std::to_wstring(year) && addressprogram::ChooseInList(dialog, kSendRecvMatch, match);
    }, screenshot);
}

// A mark condition on おもて印刷: the mark chosen, equal or not.
bool RunMark(const running::Program& program, int method, const wchar_t* mark, bool equal)
{
    return RunCondition(program, method, L"おもて印刷", kMarks, [&](HWND dialog) {
        SendMessageW(GetDlgItem(dialog, equal ? kMarkEqual : kMarkNotEqual), BM_CLICK, 0, 0);
        return pctest::WaitUntil([&] { return SendDlgItemMessageW(dialog, kMarks, CB_GETCOUNT, 0, 0) > 0; }, 5000) &&
               addressprogram::ChooseInList(dialog, kMarks, mark);
    });
}

}  // namespace filterprogram

// The book of 300 again, a New Year season under way: the first few friends
// who sent a card last year have been answered (○ in this season's 年賀状送),
// one card has come in (○ in 年賀状受) and one mourning notice (喪), two
// records are not to be printed (× in おもて印刷) and one is printed (済); all
// entered with the space key in the list's cells. Send/receive and mark
// conditions then narrow the list, anew, with OR and with AND, and each result
// is read record by record.
TEST(FilterByConditionInProgram, TheBookOf300NarrowsByTheSeasonsCardsAndByPrintedMarks)
{
    using addressprogram::kFrontPrintedColumn, addressprogram::kNewYearSentColumn,
        addressprogram::kNewYearReceivedColumn;
    const int season = addressprogram::SendRecvColumnYear(103);
    ASSERT_GT(season, 2000) << "the year of the list's 年賀状送 column";

    // Of the first eleven people, the ones whose card came last year.
    std::vector<std::size_t> answered;
    for (std::size_t i = 0; i < 11; ++i)
        if (testbook::People()[i].receivedLastYear)
            answered.push_back(i);
    ASSERT_EQ(answered, (std::vector<std::size_t>{0, 3, 4, 8, 10}));
    constexpr std::size_t kCardCame = 3, kMourning = 5, kNotPrinted1 = 1, kNotPrinted2 = 2, kPrinted = 0;

    pctest::TempDir dir;
    running::Program program;
    HWND grid = StartOnTheBookOf300(program, dir.path());
    ASSERT_NE(grid, nullptr) << running::OtherWindowTexts(program);

    // A send/receive cell goes blank, 喪, ○; a printed mark blank, ×, 済.
    for (std::size_t at : answered)
        PressSpaceOn(grid, at, kNewYearSentColumn, 2);
    PressSpaceOn(grid, kCardCame, kNewYearReceivedColumn, 2);
    PressSpaceOn(grid, kMourning, kNewYearReceivedColumn, 1);
    PressSpaceOn(grid, kNotPrinted1, kFrontPrintedColumn, 1);
    PressSpaceOn(grid, kNotPrinted2, kFrontPrintedColumn, 1);
    PressSpaceOn(grid, kPrinted, kFrontPrintedColumn, 2);
    SendMessageW(grid, WM_KEYDOWN, VK_HOME, 0);

    // 送: the answered ones.
    ASSERT_TRUE(RunSendRecv(program, kNew, kSent, season, L"送"));
    EXPECT_EQ(ShownPeople(program, grid, 8), PeopleAt({0, 3, 4, 8, 10}));
    // 受 喪: the mourning notice alone; a card that came joins it (OR).
    ASSERT_TRUE(RunSendRecv(program, kNew, kReceived, season, L"喪"));
    EXPECT_EQ(ShownPeople(program, grid, 4), PeopleAt({kMourning}));
    ASSERT_TRUE(RunSendRecv(program, kOr, kReceived, season, L"受"));
    EXPECT_EQ(ShownPeople(program, grid, 4), PeopleAt({kCardCame, kMourning}));
    // Of those, the ones not in mourning (AND).
    ASSERT_TRUE(RunSendRecv(program, kAnd, kReceived, season, L"喪以外"));
    EXPECT_EQ(ShownPeople(program, grid, 4), PeopleAt({kCardCame}));
    // Anew, everyone heard from; of them, the ones not yet answered.
    ASSERT_TRUE(RunSendRecv(program, kNew, kReceived, season, L"記録なし以外"));
    EXPECT_EQ(ShownPeople(program, grid, 4), PeopleAt({kCardCame, kMourning}));
    ASSERT_TRUE(RunSendRecv(program, kAnd, kSent, season, L"記録なし", "find-filter-marks"));
    EXPECT_EQ(ShownPeople(program, grid, 4), PeopleAt({kMourning}));
    // A year before: nobody was answered then.
    ASSERT_TRUE(RunSendRecv(program, kNew, kSent, season - 1, L"送"));
    EXPECT_EQ(ShownPeople(program, grid, 4), std::vector<std::wstring>{});

    // Printed marks: the two not to print, the printed one joins them, then
    // of the three the ones other than ×.
    ASSERT_TRUE(RunMark(program, kNew, L"×", true));
    EXPECT_EQ(ShownPeople(program, grid, 4), PeopleAt({kNotPrinted1, kNotPrinted2}));
    ASSERT_TRUE(RunMark(program, kOr, L"済", true));
    EXPECT_EQ(ShownPeople(program, grid, 4), PeopleAt({kPrinted, kNotPrinted1, kNotPrinted2}));
    ASSERT_TRUE(RunMark(program, kAnd, L"×", false));
    EXPECT_EQ(ShownPeople(program, grid, 4), PeopleAt({kPrinted}));

    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"保存しますか");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, 1009, 0);  // いいえ
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
}

namespace filterprogram {

constexpr int kDateLevel = 10159, kOnDate = 10160, kRange = 10161, kBefore = 10162, kAfter = 10163;
constexpr int kFirstDate[3] = {10164, 10165, 10166}, kSecondDate[3] = {10167, 10168, 10169};
constexpr int kCardTabs = 16404, kLayoutButton = 16690, kPersonalTab = 2, kBirthday = 64, kFormerName = 65;

struct Date {
    int year, month, day;
};

// The card beside the list tabbed (its 個人 tab shown) or stacked; false
// when it did not come.
bool ShowTheCard(const running::Program& program, bool tabbed)
{
    const auto isTabbed = [&] { return addressprogram::ShownChildById(program.frame, kCardTabs) != nullptr; };
    if (isTabbed() != tabbed) {
        HWND layout = addressprogram::ShownChildById(program.frame, kLayoutButton);
        if (!layout)
            return false;
        SendMessageW(layout, BM_CLICK, 0, 0);
        if (!pctest::WaitUntil([&] { return isTabbed() == tabbed; }, 5000))
            return false;
        WaitForInputIdle(program.process.Handle(), 5000);
    }
    if (!tabbed)
        return true;
    HWND tabs = addressprogram::ShownChildById(program.frame, kCardTabs);
    RECT rect{};
    if (!pctest::SendWithBufferInProcess(tabs, TCM_GETITEMRECT, kPersonalTab, &rect, sizeof rect, nullptr))
        return false;
    pctest::SendClick(tabs, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    return pctest::WaitUntil([&] { return addressprogram::ShownChildById(program.frame, kBirthday) != nullptr; }, 5000);
}

// The birthday typed on the card's 個人 tab for the person at place in the
// book (the list's cursor brought to them), written as the field is left;
// the date the card shows then.
std::wstring EnterBirthday(const running::Program& program, HWND grid, std::size_t place, const std::wstring& typed)
{
    for (int i = 0; i < testbook::kPeople + 2; ++i)
        SendMessageW(grid, WM_KEYDOWN, VK_UP, 0);
    for (std::size_t i = 0; i < place; ++i)
        SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    HWND name = addressprogram::ShownChildById(program.frame, kCardName);
    const std::wstring person = pctest::W(testbook::People()[place].name);
    if (!name || !pctest::WaitUntil([&] { return SettledName(name) == person; }, 10000))
        return L"the card did not come to " + person;
    HWND birthday = addressprogram::ShownChildById(program.frame, kBirthday);
    HWND other = addressprogram::ShownChildById(program.frame, kFormerName);
    if (!birthday || !other)
        return L"no 生年月日 on the card";
    pctest::SendClick(birthday, 4, 4);
    SendMessageW(birthday, EM_SETSEL, 0, -1);
    running::PostTypedText(birthday, typed);
    pctest::WaitUntil([&] { return TextOf(birthday) == typed; }, 5000);
    pctest::SendClick(other, 4, 4);  // on to 旧姓: the date is written
    std::wstring shown;
    pctest::WaitUntil([&] { return (shown = TextOf(birthday)) != typed; }, 5000);
    return shown;
}

// A number typed over a date field of the dialog.
bool TypeNumber(HWND dialog, int id, int value)
{
    HWND field = GetDlgItem(dialog, id);
    const std::wstring text = std::to_wstring(value);
    SendMessageW(field, EM_SETSEL, 0, -1);
    running::PostTypedText(field, text);
    return pctest::WaitUntil([&] { return TextOf(field) == text; }, 5000);
}

// A date condition on 生年月日: the level chosen, the comparison clicked and
// the enabled fields of the dates typed.
bool RunDate(const running::Program& program, int method, const wchar_t* level, int comparison, Date first,
             Date second = {}, const char* screenshot = nullptr)
{
    return RunCondition(program, method, L"生年月日", kDateLevel, [&](HWND dialog) {
        if (!addressprogram::ChooseInList(dialog, kDateLevel, level)) {
            ADD_FAILURE() << "no level " << running::Utf8(level);
            return false;
        }
        // The fields of the level's parts (年, 月, 日) are the enabled ones,
        // once the dialog has taken the level.
        const std::wstring levelText = level;
        bool parts[3];
        for (int i = 0; i < 3; ++i)
            parts[i] = levelText.find(L"年月日"[i]) != std::wstring::npos;
        const auto ready = [&](const int (&ids)[3]) {
            return pctest::WaitUntil([&] {
                for (int i = 0; i < 3; ++i)
                    if ((IsWindowEnabled(GetDlgItem(dialog, ids[i])) != FALSE) != parts[i])
                        return false;
                return true;
            }, 5000);
        };
        const auto type = [&](const int (&ids)[3], Date date) {
            const int values[3] = {date.year, date.month, date.day};
            for (int i = 0; i < 3; ++i)
                if (parts[i] && !TypeNumber(dialog, ids[i], values[i])) {
                    ADD_FAILURE() << values[i] << " typed, the field holds "
                                  << running::Utf8(TextOf(GetDlgItem(dialog, ids[i])));
                    return false;
                }
            return true;
        };
        if (!ready(kFirstDate)) {
            ADD_FAILURE() << "the date fields of " << running::Utf8(level) << " did not come";
            return false;
        }
        // A click the button lost (its capture taken between press and
        // release on a busy machine) is given again, as a user would.
        HWND choice = GetDlgItem(dialog, comparison);
        const auto chosen = [&] { return SendMessageW(choice, BM_GETCHECK, 0, 0) == BST_CHECKED; };
        for (int click = 0; click < 3 && (click == 0 || !chosen()); ++click) {
            SendMessageW(choice, BM_CLICK, 0, 0);
            pctest::WaitUntil(chosen, 2000);
        }
        // The day's limit follows the level, year and month: they go first.
        if (!type(kFirstDate, first) || (comparison == kRange && !(ready(kSecondDate) && type(kSecondDate, second))))
            return false;
        // What 絞り込み will read: the comparison and every typed field.
        if (!chosen()) {
            ADD_FAILURE() << "the comparison is not chosen when the dates are typed";
            return false;
        }
        const auto holds = [&](const int (&ids)[3], Date date) {
            const int values[3] = {date.year, date.month, date.day};
            for (int i = 0; i < 3; ++i)
                if (parts[i] && TextOf(GetDlgItem(dialog, ids[i])) != std::to_wstring(values[i])) {
                    ADD_FAILURE() << values[i] << " was typed, the field now holds "
                                  << running::Utf8(TextOf(GetDlgItem(dialog, ids[i])));
                    return false;
                }
            return true;
        };
        return holds(kFirstDate, first) && (comparison != kRange || holds(kSecondDate, second));
    }, screenshot);
}

}  // namespace filterprogram

// The book of 300 again: the birthdays of seven friends typed on the card's
// 個人 tab as a user writes them (in the era's years and in the western
// form), one friend left without. Date conditions on 生年月日 then narrow the
// list: before and after a day (the day itself counts), a month, a span of
// days in any year, a year OR a day of the year, of those (AND) the 3rd of
// any month, a span of months. Nobody without a birthday is ever shown.
TEST(FilterByConditionInProgram, TheBookOf300NarrowsByBirthdays)
{
    struct Birthday {
        std::size_t place;
        const wchar_t* typed;
        const wchar_t* shown;
    };
    const Birthday birthdays[] = {
        {0, L"昭和50年11月3日", L"1975/11/03"}, {1, L"1975/11/30", L"1975/11/30"},
        {2, L"平成2年4月1日", L"1990/04/01"},   {3, L"1990/5/31", L"1990/05/31"},
        {4, L"1980/12/31", L"1980/12/31"},      {6, L"2001/4/15", L"2001/04/15"},
        {7, L"昭和39年2月29日", L"1964/02/29"},
    };

    pctest::TempDir dir;
    running::Program program;
    HWND grid = StartOnTheBookOf300(program, dir.path());
    ASSERT_NE(grid, nullptr) << running::OtherWindowTexts(program);
    ASSERT_TRUE(ShowTheCard(program, true)) << "the card's 個人 tab";
    for (const Birthday& b : birthdays)
        EXPECT_EQ(EnterBirthday(program, grid, b.place, b.typed), b.shown) << b.place;
    ASSERT_TRUE(ShowTheCard(program, false));
    SendMessageW(grid, WM_KEYDOWN, VK_HOME, 0);

    // On or before the last day of 1980; on or after 1 April 1990.
    ASSERT_TRUE(RunDate(program, kNew, L"年月日", kBefore, {1980, 12, 31}));
    EXPECT_EQ(ShownPeople(program, grid, 8), PeopleAt({0, 1, 4, 7}));
    ASSERT_TRUE(RunDate(program, kNew, L"年月日", kAfter, {1990, 4, 1}));
    EXPECT_EQ(ShownPeople(program, grid, 8), PeopleAt({2, 3, 6}));
    // Born in November, whatever the year.
    ASSERT_TRUE(RunDate(program, kNew, L"月", kOnDate, {0, 11, 0}));
    EXPECT_EQ(ShownPeople(program, grid, 8), PeopleAt({0, 1}));
    // From 1 April to 31 May of any year: both ends count.
    ASSERT_TRUE(RunDate(program, kNew, L"月日", kRange, {0, 4, 1}, {0, 5, 31}, "find-filter-dates"));
    EXPECT_EQ(ShownPeople(program, grid, 8), PeopleAt({2, 3, 6}));
    // Born in 1975, OR on 29 February; of those (AND) born on a 3rd.
    ASSERT_TRUE(RunDate(program, kNew, L"年", kOnDate, {1975, 0, 0}));
    EXPECT_EQ(ShownPeople(program, grid, 8), PeopleAt({0, 1}));
    ASSERT_TRUE(RunDate(program, kOr, L"月日", kOnDate, {0, 2, 29}));
    EXPECT_EQ(ShownPeople(program, grid, 8), PeopleAt({0, 1, 7}));
    ASSERT_TRUE(RunDate(program, kAnd, L"日", kOnDate, {0, 0, 3}));
    EXPECT_EQ(ShownPeople(program, grid, 8), PeopleAt({0}));
    // November 1975 to December 1980, by months.
    ASSERT_TRUE(RunDate(program, kNew, L"年月", kRange, {1975, 11, 0}, {1980, 12, 0}));
    EXPECT_EQ(ShownPeople(program, grid, 8), PeopleAt({0, 1, 4}));

    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"保存しますか");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, 1009, 0);  // いいえ
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
}
