// The drop-down list engine on its own: order, search, deletion and the
// widest row, with the kind of texts an address book holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/list/DropListEngine.h"

namespace {

std::vector<std::wstring> Rows(const CQxDropListEngine& engine) {
    std::vector<std::wstring> rows;
    for (int i = 0; i < engine.Count(); ++i)
        rows.push_back(engine.Text(i));
    return rows;
}

using Texts = std::vector<std::wstring>;

TEST(DropListEngineTest, SortOrdersKeepTheInsertionOrderToGoBackTo) {
    struct Case {
        const char* name;
        Texts added;
        Texts ascending, descending;
    } cases[] = {
        {"latin", {L"b", L"a", L"c"}, {L"a", L"b", L"c"}, {L"c", L"b", L"a"}},
        // Code-unit order: 京 (U+4EAC) < 大 (U+5927) < 東 (U+6771).
        {"prefectures", {L"東京都", L"大阪府", L"京都府"}, {L"京都府", L"大阪府", L"東京都"},
         {L"東京都", L"大阪府", L"京都府"}},
        // Voiced kana stay apart from their plain forms.
        {"kana", {L"ばば", L"はは", L"ぱぱ"}, {L"はは", L"ばば", L"ぱぱ"}, {L"ぱぱ", L"ばば", L"はは"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQxDropListEngine engine;
        for (const std::wstring& text : c.added)
            engine.Add(text);
        engine.SetSortOrder(CQxDropListEngine::kAscending);
        EXPECT_EQ(Rows(engine), c.ascending);
        engine.SetSortOrder(CQxDropListEngine::kDescending);
        EXPECT_EQ(Rows(engine), c.descending);
        engine.SetSortOrder(CQxDropListEngine::kUnsorted);
        EXPECT_EQ(Rows(engine), c.added);
        engine.SetSortOrder(7);  // ignored
        EXPECT_EQ(engine.GetSortOrder(), CQxDropListEngine::kUnsorted);
    }
}

TEST(DropListEngineTest, RowsAddedToASortedListTakeTheirPlace) {
    CQxDropListEngine engine;
    engine.SetSortOrder(CQxDropListEngine::kAscending);
    EXPECT_EQ(engine.Add(L"三重県"), 0);
    EXPECT_EQ(engine.Add(L"三重"), 0);  // a prefix sorts first
    EXPECT_EQ(engine.Add(L"愛知県"), 2);
    EXPECT_EQ(engine.Insert(0, L"岐阜県"), 2);  // sorted: the position asked for does not count
    EXPECT_EQ(Rows(engine), (Texts{L"三重", L"三重県", L"岐阜県", L"愛知県"}));
    engine.SetSortOrder(CQxDropListEngine::kUnsorted);
    EXPECT_EQ(Rows(engine), (Texts{L"三重県", L"三重", L"愛知県", L"岐阜県"}));
    EXPECT_EQ(engine.Insert(1, L"静岡県"), 1);
    EXPECT_EQ(engine.Insert(9, L"x"), -1);
    EXPECT_EQ(Rows(engine), (Texts{L"三重県", L"静岡県", L"三重", L"愛知県", L"岐阜県"}));
}

TEST(DropListEngineTest, FindStartsAtItsRowAndWraps) {
    CQxDropListEngine engine;
    for (const wchar_t* text : {L"abc", L"xyz", L"abd", L"東京都千代田区", L"東京都", L"がっこう", L"ＡＢＣ商事"})
        engine.Add(text);
    struct Case {
        int start;
        const wchar_t* text;
        bool exact, caseSensitive;
        int expected;
    } cases[] = {
        {1, L"ab", false, false, 2},  {0, L"ab", false, false, 0},  {3, L"ab", false, false, 0},
        {0, L"ab", true, false, -1},  {0, L"ABD", false, false, 2}, {0, L"ABD", false, true, -1},
        {4, L"東京都", false, false, 4}, {5, L"東京都", false, false, 3}, {0, L"東京都", true, false, 4},
        {0, L"かっこう", false, false, -1},  // voicing is never folded away
        {0, L"がっ", false, false, 5},       {0, L"ａｂｃ", false, false, 6},
        {0, L"", false, false, -1},          // empty: only an empty row would match
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " exact " << c.exact << " case " << c.caseSensitive);
        EXPECT_EQ(engine.Find(c.start, c.text, c.exact, c.caseSensitive), c.expected);
    }
    engine.Add(L"");
    EXPECT_EQ(engine.Find(0, L"", false, false), 7);
    EXPECT_EQ(CQxDropListEngine().Find(0, L"a", false, false), -1);
}

TEST(DropListEngineTest, DeletingMovesTheCurrentAndSelectedRows) {
    CQxDropListEngine engine;
    for (const wchar_t* text : {L"様", L"殿", L"御中"})
        engine.Add(text);
    EXPECT_EQ(engine.CurrentIndex(), -1);  // a new row is never current by itself
    engine.SetCurrentIndex(2);
    engine.SetSelected(1);
    engine.Delete(2);  // the current last row: the one before takes over
    EXPECT_EQ(engine.CurrentIndex(), 1);
    EXPECT_EQ(engine.Selected(), 1);
    engine.Delete(0);
    EXPECT_EQ(engine.CurrentIndex(), 0);
    EXPECT_EQ(engine.Selected(), 0);  // the same row, one place up
    engine.Delete(5);                 // outside: nothing
    EXPECT_EQ(engine.Count(), 1);
    engine.Delete(0);
    EXPECT_EQ(engine.Count(), 0);
    EXPECT_EQ(engine.CurrentIndex(), -1);
    EXPECT_EQ(engine.Selected(), -1);
}

TEST(DropListEngineTest, TheWidestRowFollowsAdditionsAndDeletions) {
    CQxDropListEngine engine;
    engine.Add(L"a");
    engine.Add(L"株式会社髙島屋");
    const int wide = engine.TextSize(L"株式会社髙島屋").cx + 2;
    ASSERT_GT(wide, engine.TextSize(L"a").cx + 2);
    EXPECT_EQ(engine.Widest(), wide);
    engine.Delete(1);
    EXPECT_EQ(engine.Widest(), engine.TextSize(L"a").cx + 2);
    engine.RecomputeWidest(40);
    EXPECT_EQ(engine.Widest(), 40);
    engine.DeleteAll();
    EXPECT_EQ(engine.Widest(), 0);
}

}  // namespace
