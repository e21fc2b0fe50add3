// The list pane in-process with the real engine and control: typing into a
// cell writes the record in one undo step, Escape leaves it alone, marks
// toggle, and the editor's set-up follows the item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "WindowTestKit.h"
#include "address/AddrListPane.h"
#include "address/CardFollowFlag.h"
#include "address/EngineValues.h"
#include "address/KanaIndexBar.h"
#include "address/ListEditorSetup.h"
#include "address/ListViewCommands.h"
#include "TestSupport.h"
#include "commands/CommandIds.h"
#include "addressbook/Adl.h"
#include "addressbook/win/AdlGridControl.h"
#include "engines/addressbook/AdlTestValues.h"
#include "engines/addressbook/SampleBook.h"
#include "framework/FwOleControlManager.h"
#include "ime/core/ImeReading.h"

namespace {

constexpr int kItemName = 14;
constexpr int kItemReading = 15;
constexpr int kItemFrontPrinted = 10;

std::u16string Item(int rid, int item)
{
    CSprData value;
    if (!ADL_GetRecordItem(rid, 2, item, value)) return u"<none>";
    return TextOf(value, 0);
}

class PaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(adltest::FillSampleBook(8), 8);
        ADL_JmpRecordTopItemTop();
        FwSetControlContainerSupport(TRUE);
        qn::adl::RegisterAddressListControl();
        ASSERT_TRUE(host_.CreateEx(0, nullptr, "list", WS_POPUP | WS_VISIBLE, 0, 0, 700, 360, nullptr, 0));
        ASSERT_TRUE(pane_.Create(&host_, RECT{0, 0, 700, 360}));
        pctest::PumpPending();
    }
    void TearDown() override
    {
        host_.DestroyWindow();
        FwSetControlContainerSupport(FALSE);
        ADL_AppTerm();
    }
    // Moves the cursor to an item of the first record through the engine.
    void GoTo(int item)
    {
        ADL_JmpRecordTopItemTop();
        for (int i = 0; i < 200; ++i) {
            CSprData cell;
            ADL_GetRecordItemNow(cell);
            if (IntOf(cell, 1) == item) return;
            SendMessageW(pane_.ListWindow(), WM_KEYDOWN, VK_RIGHT, 0);
        }
        FAIL() << "item " << item << " is not shown";
    }
    void Type(const std::wstring& text)
    {
        for (wchar_t c : text) SendMessageW(GetFocus(), WM_CHAR, c, 0);
    }
    void Press(WPARAM key) { SendMessageW(GetFocus(), WM_KEYDOWN, key, 0); }

    CFwWnd host_;
    CAddrListPane pane_;
};

TEST_F(PaneTest, TypingIntoACellWritesTheRecordAndUndoBringsItBack)
{
    ASSERT_EQ(ADL_SetRegistryOption(6, adltest::Int(2)), 0);  // Enter moves down
    GoTo(kItemName);
    const int rid = ADL_GetRidNow(1);
    const std::u16string before = Item(rid, kItemName);
    ASSERT_EQ(before, u"佐藤　太郎");
    SetFocus(pane_.ListWindow());

    // A typed character opens the editor with that character alone.
    SendMessageW(pane_.ListWindow(), WM_CHAR, L'斎', 0);
    ASSERT_TRUE(IsWindowVisible(pane_.EditorWindow()));
    ASSERT_EQ(GetFocus(), pane_.EditorWindow());
    Type(L"藤　美咲");
    Press(VK_RETURN);
    EXPECT_FALSE(IsWindowVisible(pane_.EditorWindow()));
    EXPECT_EQ(Item(rid, kItemName), u"斎藤　美咲");
    // Enter moved the cursor on and the list has the focus.
    EXPECT_EQ(ADL_ChgRid2Rdno(ADL_GetRidNow(1), -3, -3, -1), 2);
    EXPECT_EQ(GetFocus(), pane_.ListWindow());

    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(Item(rid, kItemName), before);
}

TEST_F(PaneTest, EscapeAndUnchangedTextsWriteNothing)
{
    GoTo(kItemReading);
    const int rid = ADL_GetRidNow(1);
    SetFocus(pane_.ListWindow());
    SendMessageW(pane_.ListWindow(), WM_KEYDOWN, VK_F2, 0);  // edit with the old text
    ASSERT_TRUE(pane_.IsEditing());
    Type(L"ア");
    Press(VK_ESCAPE);
    EXPECT_FALSE(pane_.IsEditing());
    EXPECT_EQ(Item(rid, kItemReading), u"サトウ タロウ");

    // Committed without a change: no undo step is left behind.
    SendMessageW(pane_.ListWindow(), WM_KEYDOWN, VK_F2, 0);
    pane_.CommitEdit();
    EXPECT_EQ(Item(rid, kItemReading), u"サトウ タロウ");
}

