// Filter by conditions in-process on the real engine: a small book of
// Japanese records narrowed by address texts (anew, AND, OR, the width
// difference), birthdays (a month range, 2月29日) and refused conditions;
// then the pieces the dialog is made of on their own tables.
#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnsweredBoxes.h"
#include "ShownRecords.h"
#include "TestSupport.h"
#include "address/EngineValues.h"
#include "address/dialogs/FilterByConditionDlg.h"
#include "address/dialogs/FilterCondition.h"
#include "addressbook/Adl.h"
#include "app/SettingsTestRoot.h"
#include "engines/addressbook/AdlTestValues.h"
#include "runtime/core/SprArray.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"

namespace {

// Item ids in the book: the records are written under them, and the stored settings name the
// chosen target by the same number.
constexpr int kName = 14, kLine1 = 34, kBirthday = 64;

struct Person {
    const char16_t* name;
    const char16_t* line1;
    const char16_t* birthday;
};
// The expected lists below follow this order and lean on these details: two addresses hold 東京都,
// 京都府 also contains 都, two birthdays fall in 1975/11, one is a 29 February, and 伊藤 has half-width
// kana in the name and no birthday. Changing a row changes several expectations.
const Person kPeople[] = {
    {u"髙橋　誠", u"東京都世田谷区三軒茶屋１－２－３", u"1960/02/29"},
    {u"佐藤　花子", u"大阪府大阪市北区梅田三丁目４－５", u"1975/11/03"},
    {u"鈴木　一郎", u"三重県津市栄町１丁目", u"1982/12/24"},
    {u"渡邊　さくら", u"東京都港区南青山２－１１", u"1990/07/07"},
    {u"伊藤　ｹﾝｲﾁ", u"北海道札幌市中央区北一条西", u""},
    {u"山田　太郎", u"京都府京都市東山区祇園町北側", u"1975/11/30"},
};

std::vector<std::u16string> Shown() { return dialogtest::ShownTexts(kName); }

class FilterByConditionDlgTest : public ::testing::Test {
protected:
    // A failed assertion here skips the test body but not TearDown, so TearDown has to cope with a
    // dialog that was not made.
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(ADL_InitJyusyo(), 0);
        for (const Person& p : kPeople) {
            // An empty birthday leaves the item out of the record altogether instead of writing an
            // empty text.
            CSprData values = *p.birthday ? adltest::List({{kName, adltest::Text(p.name)},
                                                           {kLine1, adltest::Text(p.line1)},
                                                           {kBirthday, adltest::Text(p.birthday)}})
                                          : adltest::List({{kName, adltest::Text(p.name)}, {kLine1, adltest::Text(p.line1)}});
            ASSERT_GT(ADL_ChgRecord(0, 2, values, 0), 0);
        }
        // Has to be in place before a condition can be refused: a message box waiting for an
        // answer would hold up the SendMessage in Command.
        ASSERT_TRUE(dialogtest::CloseBoxesFromTheTable());
        Open();
    }
    void TearDown() override
    {
        // The window and its object go while the engine is still up, because the dialog holds a
        // callback into it. The handle is checked since a test may have destroyed the window
        // itself.
        if (dialog_ && dialog_->m_hWnd)
            dialog_->DestroyWindow();
        dialog_.reset();
        dialogtest::StopClosingBoxes();
        ADL_TermJyusyo();
        ADL_AppTerm();
    }
    // Also reopens the dialog in the middle of a test. The new object is built before the
    // assignment deletes the old one, so the old window is destroyed first.
    void Open()
    {
        if (dialog_ && dialog_->m_hWnd)
            dialog_->DestroyWindow();
        // The first callback counts refreshes, which is how the tests tell a condition that ran
        // from one that was refused.
        dialog_ = std::make_unique<CFilterByConditionDlg>([this] { ++refreshes; }, [] { ADL_ClsUserAbstract(); });
        // The window is really shown, though without activation: IsWindowVisible is false for
        // every control of a hidden parent, and the birthday test asks it.
        ASSERT_TRUE(dialog_->Create(CFilterByConditionDlg::kTemplateId));
        ::ShowWindow(dialog_->m_hWnd, SW_SHOWNA);
    }
    HWND Item(int id) const { return ::GetDlgItem(dialog_->m_hWnd, id); }
    // Sent, not posted, so the handler has finished when this returns. The message goes straight
    // to the dialog, so a button's own check mark does not change.
    void Command(int id, int code = BN_CLICKED)
    {
        ::SendMessageW(dialog_->m_hWnd, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Item(id)));
    }
    void Choose(int box, const wchar_t* entry)
    {
        const LRESULT at = ::SendMessageW(Item(box), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry));
        // A missing entry gives CB_ERR, -1. The assertion leaves just this helper, so the calling
        // test goes on with the old selection.
        ASSERT_GE(at, 0) << box;
        ::SendMessageW(Item(box), CB_SETCURSEL, static_cast<WPARAM>(at), 0);
        // CB_SETCURSEL sends no notification, so the dialog has to be told of the choice as if a
        // user had made it.
        Command(box, CBN_SELCHANGE);
    }
    // Moves the check mark without a click notification; where the dialog must react to the
    // choice, a Command for the same button has to follow.
    void Radio(int first, int last, int on) { ::CheckRadioButton(dialog_->m_hWnd, first, last, on); }
    void Number(int id, int value) { ::SetDlgItemInt(dialog_->m_hWnd, id, static_cast<UINT>(value), FALSE); }
    // A field that is empty or holds no number reads as 0.
    int Number(int id) const { return static_cast<int>(::GetDlgItemInt(dialog_->m_hWnd, id, nullptr, FALSE)); }
    // A text condition on an item run with a method radio.
    void RunText(const wchar_t* item, const wchar_t* text, const wchar_t* match, int method)
    {
        // The target goes first because it decides which condition controls are in use: a date
        // item hides the text ones.
        Choose(CFilterByConditionDlg::kTarget, item);
        ::SetWindowTextW(Item(CFilterByConditionDlg::kText), text);
        Choose(CFilterByConditionDlg::kTextMatch, match);
        Radio(CFilterByConditionDlg::kNew, CFilterByConditionDlg::kOr, method);
        Command(CFilterByConditionDlg::kRun);
    }

    // Outlives each dialog of a test, so what one dialog stores is there for the next, while
    // another test starts with its own root.
    SettingsTestRoot settings;
    std::unique_ptr<CFilterByConditionDlg> dialog_;
    int refreshes = 0;
};

