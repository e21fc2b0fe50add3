// The card's greeting frame on a real card document: inserted as one undo
// step showing the record's greeting of a kind and year, turned, made to
// follow another kind and year without counting as a change of the card,
// and deleted.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "LayoutFixtures.h"
#include "card/AreaSelection.h"
#include "card/GreetingFrame.h"
#include "card/InsertedItemText.h"

namespace greetingframetest {

// Greetings by kind and year; every item is text, the greetings are kind 6.
class GreetingTable final : public IItemTextSource {
public:
    std::map<std::pair<int, int>, std::u16string> greetings;
    bool ItemKind(int item, int& kind, int& subKind) override
    {
        kind = item > kGreetingItemBase && item <= kGreetingItemBase + 10 ? 6 : 1;
        subKind = 0;
        return true;
    }
    bool ReadItem(int, std::u16string& out) override
    {
        out.clear();
        return true;
    }
    bool PersonalMessage(int kind, int year, std::u16string& out) override
    {
        const auto it = greetings.find({kind, year});
        out = it == greetings.end() ? u"" : it->second;
        return true;
    }
    bool FieldText(int, int, std::u16string_view, std::u16string&) override { return false; }
    void Today(int& year, int& month, int& day) override
    {
        year = 2026;
        month = 12;
        day = 16;
    }
};

std::u16string FrameText(PCXDOC doc)
{
    const int index = FindGreetingFrame(doc);
    const PcxAreaRecord* record = index >= 0 ? PCX_GetAreaData(doc, index) : nullptr;
    return record ? pcxtest::Text(record->frameText) : u"<no frame>";
}

class GreetingFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        pcxtest::UseFixtureDictionary(dir_);
        doc_ = PCX_Open();
        ASSERT_NE(doc_, nullptr);
        // Another text frame stands on the card before.
        pcxtest::AddArea(doc_, 6, {1000, 1000, 5000, 3000});
        PCX_SetEditFlag(doc_, 0);
        PCX_UndoClear(doc_);
        source_.greetings[{1, 2027}] = u"謹賀新年　旧年中は大変お世話になりました〜";
        source_.greetings[{2, 2026}] = u"暑中お見舞い申し上げます　𠮷田";
    }
    void TearDown() override { PCX_Close(doc_); }

    pctest::TempDir dir_;
    PCXDOC doc_ = nullptr;
    GreetingTable source_;
};

TEST_F(GreetingFrameTest, InsertedAsOneStepShowingTheGreetingOfTheKindAndYear)
{
    GreetingFrameState state;
    ASSERT_TRUE(ReadGreetingFrame(doc_, state));
    EXPECT_FALSE(state.exists);
    ASSERT_EQ(InsertGreetingFrame(doc_, 1, 2027, 2, source_), 0u);
    const int index = FindGreetingFrame(doc_);
    ASSERT_GE(index, 1);
    EXPECT_EQ(PCX_GetAreaData(doc_, index)->areaType, kGreetingFrameType);
    EXPECT_EQ(FrameText(doc_), u"謹賀新年　旧年中は大変お世話になりました〜");
    ASSERT_TRUE(ReadGreetingFrame(doc_, state));
    EXPECT_TRUE(state.exists);
    EXPECT_EQ(state.kind, 1);
    EXPECT_EQ(state.year, 2027);
    EXPECT_EQ(state.direction, 2);
    // The next new text takes the frame's direction.
    EXPECT_EQ(GetNewTextDirection(doc_), 2);
    EXPECT_NE(PCX_GetEditFlag(doc_), 0);
    ASSERT_TRUE(PCX_Undo(doc_));
    EXPECT_EQ(FindGreetingFrame(doc_), -1);
    EXPECT_EQ(PCX_GetAreaCount(doc_), 1);
}

TEST_F(GreetingFrameTest, FollowingAnotherKindAndYearIsNoChangeOfTheCard)
{
    ASSERT_EQ(InsertGreetingFrame(doc_, 1, 2027, 1, source_), 0u);
    PCX_SetEditFlag(doc_, 0);
    PCX_UndoClear(doc_);
    ASSERT_EQ(RetargetGreetingFrame(doc_, 2, 2026, source_), 0u);
    GreetingFrameState state;
    ASSERT_TRUE(ReadGreetingFrame(doc_, state));
    EXPECT_EQ(state.kind, 2);
    EXPECT_EQ(state.year, 2026);
    EXPECT_EQ(state.direction, 1);
    EXPECT_EQ(FrameText(doc_), u"暑中お見舞い申し上げます　𠮷田");
    EXPECT_EQ(PCX_GetEditFlag(doc_), 0);
    EXPECT_FALSE(PCX_Undo(doc_));
    // A year without a greeting leaves the frame empty, not the last one.
    ASSERT_EQ(RetargetGreetingFrame(doc_, 1, 2019, source_), 0u);
    EXPECT_EQ(FrameText(doc_), u"");
}

TEST_F(GreetingFrameTest, TurnedAndDeletedEachAsOneStep)
{
    ASSERT_EQ(InsertGreetingFrame(doc_, 1, 2027, 1, source_), 0u);
    PCX_UndoClear(doc_);
    ASSERT_EQ(TurnGreetingFrame(doc_, 2), 0u);
    GreetingFrameState state;
    ASSERT_TRUE(ReadGreetingFrame(doc_, state));
    EXPECT_EQ(state.direction, 2);
    EXPECT_EQ(GetNewTextDirection(doc_), 2);
    ASSERT_TRUE(PCX_Undo(doc_));
    ASSERT_TRUE(ReadGreetingFrame(doc_, state));
    EXPECT_EQ(state.direction, 1);

    PCX_UndoClear(doc_);
    ASSERT_EQ(RemoveGreetingFrame(doc_), 0u);
    EXPECT_EQ(FindGreetingFrame(doc_), -1);
    EXPECT_EQ(PCX_GetAreaCount(doc_), 1);
    ASSERT_TRUE(PCX_Undo(doc_));
    EXPECT_GE(FindGreetingFrame(doc_), 0);
    EXPECT_EQ(FrameText(doc_), u"謹賀新年　旧年中は大変お世話になりました〜");
}

TEST_F(GreetingFrameTest, WithoutAFrameOrACardNothingHappens)
{
    EXPECT_EQ(RemoveGreetingFrame(doc_), 0u);
    EXPECT_NE(TurnGreetingFrame(doc_, 2), 0u);
    EXPECT_EQ(RetargetGreetingFrame(doc_, 2, 2026, source_), 0u);
    EXPECT_EQ(PCX_GetAreaCount(doc_), 1);
    GreetingFrameState state;
    EXPECT_FALSE(ReadGreetingFrame(nullptr, state));
    EXPECT_NE(InsertGreetingFrame(nullptr, 1, 2027, 1, source_), 0u);
}

}  // namespace greetingframetest