TEST_F(PaneTest, TheEditorFollowsTheCellWhenTheListScrolls)
{
    GoTo(kItemName);
    SetFocus(pane_.ListWindow());
    SendMessageW(pane_.ListWindow(), WM_KEYDOWN, VK_F2, 0);
    ASSERT_TRUE(pane_.IsEditing());
    RECT cell{}, editor{};
    ASSERT_EQ(ADL_SetViewZoom(150), 0);
    ASSERT_EQ(ADL_GetCurrentPosition(&cell), 0);
    GetWindowRect(pane_.EditorWindow(), &editor);
    EXPECT_EQ(editor.left, cell.left);
    EXPECT_EQ(editor.top, cell.top);
    // Leaving the editor writes what was typed.
    Type(L"様");
    SetFocus(pane_.ListWindow());
    EXPECT_FALSE(pane_.IsEditing());
    EXPECT_EQ(Item(ADL_GetRidNow(1), kItemName), u"佐藤　太郎様");
}

TEST_F(PaneTest, SpaceTogglesAMarkAndPrintedMarksOfTheDeceasedStay)
{
    GoTo(kItemFrontPrinted);
    const int rid = ADL_GetRidNow(1);
    ASSERT_EQ(Item(rid, kItemFrontPrinted), u"済");
    SetFocus(pane_.ListWindow());
    SendMessageW(pane_.ListWindow(), WM_CHAR, L' ', 0);
    EXPECT_FALSE(pane_.IsEditing());
    EXPECT_EQ(Item(rid, kItemFrontPrinted), u"");
    SendMessageW(pane_.ListWindow(), WM_CHAR, L' ', 0);
    EXPECT_EQ(Item(rid, kItemFrontPrinted), u"×");

    // The sixth sample record is a deceased grandfather.
    for (int i = 0; i < 5; ++i) SendMessageW(pane_.ListWindow(), WM_KEYDOWN, VK_DOWN, 0);
    const int deceased = ADL_GetRidNow(1);
    ASSERT_EQ(Item(deceased, 17), u"(故)祖父");
    const std::u16string mark = Item(deceased, kItemFrontPrinted);
    SendMessageW(pane_.ListWindow(), WM_CHAR, L' ', 0);
    EXPECT_EQ(Item(deceased, kItemFrontPrinted), mark);
}

// The card follows the record the cursor rests on: quick moves over the
// records tell it once, at the end; moves inside a record and moves while the
// card does not follow tell it nothing.
TEST_F(PaneTest, TheCardHearsOfTheRecordOnceTheCursorRests)
{
    std::vector<int> followed;
    pane_.SetRecordFollower([&](int record) { followed.push_back(record); });
    const auto rest = [] { pctest::PumpFor(3 * CAddrListPane::kFollowDelay); };
    SetFocus(pane_.ListWindow());
    for (int i = 0; i < 3; ++i) Press(VK_DOWN);
    rest();
    const int fourth = ADL_GetRidNow(1);
    EXPECT_EQ(followed, std::vector<int>{fourth});

    Press(VK_RIGHT);
    rest();
    EXPECT_EQ(followed.size(), 1u) << "the same record";

    SetCardFollowFlag(false);
    Press(VK_DOWN);
    rest();
    EXPECT_EQ(followed.size(), 1u) << "while the card does not follow";
    SetCardFollowFlag(true);
    Press(VK_DOWN);
    rest();
    const int sixth = ADL_GetRidNow(1);
    EXPECT_NE(sixth, fourth);
    EXPECT_EQ(followed, (std::vector<int>{fourth, sixth}));
}