TEST_F(FilterByConditionDlgTest, AddressTextsNarrowAnewFurtherAndAdding)
{
    using D = CFilterByConditionDlg;
    EXPECT_FALSE(::IsWindowEnabled(Item(D::kAnd))) << "no filter in force";
    EXPECT_FALSE(::IsWindowEnabled(Item(D::kOr)));
    EXPECT_FALSE(::IsWindowEnabled(Item(D::kClear)));

    struct Step {
        const char* label;
        const wchar_t* text;
        const wchar_t* match;
        int method;
        std::vector<std::u16string> shown;
    };
    // The steps build on each other and cannot be reordered: AND narrows the two 東京都 records to
    // 渡邊, and OR adds 山田 to the 佐藤 left by the step before. 含まない 都 also drops 山田, whose address
    // has 京都. 佐藤 has 丁目 inside the address but ends in ５, so で終わる leaves 鈴木 alone.
    const Step steps[] = {
        {"東京都 anew", L"東京都", L"含む", D::kNew, {u"髙橋　誠", u"渡邊　さくら"}},
        {"and 港区", L"港区", L"含む", D::kAnd, {u"渡邊　さくら"}},
        {"大阪府 anew", L"大阪府", L"で始まる", D::kNew, {u"佐藤　花子"}},
        {"or 京都府 (東京都 does not start so)", L"京都府", L"で始まる", D::kOr, {u"佐藤　花子", u"山田　太郎"}},
        {"not 都 anew", L"都", L"含まない", D::kNew, {u"佐藤　花子", u"鈴木　一郎", u"伊藤　ｹﾝｲﾁ"}},
        {"ends 丁目", L"丁目", L"で終わる", D::kNew, {u"鈴木　一郎"}},
    };
    for (const Step& s : steps) {
        const int before = refreshes;
        RunText(L"住所1", s.text, s.match, s.method);
        EXPECT_EQ(Shown(), s.shown) << s.label;
        EXPECT_EQ(refreshes, before + 1) << s.label;
        EXPECT_TRUE(::IsWindowEnabled(Item(D::kAnd))) << s.label;
        EXPECT_TRUE(::IsWindowEnabled(Item(D::kClear))) << s.label;
    }
    EXPECT_TRUE(dialogtest::g_boxes.empty());

    // 絞り込み解除: all six again, and back to a new filter.
    Radio(D::kNew, D::kOr, D::kAnd);
    // AND was checked just before, so finding kNew checked afterwards proves that clearing resets
    // the method.
    Command(D::kClear);
    EXPECT_EQ(Shown().size(), 6u);
    EXPECT_FALSE(::IsWindowEnabled(Item(D::kAnd)));
    EXPECT_EQ(::IsDlgButtonChecked(dialog_->m_hWnd, D::kNew), BST_CHECKED);
}

