// A folder's entries listed and sorted, and texts measured and shortened in
// the screen font, on real folders under Wine.
#include <gtest/gtest.h>

#include "FilerTestKit.h"
#include "filer/CompactPath.h"
#include "filer/ListFolderFiles.h"

using namespace filertest;

namespace {

// Returns false when the path cannot be opened or its time not set, so callers can assert on it.
// The path must be absolute and use backslashes, because the prefix added below turns off the
// usual path normalisation.
bool SetWriteTime(const std::wstring& path, int minutes)
{
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder, which the fixture needs
    // for 𠮷田家. FILE_WRITE_ATTRIBUTES is enough access for SetFileTime.
    HANDLE file = CreateFileW((L"\\\\?\\" + path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // The fields run year, month, weekday, day, hour, minute, so 30 gives 15 December 2026, 09:30
    // UTC. The weekday is ignored in the conversion; minutes must stay within 0 to 59 or the
    // conversion fails.
    SYSTEMTIME st{2026, 12, 0, 15, 9, WORD(minutes), 0, 0};
    FILETIME ft{};
    SystemTimeToFileTime(&st, &ft);
    const bool set = SetFileTime(file, nullptr, nullptr, &ft) != FALSE;
    CloseHandle(file);
    return set;
}

// A bar follows every name, so one string comparison checks names, count and order together, and
// an empty list gives "". Windows file names cannot contain a bar.
std::string Joined(const std::vector<std::wstring>& names)
{
    std::wstring out;
    for (const auto& n : names)
        out += n + L"|";
    return Narrow(out);
}

// The write times all differ, from minute 4 for system.pcu to minute 40 for the folder, so a sort
// by time has exactly one right answer. A new entry needs a minute of its own.
class ListFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        const struct {
            const wchar_t* name;
            int minutes;
            DWORD attributes;
        } files[] = {
            {L"年賀状2027.pcu", 30, 0},
            {L"髙橋.pcu", 10, 0},
            {L"ｶﾞｲﾄﾞ.txt", 20, 0},
            {L"隠し.pcu", 5, FILE_ATTRIBUTE_HIDDEN},
            {L"system.pcu", 4, FILE_ATTRIBUTE_SYSTEM},
        };
        for (const auto& f : files) {
            ASSERT_TRUE(MakeFile(dir / f.name, "card"));
            ASSERT_TRUE(SetWriteTime(dir / f.name, f.minutes));
            if (f.attributes) {
                ASSERT_TRUE(SetFileAttributesW(dir.operator/(f.name).c_str(), f.attributes));
            }
        }
        ASSERT_TRUE(MakeFolder(dir / L"𠮷田家"));
        ASSERT_TRUE(SetWriteTime(dir / L"𠮷田家", 40));
    }
    Scratch dir;
};

TEST_F(ListFolder, WhatIsListedAndInWhichOrder)
{
    using filer::FolderSort;
    using filer::FolderWhat;
    // The hidden flag adds 隠し.pcu to a Files listing but not system.pcu, while All lists both even
    // with the flag off. Folders come back with a trailing backslash. The pattern applies to them
    // too: "*.csv" with All leaves out 𠮷田家.
    const struct {
        const wchar_t* pattern;
        FolderWhat what;
        FolderSort sort;
        bool descending;
        bool hidden;
        const char* names;
    } cases[] = {
        {L"", FolderWhat::Files, FolderSort::Name, false, false, "ｶﾞｲﾄﾞ.txt|年賀状2027.pcu|髙橋.pcu|"},
        {L"", FolderWhat::Files, FolderSort::Name, true, false, "髙橋.pcu|年賀状2027.pcu|ｶﾞｲﾄﾞ.txt|"},
        {L"", FolderWhat::Files, FolderSort::Name, false, true, "ｶﾞｲﾄﾞ.txt|年賀状2027.pcu|隠し.pcu|髙橋.pcu|"},
        {L"", FolderWhat::Files, FolderSort::Time, false, false, "髙橋.pcu|ｶﾞｲﾄﾞ.txt|年賀状2027.pcu|"},
        {L"", FolderWhat::All, FolderSort::Time, true, false, "𠮷田家\\|年賀状2027.pcu|ｶﾞｲﾄﾞ.txt|髙橋.pcu|隠し.pcu|system.pcu|"},
        {L"", FolderWhat::Folders, FolderSort::Name, false, false, "𠮷田家\\|"},
        {L"*.pcu", FolderWhat::Files, FolderSort::Name, false, false, "年賀状2027.pcu|髙橋.pcu|"},
        {L"*.csv", FolderWhat::All, FolderSort::Name, false, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Joined(filer::ListFolderFiles(dir.Path(), c.pattern, c.what, c.sort, c.descending, c.hidden)), c.names)
            << Narrow(c.pattern) << int(c.what) << int(c.sort) << c.descending << c.hidden;

    // Unsorted: whatever the folder gives, but all of it.
    EXPECT_EQ(filer::ListFolderFiles(dir.Path(), L"", FolderWhat::All, FolderSort::None, false, false).size(), 6u);
    // A folder that does not exist gives an empty list, the same result as a folder without
    // matches.
    EXPECT_TRUE(filer::ListFolderFiles(dir / L"ない", L"", FolderWhat::All, FolderSort::Name, false, true).empty());
}

TEST_F(ListFolder, FoldersPastTheOldPathLimit)
{
    std::wstring deep = dir.Path();
    // Every turn adds 15 characters, a backslash and 14 more, so 22 turns add 330 and pass the old
    // limit of 260 wherever the test folder lies.
    for (int i = 0; i < 22; ++i) {
        deep += L"\\年賀状の住所録と差出人の控え";
        ASSERT_TRUE(MakeFolder(deep));
    }
    ASSERT_GT(deep.size(), 300u);
    ASSERT_TRUE(MakeFile(deep + L"\\髙橋.pcu"));
    EXPECT_EQ(Joined(filer::ListFolderFiles(deep, L"", filer::FolderWhat::All, filer::FolderSort::Name, false, false)),
              "髙橋.pcu|");
}

TEST(ScreenText, ShortenedToTheLimitInTheScreenFont)
{
    const std::wstring name = L"𠮷田家と髙橋家への年賀状2027.pcu";
    const int full = filer::TextWidth(name);
    ASSERT_GT(full, 0);
    EXPECT_EQ(filer::ShortenText(name, full + 1), name);
    const std::wstring shortened = filer::ShortenText(name, full / 2);
    // Guards the substr below: with fewer than three characters size() - 3 would wrap round to a
    // huge position.
    ASSERT_GE(shortened.size(), 3u);
    EXPECT_EQ(shortened.substr(shortened.size() - 3), L"...");
    // The result must stay below the limit, not just reach it, which is why the unshortened case
    // above passes full + 1.
    EXPECT_LT(filer::TextWidth(shortened), full / 2);
    // What stands before the dots must be the unchanged beginning of the name, so text is cut from
    // the end.
    EXPECT_EQ(name.compare(0, shortened.size() - 3, shortened, 0, shortened.size() - 3), 0);

    const std::wstring path = L"C:\\年賀状\\髙橋家\\𠮷田家\\年賀状2027.pcu";
    // The limit is exactly the width of the expected text. The drive, the last folder and the file
    // name stay, and one "..." replaces both 年賀状 and 髙橋家.
    const std::wstring compact = filer::CompactPath(path, filer::TextWidth(L"C:\\...\\𠮷田家\\年賀状2027.pcu"));
    EXPECT_EQ(compact, L"C:\\...\\𠮷田家\\年賀状2027.pcu");
    // The ampersand is doubled because a single one in a label marks a shortcut letter and is not
    // drawn. The limit of 1000 leaves this short text uncut.
    EXPECT_EQ(filer::CompactQuoted(L"A&B\\𠮷田家.pcu", 1000), L"'A&&B\\𠮷田家.pcu'");
}

}  // namespace

namespace {

TEST(PaneWheel, ANotchScrollsTheUsersLines)
{
    Scratch dir;
    for (int i = 0; i < 80; ++i)
        ASSERT_TRUE(MakeFile(dir / (L"髙橋家の年賀状" + std::to_wstring(100 + i) + L".pcu")));
    FilerHost host;
    ASSERT_TRUE(host.BrowseAndWait(dir.Path()));
    HWND list = host.List();
    // There must be rows left below the page, or the list would stop at its end before the second
    // notch had moved it in full.
    ASSERT_GT(ListView_GetItemCount(list), ListView_GetCountPerPage(list) + 10);
    UINT lines = 3;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    // WHEEL_PAGESCROLL is a marker meaning a page for each notch, not a number of lines, so it
    // must not be converted to int as a count.
    const int expected = lines == WHEEL_PAGESCROLL ? ListView_GetCountPerPage(list) : int(lines);
    ASSERT_EQ(ListView_GetTopIndex(list), 0);
    // However far the wheel turned, one message is one notch.
    SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), MAKELPARAM(100, 100));
    EXPECT_EQ(ListView_GetTopIndex(list), expected);
    SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-3 * WHEEL_DELTA)), MAKELPARAM(100, 100));
    // With the usual three lines the top row goes from 0 to 3, then to 6 and not 12, although the
    // second message carries three notches.
    EXPECT_EQ(ListView_GetTopIndex(list), 2 * expected);
    SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(100, 100));
    EXPECT_EQ(ListView_GetTopIndex(list), expected);
}

}  // namespace

