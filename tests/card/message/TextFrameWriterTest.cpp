// The text screen's writes on a card: the box into the selected text
// frames, each its own undo step, a frame that cannot take the text keeping
// its own; new text frames.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "card/message/TextFrameWriter.h"

namespace text_frame_writer {

// The fixture card's picture frame (area 3) and its text frame (area 4).
constexpr int kPicture = 3;
constexpr int kFirstText = 4;

std::wstring TextOf(PCXDOC doc, int area) {
    const PcxAreaRecord* record = PCX_GetAreaData(doc, area);
    return record && record->frameText.text
               ? std::wstring(reinterpret_cast<const wchar_t*>(record->frameText.text),
                              static_cast<std::size_t>(record->frameText.length))
               : std::wstring();
}

int DirectionOf(PCXDOC doc, int area) { return PCX_GetAreaData(doc, area)->writingDirection; }

// The fixture card with a second and a third text frame, each laid out with
// its own words; the frames the case selects.
struct Card {
    pcxtest::CardFixture card;
    int second = -1, third = -1;
    std::vector<DWORD> reported;
    TextFrameErrorReport report = [this](DWORD code) { reported.push_back(code); };

    Card() {
        second = AddTextFrameTo(card.doc, L"暑中お見舞い申し上げます", 2, report);
        third = AddTextFrameTo(card.doc, L"三重県四日市市", 2, report);
        PCX_UndoClear(card.doc);
    }
    void Select(std::initializer_list<int> areas) {
        PCX_ReleaseSelect(card.doc);
        for (const int area : areas)
            PCX_SelectArea(card.doc, area, 1);
    }
};

const std::wstring kGreeting = L"謹賀新年\r\n旧年中は大変お世話になりました。\r\n𠮷田 太郎・花子";

TEST(TextFrameWriter, EverySelectedTextFrameTakesTheTextEachAsItsOwnUndoStep) {
    Card c;
    ASSERT_GE(c.third, 0);
    c.Select({kPicture, kFirstText, c.third});
    const std::wstring pictureBefore = TextOf(c.card.doc, kPicture);

    EXPECT_EQ(WriteSelectedTextFrames(c.card.doc, kGreeting, 1, c.report), 2);
    EXPECT_EQ(TextOf(c.card.doc, kFirstText), kGreeting);
    EXPECT_EQ(TextOf(c.card.doc, c.third), kGreeting);
    EXPECT_EQ(DirectionOf(c.card.doc, kFirstText), 1);
    EXPECT_EQ(DirectionOf(c.card.doc, c.third), 1);
    EXPECT_EQ(TextOf(c.card.doc, c.second), L"暑中お見舞い申し上げます") << "not selected";
    EXPECT_EQ(DirectionOf(c.card.doc, c.second), 2);
    EXPECT_EQ(TextOf(c.card.doc, kPicture), pictureBefore) << "a picture frame keeps its file";
    EXPECT_TRUE(c.reported.empty());

    // The last frame written comes back first, one undo step each.
    ASSERT_TRUE(PCX_Undo(c.card.doc));
    EXPECT_EQ(TextOf(c.card.doc, c.third), L"三重県四日市市");
    EXPECT_EQ(DirectionOf(c.card.doc, c.third), 2);
    EXPECT_EQ(TextOf(c.card.doc, kFirstText), kGreeting);
    ASSERT_TRUE(PCX_Undo(c.card.doc));
    EXPECT_EQ(TextOf(c.card.doc, kFirstText), L"謹賀新年");
}

TEST(TextFrameWriter, AFrameThatCannotTakeTheTextKeepsItsOwnAndTheOthersTakeIt) {
    Card c;
    c.Select({kFirstText, c.second, c.third});
    // The second frame's record is one the engine refuses to lay out.
    PCX_GetAreaData(c.card.doc, c.second)->verticalScale = 10;

    EXPECT_EQ(WriteSelectedTextFrames(c.card.doc, kGreeting, 1, c.report), 2);
    EXPECT_EQ(c.reported.size(), 1u);
    EXPECT_EQ(TextOf(c.card.doc, c.second), L"暑中お見舞い申し上げます");
    EXPECT_EQ(DirectionOf(c.card.doc, c.second), 2);
    EXPECT_EQ(TextOf(c.card.doc, kFirstText), kGreeting);
    EXPECT_EQ(TextOf(c.card.doc, c.third), kGreeting);
    EXPECT_EQ(PCX_GetAreaCount(c.card.doc), c.third + 1) << "no frame is removed";

    // The refused frame left no step: two undos take back the two writes.
    ASSERT_TRUE(PCX_Undo(c.card.doc));
    ASSERT_TRUE(PCX_Undo(c.card.doc));
    EXPECT_EQ(TextOf(c.card.doc, kFirstText), L"謹賀新年");
    EXPECT_EQ(TextOf(c.card.doc, c.third), L"三重県四日市市");
}

TEST(TextFrameWriter, NothingSelectedWritesNothing) {
    Card c;
    c.Select({kPicture});
    EXPECT_EQ(WriteSelectedTextFrames(c.card.doc, kGreeting, 1, c.report), 0);
    EXPECT_EQ(TextOf(c.card.doc, kFirstText), L"謹賀新年");
    EXPECT_FALSE(PCX_Undo(c.card.doc)) << "no undo step";
}

// Text typed for some frames is written into them after the selection
// moved on (a click on another frame); a frame deleted meanwhile is passed over.
TEST(TextFrameWriter, TheFramesTypedForTakeTheTextWhateverIsSelectedNow) {
    Card c;
    c.Select({kPicture, kFirstText, c.third});
    const std::vector<int> typedFor = SelectedTextFrameIds(c.card.doc);
    ASSERT_EQ(typedFor.size(), 2u) << "the text frames only";
    EXPECT_NE(typedFor[0], typedFor[1]);
    c.Select({c.second});

    EXPECT_EQ(WriteTextFrames(c.card.doc, typedFor, kGreeting, 1, c.report), 2);
    EXPECT_EQ(TextOf(c.card.doc, kFirstText), kGreeting);
    EXPECT_EQ(TextOf(c.card.doc, c.third), kGreeting);
    EXPECT_EQ(TextOf(c.card.doc, c.second), L"暑中お見舞い申し上げます") << "selected now, not typed for";

    ASSERT_TRUE(PCX_DeleteArea(c.card.doc, kFirstText));
    const std::wstring again = L"本年もよろしくお願い申し上げます";
    EXPECT_EQ(WriteTextFrames(c.card.doc, typedFor, again, 2, c.report), 1);
    EXPECT_EQ(TextOf(c.card.doc, c.third - 1), again);
    EXPECT_EQ(TextOf(c.card.doc, c.second - 1), L"暑中お見舞い申し上げます");
    EXPECT_TRUE(c.reported.empty());
}

TEST(TextFrameWriter, ANewTextFrameIsOneUndoStepAndOneThatCannotBeLaidOutIsNotLeftBehind) {
    Card c;
    const int count = PCX_GetAreaCount(c.card.doc);
    struct Case {
        const char* name;
        std::wstring text;
        int direction;
        bool made;
    } cases[] = {
        {"a greeting written down", kGreeting, 1, true},
        {"the default words across", L"文章を入力してください", 2, true},
        {"more text than a card can keep", std::wstring((1u << 20) + 1, L'賀'), 2, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        c.reported.clear();
        const int index = AddTextFrameTo(c.card.doc, row.text, row.direction, c.report);
        if (!row.made) {
            EXPECT_EQ(index, -1);
            EXPECT_EQ(c.reported.size(), 1u);
            EXPECT_EQ(PCX_GetAreaCount(c.card.doc), count);
            continue;
        }
        ASSERT_EQ(index, count);
        EXPECT_TRUE(c.reported.empty());
        EXPECT_EQ(PCX_GetAreaData(c.card.doc, index)->areaType, 6);
        EXPECT_EQ(TextOf(c.card.doc, index), row.text);
        EXPECT_EQ(DirectionOf(c.card.doc, index), row.direction);
        ASSERT_TRUE(PCX_Undo(c.card.doc));
        EXPECT_EQ(PCX_GetAreaCount(c.card.doc), count) << "one step takes the frame away";
    }
}

}  // namespace text_frame_writer