TEST_F(FilterByConditionDlgTest, TheWidthBoxDecidesWhetherHalfWidthKanaMatch)
{
    using D = CFilterByConditionDlg;
    ::CheckDlgButton(dialog_->m_hWnd, D::kWidth, BST_UNCHECKED);
    // The stored name is half-width ｹﾝｲﾁ and the text full-width, so one condition gives one
    // record or none by the box alone. Setting the box sends no notification; its state counts
    // when the condition runs.
    RunText(L"氏名", L"ケンイチ", L"含む", D::kNew);
    EXPECT_EQ(Shown(), std::vector<std::u16string>{u"伊藤　ｹﾝｲﾁ"}) << "width ignored";
    ::CheckDlgButton(dialog_->m_hWnd, D::kWidth, BST_CHECKED);
    RunText(L"氏名", L"ケンイチ", L"含む", D::kNew);
    EXPECT_TRUE(Shown().empty()) << "width counts";
}

TEST_F(FilterByConditionDlgTest, OnlySpacesAreRefusedAndNothingRuns)
{
    using D = CFilterByConditionDlg;
    RunText(L"住所1", L"東京都", L"含む", D::kNew);
    ASSERT_EQ(Shown().size(), 2u);
    for (const wchar_t* blank : {L"", L" ", L"　", L" 　 　"}) {
        dialogtest::g_boxes.clear();
        const int before = refreshes;
        // No address holds a space, so a 含まない with a blank that did run would let all six through
        // instead of leaving two.
        RunText(L"住所1", blank, L"含まない", D::kNew);
        EXPECT_EQ(dialogtest::g_boxes.size(), 1u) << "refused";
        EXPECT_EQ(refreshes, before);
        EXPECT_EQ(Shown().size(), 2u) << "the filter in force stays";
    }
}