namespace {

// Plays the notification a list sends its parent when a heading is clicked. It must be sent, not
// posted, since click lives on this stack frame; the handler has also finished when the caller
// reads the order.
void ClickHeading(FilerHost& host, int column)
{
    NMLISTVIEW click{};
    click.hdr = {host.List(), UINT_PTR(kListId), UINT(LVN_COLUMNCLICK)};
    click.iItem = -1;
    click.iSubItem = column;
    SendMessageW(host.Owner(), WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&click));
}

std::string Order(FilerHost& host)
{
    return Joined(host.Names());
}

TEST(ListSort, AHeadingClickSortsAndASecondTurnsItRound)
{
    Scratch dir;
    // Sizes and times are chosen so that size, time and name each give a different order; a click
    // sorting by the wrong column shows up.
    const struct {
        const wchar_t* name;
        std::string text;
        int minutes;
    } files[] = {
        {L"年賀状2027.pcu", std::string(3000, 'x'), 20},
        {L"髙橋.pco", std::string(10, 'x'), 40},
        {L"ｶﾞｲﾄﾞ.txt", std::string(500, 'x'), 10},
    };
    for (const auto& f : files) {
        ASSERT_TRUE(MakeFile(dir / f.name, f.text));
        ASSERT_TRUE(SetWriteTime(dir / f.name, f.minutes));
    }
    ASSERT_TRUE(MakeFolder(dir / L"𠮷田家"));
    FilerHost host;
    ASSERT_TRUE(host.BrowseAndWait(dir.Path()));
    const std::string byName = Order(host);
    ASSERT_EQ(byName.substr(0, byName.find('|')), "..");  // the up entry leads whatever the order
    host.SelectOnly({host.IndexOf(L"髙橋.pco")});

    const struct {
        int column;
        const char* order;
    } clicks[] = {
        {1, "..|𠮷田家|髙橋.pco|ｶﾞｲﾄﾞ.txt|年賀状2027.pcu|"},  // size; folders first
        {1, "..|𠮷田家|年賀状2027.pcu|ｶﾞｲﾄﾞ.txt|髙橋.pco|"},  // again: the other way
        {3, "..|𠮷田家|ｶﾞｲﾄﾞ.txt|年賀状2027.pcu|髙橋.pco|"},  // modified
        {0, "..|𠮷田家|年賀状2027.pcu|髙橋.pco|ｶﾞｲﾄﾞ.txt|"},  // name
        {0, "..|𠮷田家|ｶﾞｲﾄﾞ.txt|髙橋.pco|年賀状2027.pcu|"},
    };
    // The rows build on one another and cannot be rearranged: a repeated column reverses the
    // order, and a newly clicked one starts ascending. Names here follow their UTF-16 values, 年
    // (5E74), 髙 (9AD9), ｶ (FF76), unlike the ListFolderFiles results above.
    for (const auto& c : clicks) {
        ClickHeading(host, c.column);
        EXPECT_EQ(Order(host), c.order) << c.column;
        // The selection stays on its file.
        const int selected = ListView_GetNextItem(host.List(), -1, LVNI_SELECTED);
        EXPECT_EQ(selected, host.IndexOf(L"髙橋.pco"));
        // The search goes on behind the first selected row, so -1 proves that no second row is
        // selected.
        EXPECT_EQ(ListView_GetNextItem(host.List(), selected, LVNI_SELECTED), -1);
    }
    // The order chosen holds for the next folder listed.
    ASSERT_TRUE(MakeFile(dir / L"𠮷田家\\三重県.csv"));
    ASSERT_TRUE(MakeFile(dir / L"𠮷田家\\東京都.csv"));
    ASSERT_TRUE(host.BrowseAndWait(dir / L"𠮷田家"));
    // The last click left names descending, so 東 (6771) comes before 三 (4E09).
    ASSERT_TRUE(pctest::PumpUntil([&] { return Order(host) == "..|東京都.csv|三重県.csv|"; }, 5000)) << Order(host);
}

}  // namespace