TEST(ListEditorSetup, InputModesOpenOrCloseTheInputMethod)
{
    struct Case {
        int mode;
        DWORD expected;
    };
    const Case cases[] = {
        {0, qn::ime::kImeModeClosed},      {2, qn::ime::kImeModeClosed},   {4, qn::ime::kImeModeHiragana},
        {5, qn::ime::kImeModeKatakana},    {6, qn::ime::kImeModeWideLatin}, {7, qn::ime::kImeModeHalfKatakana},
        {8, qn::ime::kImeModeLatin},       {1, 0},                          {3, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ListEditorImeMode(c.mode), c.expected) << c.mode;
}

TEST(ListEditorSetup, KindsChooseTheEditorAndDatesTakeTwentyCharacters)
{
    ASSERT_EQ(ADL_AppInit(), 0);
    EXPECT_EQ(ReadListEditorSetup(kItemName).editor, ListEditorKind::Text);
    EXPECT_EQ(ReadListEditorSetup(kItemName).maxLength, 100);
    EXPECT_EQ(ReadListEditorSetup(16).editor, ListEditorKind::Choice);  // honorific
    EXPECT_EQ(ReadListEditorSetup(kItemFrontPrinted).editor, ListEditorKind::None);
    EXPECT_EQ(ReadListEditorSetup(176).editor, ListEditorKind::None);  // the update date is the engine's
    EXPECT_EQ(ReadListEditorSetup(36).twoLines, true);                 // the memo keeps line breaks
    CSprData birthday;
    ASSERT_EQ(ADL_GetMandataRow(2, 2, birthday), 0);
    int dateItem = 0;
    for (int item = 10; item < 250 && !dateItem; ++item)
        if (item != 176 && IntOf(birthday, item) == 4) dateItem = item;
    ASSERT_NE(dateItem, 0);
    EXPECT_EQ(ReadListEditorSetup(dateItem).maxLength, 20);
    ADL_AppTerm();
}

}  // namespace

namespace {

struct SortCase {
    unsigned command;
    std::u16string first;  // name of the first displayed record afterwards
};

TEST_F(PaneTest, SortCommandsOrderTheListAndRegistrationOrderRestoresIt)
{
    const SortCase cases[] = {
        {ID_フリガナ順, u"伊藤　花子"},       // イトウ first by reading
        {ID_登録順で並べ替え, u"佐藤　太郎"},  // back to the order they were entered
    };
    for (const SortCase& c : cases) {
        ASSERT_TRUE(RunListViewCommand(c.command));
        EXPECT_EQ(Item(ADL_ChgRdno2Rid(1, -3, -3, -1), kItemName), c.first) << c.command;
    }
    // Descending by the cursor's column: names go by their readings.
    GoTo(kItemName);
    ASSERT_TRUE(RunListViewCommand(ID_降順で並べ替え));
    std::u16string previous = u"\xFFFF";
    for (int n = 1; n <= 8; ++n) {
        const std::u16string reading = Item(ADL_ChgRdno2Rid(n, -3, -3, -1), kItemReading);
        EXPECT_LE(reading, previous);
        previous = reading;
    }
}

// Widths and the fixed column are the book's: a book saved and opened again
// in a new list shows the same columns at the same places.
TEST_F(PaneTest, WidthsAndFixedColumnsAreKeptAcrossARestart)
{
    CSprData widths;
    ASSERT_EQ(ADL_GetMandataRow(2, 13, widths), 0);
    const int standard = IntOf(widths, kItemReading);
    GoTo(kItemReading);
    ASSERT_TRUE(RunListViewCommand(ID_項目幅の最適化_カレントセル));
    ASSERT_TRUE(RunListViewCommand(ID_氏名の左固定));
    EXPECT_EQ(ADL_GetFixLeft(2), kItemName);
    ASSERT_EQ(ADL_GetMandataRow(2, 13, widths), 0);
    EXPECT_NE(IntOf(widths, kItemReading), standard);  // fitted to "ワタナベ マユミ" and the like
    const auto& layout = qn::adl::AttachedGrid()->Layout();
    ASSERT_EQ(layout.fixedCount(), 1);
    const std::vector<qn::adl::GridColumn> before = layout.columns();

    pctest::TempDir dir;
    const std::wstring path = (dir.path() / L"widths.qnr").wstring();
    ASSERT_EQ(ADL_WriteJyusyo(path.c_str(), L"", 0, L"", L""), 0);
    host_.DestroyWindow();
    ADL_AppTerm();
    ASSERT_EQ(ADL_AppInit(), 0);
    ASSERT_GE(ADL_ReadJyusyo(path.c_str(), L"", 0, 2, 0), 0);
    CAddrListPane again;
    CFwWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "list", WS_POPUP | WS_VISIBLE, 0, 0, 700, 360, nullptr, 0));
    ASSERT_TRUE(again.Create(&host, RECT{0, 0, 700, 360}));
    const auto& reopened = qn::adl::AttachedGrid()->Layout();
    EXPECT_EQ(ADL_GetFixLeft(2), kItemName);
    EXPECT_EQ(reopened.fixedCount(), 1);
    ASSERT_EQ(reopened.columns().size(), before.size());
    for (size_t c = 0; c < before.size(); ++c) {
        EXPECT_EQ(reopened.columns()[c].item, before[c].item);
        EXPECT_EQ(reopened.columns()[c].width, before[c].width);
    }
    // Unfixing and resetting go back to the defaults.
    ASSERT_TRUE(RunListViewCommand(ID_左固定解除));
    ASSERT_TRUE(RunListViewCommand(ID_項目幅を標準に戻す_すべて));
    ASSERT_EQ(ADL_GetMandataRow(2, 13, widths), 0);
    EXPECT_EQ(IntOf(widths, kItemReading), standard);
    EXPECT_EQ(reopened.fixedCount(), 0);
    host.DestroyWindow();
}

}  // namespace