TEST_F(FilterByConditionDlgTest, BirthdaysByMonthRangeAndByDay)
{
    using D = CFilterByConditionDlg;
    Choose(D::kTarget, L"生年月日");
    EXPECT_TRUE(::IsWindowVisible(Item(D::kDateLevel)));
    EXPECT_FALSE(::IsWindowVisible(Item(D::kText))) << "the text controls hide";

    // 年月, 1975/11 to 1975/11: both people born that month.
    Choose(D::kDateLevel, L"年月");
    Radio(D::kOnDate, D::kAfter, D::kRange);
    Command(D::kRange);
    EXPECT_TRUE(::IsWindowVisible(Item(D::kSecondDate[0])));
    EXPECT_FALSE(::IsWindowEnabled(Item(D::kFirstDate[2]))) << "年月 has no day";
    // Index 0 is the year, 1 the month and 2 the day, in both date arrays.
    Number(D::kFirstDate[0], 1975), Number(D::kFirstDate[1], 11);
    Number(D::kSecondDate[0], 1975), Number(D::kSecondDate[1], 11);
    Command(D::kRun);
    EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"佐藤　花子", u"山田　太郎"}));

    // The end before the start is refused.
    dialogtest::g_boxes.clear();
    Number(D::kFirstDate[1], 12);
    Command(D::kRun);
    EXPECT_EQ(dialogtest::g_boxes.size(), 1u);
    EXPECT_EQ(Shown().size(), 2u);

    // 月日 2/29 on the day: the leap-day birthday; 以前 and 以降 go with the year.
    Choose(D::kDateLevel, L"月日");
    Radio(D::kOnDate, D::kAfter, D::kOnDate);
    Command(D::kOnDate);
    EXPECT_FALSE(::IsWindowVisible(Item(D::kBefore)));
    EXPECT_FALSE(::IsWindowVisible(Item(D::kSecondDate[0])));
    Number(D::kFirstDate[1], 2);
    Number(D::kFirstDate[2], 29);
    // The year field was last set to 1975, a common year. A check that still used it would lower
    // the day to 28.
    Command(D::kFirstDate[1], EN_CHANGE);
    EXPECT_EQ(Number(D::kFirstDate[2]), 29) << "no year: February has 29 days";
    Command(D::kRun);
    EXPECT_EQ(Shown(), std::vector<std::u16string>{u"髙橋　誠"});

    // 年月日 in a common year lowers the 29th.
    Choose(D::kDateLevel, L"年月日");
    // Relies on the 29 February left in the fields by the step before; 2023 is no leap year.
    Number(D::kFirstDate[0], 2023);
    Command(D::kFirstDate[0], EN_CHANGE);
    EXPECT_EQ(Number(D::kFirstDate[2]), 28);
}

TEST_F(FilterByConditionDlgTest, SettingsAndHistoryComeBackAndAGoneItemFallsToTheFirst)
{
    using D = CFilterByConditionDlg;
    for (const wchar_t* text : {L"東京都", L"大阪府", L"東京都"})
        RunText(L"住所1", text, L"含む", D::kNew);
    // The third run repeats the first text, so the history should hold 東京都, then 大阪府, and nothing
    // after them.
    dialog_->DestroyWindow();
    {
        // Constructing the profile reads the stored settings; Value(1) is the item id of the
        // target.
        CFilterConditionProfile stored;
        EXPECT_EQ(stored.Value(1), kLine1);
        EXPECT_EQ(stored.history[0], L"東京都");
        EXPECT_EQ(stored.history[1], L"大阪府");
        EXPECT_EQ(stored.history[2], L"") << "no duplicates";
    }
    Open();
    wchar_t item[32] = {};
    ::GetWindowTextW(Item(D::kTarget), item, 32);
    EXPECT_STREQ(item, L"住所1");
    EXPECT_EQ(::SendMessageW(Item(D::kText), CB_GETCOUNT, 0, 0), 2);

    // An item stored once and gone from the book since.
    dialog_->DestroyWindow();
    {
        CFilterConditionProfile stored;
        stored.Value(1) = 250;
        stored.Save();
    }
    Open();
    // Position 0 is the first entry; with nothing selected the answer would be -1.
    EXPECT_EQ(::SendMessageW(Item(D::kTarget), CB_GETCURSEL, 0, 0), 0);
}

