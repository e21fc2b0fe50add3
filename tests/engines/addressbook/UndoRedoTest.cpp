// Redo of the address book's undo step: what undo undid comes back with
// redo, the two alternate for as long as nothing else changes, the cursor
// may move in between, and a new change ends the redo.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "addressbook/core/Book.h"
#include "addressbook/core/BookView.h"

using namespace qn::adl;

// Named: the view tests are built as one unit.
namespace undoredo {

constexpr int kFrontPrinted = 10;
constexpr int kRelation = 17;
constexpr int kHomeAddress1 = 34;
constexpr int kUserMemo1 = 112;

Date Today() { return {2026, 12, 14}; }

class UndoRedoTest : public testing::Test {
public:
    Book book{Today};
    BookView view{book};
    std::vector<int32_t> rids;

    void SetUp() override
    {
        book.editGroups({{0, u"家族", {}, {}}, {0, u"年賀状仲間", {}, {}}});
        const char16_t* const people[][3] = {{u"青木　花子", u"友人", u"東京都港区芝公園4-2-8"},
                                             {u"長谷川　美咲", u"親戚", u"大阪府大阪市北区梅田1-1"},
                                             {u"𠮷田　翔", u"会社", u"三重県津市広明町13"},
                                             {u"髙橋　一郎", u"友人", u"北海道札幌市中央区北1条西2"}};
        for (const auto& person : people) {
            const int32_t rid = book.writeItem(0, kItemName, Value::OfText(person[0]));
            ASSERT_GT(rid, 0);
            ASSERT_EQ(book.writeItem(rid, kRelation, Value::OfText(person[1])), rid);
            ASSERT_EQ(book.writeItem(rid, kHomeAddress1, Value::OfText(person[2])), rid);
            rids.push_back(rid);
        }
        ASSERT_EQ(book.addMembership(rids[1], 1), rids[1]);
        ASSERT_EQ(book.jumpRecord(rids[0]), 1);
    }

    std::u16string Text(int32_t rid, int item)
    {
        Value v;
        book.readItem(rid, item, v);
        return v.text;
    }
    // Everything a step may touch, a line per displayed record.
    std::u16string Snapshot()
    {
        std::u16string all;
        std::u16string memo;
        book.userItemName(kUserMemo1, memo);
        all += memo + u"\n";
        for (int32_t rid : book.view().list.rids(book.records())) {
            all += Text(rid, kItemName) + u"|" + Text(rid, kRelation) + u"|" + Text(rid, kFrontPrinted) + u"|";
            std::vector<int> groups;
            book.recordGroups(rid, groups);
            for (int g : groups) all += static_cast<char16_t>(u'0' + g);
            MimaiData cell{};
            book.mimaiData(rid, 1, 2027, cell);
            all += u"|" + std::u16string(1, static_cast<char16_t>(u'0' + cell.send)) + u"\n";
        }
        return all;
    }
    template <typename F>
    void Step(F&& f)
    {
        ASSERT_EQ(book.startUndo(), 0);
        f();
        ASSERT_EQ(book.endUndo(), 0);
    }
};

struct StepCase {
    const char* label;
    std::function<void(UndoRedoTest&)> change;
};

TEST_F(UndoRedoTest, UndoAndRedoAlternateAndRedoSurvivesAMoveToAnotherRow)
{
    const StepCase cases[] = {
        {"a mark changed in the list",
         [](UndoRedoTest& t) { ASSERT_GT(t.book.writeItem(t.rids[1], kFrontPrinted, Value::OfText(u"済")), 0); }},
        {"a name typed over",
         [](UndoRedoTest& t) { ASSERT_GT(t.book.writeItem(t.rids[2], kItemName, Value::OfText(u"吉田　翔太")), 0); }},
        {"a new person typed on the blank record",
         [](UndoRedoTest& t) { ASSERT_GT(t.book.writeItem(0, kItemName, Value::OfText(u"小川　美咲")), 0); }},
        {"a record deleted", [](UndoRedoTest& t) { ASSERT_EQ(t.book.deleteRecord(t.rids[0]), 0); }},
        {"a group ticked", [](UndoRedoTest& t) { ASSERT_EQ(t.book.addMembership(t.rids[3], 2), t.rids[3]); }},
        {"a send mark", [](UndoRedoTest& t) {
             ASSERT_EQ(t.book.setMimaiData(t.rids[2], 1, {2027, kMimaiDone, kMimaiKeep}), t.rids[2]);
         }},
        {"a user item renamed", [](UndoRedoTest& t) { ASSERT_EQ(t.book.setUserItemName(kUserMemo1, u"趣味"), 0); }},
        {"a filter and an edit in one step",
         [](UndoRedoTest& t) {
             ASSERT_GT(t.book.writeItem(t.rids[3], kRelation, Value::OfText(u"恩師")), 0);
             t.view.filterText(1, {kRelation, u"友人", 3, 0});
         }},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::u16string before = Snapshot();
        const int32_t at = book.currentRid();
        Step([&] { c.change(*this); });
        const std::u16string after = Snapshot();
        ASSERT_NE(after, before) << "the change must show";
        EXPECT_FALSE(book.canRedo());
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(book.undo(), 0);
            EXPECT_EQ(Snapshot(), before);
            EXPECT_EQ(book.currentRid(), at) << "the cursor where the step was made";
            EXPECT_EQ(book.undo(), -1) << "one step only";
            // The cursor moves to another row before the redo.
            book.jumpRecord(book.ridAt(book.recordCount(-3)));
            ASSERT_TRUE(book.canRedo());
            ASSERT_EQ(book.redo(), 0);
            EXPECT_EQ(Snapshot(), after);
            EXPECT_EQ(book.redo(), -1) << "done again once";
        }
        // The next case starts from the book as it was.
        ASSERT_EQ(book.undo(), 0);
        ASSERT_EQ(Snapshot(), before);
        view.clearFilters(false, false, false);
    }
}

TEST_F(UndoRedoTest, ANewChangeEndsTheRedoAndAStepThatOnlyKeptTheCursorDoesNot)
{
    Step([&] { ASSERT_GT(book.writeItem(rids[0], kRelation, Value::OfText(u"恩師")), 0); });
    ASSERT_EQ(book.undo(), 0);
    ASSERT_TRUE(book.canRedo());

    // A dialog that kept the cursor and changed nothing.
    Step([&] { ASSERT_EQ(book.saveUndo(), 0); });
    EXPECT_TRUE(book.canRedo());
    // Writes outside any bracket are not steps.
    ASSERT_GT(book.writeItem(rids[3], kRelation, Value::OfText(u"同僚")), 0);
    EXPECT_TRUE(book.canRedo());
    ASSERT_EQ(book.redo(), 0);
    EXPECT_EQ(Text(rids[0], kRelation), u"恩師");
    EXPECT_EQ(Text(rids[3], kRelation), u"同僚");

    ASSERT_EQ(book.undo(), 0);
    Step([&] { ASSERT_GT(book.writeItem(rids[1], kRelation, Value::OfText(u"恩師")), 0); });
    EXPECT_FALSE(book.canRedo()) << "a new change";
    EXPECT_EQ(book.redo(), -1);
    EXPECT_EQ(Text(rids[0], kRelation), u"友人");

    ASSERT_EQ(book.undo(), 0);
    ASSERT_EQ(book.cancelUndo(), 0);
    EXPECT_FALSE(book.canRedo()) << "dropped with the undo data";
    EXPECT_EQ(Text(rids[1], kRelation), u"親戚");
}

}  // namespace undoredo