namespace {

// A host that runs the list's commands the way the main window's routing does.
class CommandHost : public CFwWnd {
protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        return RunListViewCommand(LOWORD(wParam)) ? TRUE : CFwWnd::OnCommand(wParam, lParam);
    }
};

struct KanaCase {
    int tab;
    std::vector<std::u16string> readings;  // shown afterwards, in order
};

// Readings as users type them: voiced and small kana, half-width kana,
// hiragana, Latin letters and digits.
TEST(KanaIndexBar, TabsFilterTheListByTheFirstKanaOfTheReading)
{
    ASSERT_EQ(ADL_AppInit(), 0);
    const char16_t* readings[] = {u"ガトウ ケン", u"ぁゆみ",  u"アオキ ハナ", u"ｶﾞﾝﾀﾞ ｼﾞﾛｳ", u"ヴァン ユキ",
                                  u"パク ソヨン", u"Smith",   u"123 ショウジ", u"きむら",       u"ワダ"};
    for (const char16_t* r : readings)
        ASSERT_GT(ADL_ChgRecordItem(0, 2, kItemReading, adltest::Text(r), 0), 0);
    CommandHost host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 600, 60, nullptr, 0));
    CKanaIndexBar bar;
    ASSERT_TRUE(bar.Create(&host, 600));
    EXPECT_GT(bar.Height(), 10);
    const KanaCase cases[] = {
        {1, {u"ぁゆみ", u"アオキ ハナ", u"ヴァン ユキ"}},  // ぁ and ヴ under あ
        {2, {u"ガトウ ケン", u"ｶﾞﾝﾀﾞ ｼﾞﾛｳ", u"きむら"}},   // ガ under か
        {6, {u"パク ソヨン"}},                              // パ under は
        {10, {u"ワダ"}},
        {11, {u"Smith"}},
        {12, {u"123 ショウジ"}},
        {0, {}},  // 全: everything again
    };
    for (const KanaCase& c : cases) {
        // Choosing a tab as the user does: the control tells its parent.
        SendMessageW(bar.Tabs(), TCM_SETCURSEL, static_cast<WPARAM>(c.tab), 0);
        NMHDR change{bar.Tabs(), 10200, TCN_SELCHANGE};
        SendMessageW(bar.m_hWnd, WM_NOTIFY, 10200, reinterpret_cast<LPARAM>(&change));
        EXPECT_EQ(ADL_GetIndexAbstractStatus(), c.tab);
        const int shown = ADL_GetRecordCount(-3, -3, -1);
        if (c.tab == 0) {
            EXPECT_EQ(shown, 10);
            continue;
        }
        std::vector<std::u16string> seen;
        for (int n = 1; n <= shown; ++n) seen.push_back(Item(ADL_ChgRdno2Rid(n, -3, -3, -1), kItemReading));
        EXPECT_EQ(seen, c.readings) << "tab " << c.tab;
    }
    // A filter set elsewhere moves the tab without a command coming back.
    ASSERT_EQ(ADL_ExeIndexAbstract(3), 0);
    bar.SyncWithEngine();
    EXPECT_EQ(SendMessageW(bar.Tabs(), TCM_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(ADL_GetIndexAbstractStatus(), 3);
    host.DestroyWindow();
    ADL_AppTerm();
}

}  // namespace