TEST(FilterConditionPieces, TextsOfOnlySpacesAreNoCondition)
{
    // Half-width and full-width spaces count as blank, a tab does not, and a leading space does no
    // harm when text follows.
    const struct {
        const char16_t* text;
        bool valid;
    } cases[] = {
        {u"", false}, {u" ", false}, {u"　", false}, {u"　 　", false}, {u"三軒茶屋", true},
        {u"　港区", true}, {u"\t", true}, {u"ｹﾝ", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasFilterText(c.text), c.valid) << static_cast<int>(std::u16string(c.text).size());
}

TEST(FilterConditionPieces, RangesCompareOnlyTheLevelsFields)
{
    // Days are year, month, day. Fields outside the level are ignored: at 年月, 2020/11/30 to
    // 2020/11/1 compares 2020/11 with itself and passes, since equal ends are in order.
    const struct {
        int level;  // list position
        FilterDay from, to;
        bool ok;
    } cases[] = {
        {4, {2020, 12, 1}, {2020, 11, 30}, false},  // 年月
        {4, {2020, 11, 30}, {2020, 11, 1}, true},   // the day is not the level's
        {5, {2021, 12, 31}, {2021, 1, 1}, true},    // 年
        {5, {2021, 1, 1}, {2020, 12, 31}, false},
        {1, {2024, 4, 1}, {1990, 5, 1}, true},      // 月: the year does not count
        {2, {0, 12, 24}, {0, 12, 23}, false},       // 月日
        {3, {1975, 11, 3}, {1975, 11, 3}, true},    // 年月日, equal
        {3, {1975, 11, 30}, {1976, 1, 1}, true},
        {6, {2020, 1, 15}, {2020, 1, 14}, false},   // 日
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateRangeInOrder(DateLevelBits(c.level), c.from, c.to), c.ok) << c.level << " " << c.from.month;
    // The bits are 4 for the year, 2 for the month and 1 for the day, so 年月日 is 4 + 2 + 1 = 7.
    EXPECT_EQ(DateLevelBits(5), 4);
    EXPECT_EQ(DateLevelBits(3), 7);
    EXPECT_EQ(DateLevelBits(1), 2);
}

TEST(FilterConditionPieces, SendRecvMatchesWithAndWithoutMourning)
{
    EXPECT_EQ(SendRecvMatchEntries(2, false),
              (std::vector<std::u16string>{u"受", u"受以外", u"記録なし", u"記録なし以外"}));
    EXPECT_EQ(SendRecvMatchEntries(1, true).size(), 6u);
    EXPECT_EQ(SendRecvMatchCode(3, false), 5) << "記録なし without 喪";
    EXPECT_EQ(SendRecvMatchCode(3, true), 3);
    // Positions count from 1. With mourning, two more entries stand at 3 and 4; losing them moves
    // 5 and 6 up to 3 and 4, while a choice of 3 or 4 itself falls back to 1. Gaining them moves 3
    // and 4 down to 5 and 6, and 1 and 2 stay.
    const struct {
        int position;
        bool had, has;
        int now;
    } moves[] = {{2, true, false, 2}, {3, true, false, 1}, {4, true, false, 1}, {5, true, false, 3},
                 {6, true, false, 4}, {3, false, true, 5}, {4, false, true, 6}, {1, false, true, 1}};
    for (const auto& m : moves)
        EXPECT_EQ(RemapSendRecvPosition(m.position, m.had, m.has), m.now) << m.position << m.had;
}

TEST(FilterConditionPieces, FuzzyOptionsAndHistory)
{
    const CSprData options = BuildFuzzyOptions(true, false, true);
    EXPECT_EQ(qn::spr::Count(&options.Deref()), 22);
    // The count above rules out extra keys, and this loop checks each value: 12 and 14 are off
    // under these flags, the rest on.
    for (int key = 1; key <= 22; ++key)
        EXPECT_EQ(IntOf(options, key), key == 12 || key == 14 ? 0 : 1) << key;

    std::vector<std::u16string> history;
    // Twelve texts go into a list of ten, newest first, so Ａ and Ｂ drop out and Ｌ to Ｃ remain.
    // Pushing Ｅ again moves it to the front without a second copy, which leaves Ｃ last, and the
    // empty text is not taken.
    for (int i = 0; i < 12; ++i)
        PushFilterHistory(history, u"区" + std::u16string(1, static_cast<char16_t>(u'Ａ' + i)));
    PushFilterHistory(history, u"区Ｅ");
    PushFilterHistory(history, u"");
    ASSERT_EQ(history.size(), 10u);
    EXPECT_EQ(history[0], u"区Ｅ");
    EXPECT_EQ(history[1], u"区Ｌ");
    EXPECT_EQ(history[9], u"区Ｃ") << "the oldest fell off";
}

}  // namespace
