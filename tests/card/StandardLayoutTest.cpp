// 標準のレイアウトに戻す on a card whose address-side frames the user moved,
// turned and hid: they come back where a new card puts them, in the
// direction and box count the paper asks for, and one undo takes it back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "card/CardDocument.h"
#include "card/LayoutDataHelpers.h"
#include "card/design/AddressLayoutProfiles.h"
#include "card/design/StandardLayout.h"

namespace {

// Compares the four edges exactly, with no tolerance, so a frame that is one unit off counts as a
// different place.
bool SameRect(const PcxRect& a, const PcxRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Checks StandardFormOf by itself, without a document. The direction depends on both the frame
// type and the paper: on paper direction 3, type 0 gets direction 1 while type 1 gets 2.
TEST(StandardLayout, FramesTakeTheDirectionAndBoxesOfThePaper) {
    struct Case {
        int type, documentDirection, boxCount;
        int direction, boxes;  // 0: the frame keeps its direction
    };
    const Case cases[] = {
        {0, 1, 7, 2, 7}, {0, 2, 5, 2, 5}, {0, 3, 7, 1, 7},  // addressee postal code
        {4, 3, 5, 1, 5}, {4, 1, 7, 2, 7},                   // sender's own postal code
        {1, 1, 7, 1, 7}, {1, 2, 7, 2, 7}, {1, 3, 5, 2, 5},  // address
        {2, 1, 5, 1, 5}, {3, 2, 7, 2, 7}, {3, 3, 7, 2, 7},  // name, sender
        {6, 1, 7, 0, 7}, {9, 2, 5, 0, 5}, {10, 1, 7, 0, 7}, // texts keep theirs
        {1, 1, 0, 1, 7},                                    // an unset count gives 7
    };
    for (const Case& c : cases) {
        // EXPECT instead of ASSERT lets the loop go on after a mismatch, so one run reports every
        // wrong row.
        const StandardFrameForm form = StandardFormOf(c.type, c.documentDirection, c.boxCount);
        EXPECT_EQ(form.direction, c.direction) << "type " << c.type << " paper " << c.documentDirection;
        EXPECT_EQ(form.boxCount, c.boxes) << "type " << c.type << " boxes " << c.boxCount;
    }
}

class StandardLayoutTest : public ::testing::Test {
public:
    void SetUp() override {
        pcxtest::UseFixtureDictionary(dir);
        doc = PCX_Open();
        ASSERT_NE(doc, nullptr);
        // Side 0 is the starting point for each test; the message side test overwrites it with 1
        // before it adds its frame.
        PCX_GetDocumentData(doc)->side = 0;
    }
    void TearDown() override {
        PCX_Close(doc);
        // Stays null in a test that never asks for NewCardPlace.
        if (fresh)
            PCX_Close(fresh);
    }
    // Where a new card of the same paper puts a frame of the type.
    PcxRect NewCardPlace(int type) {
        // The comparison card is opened on the first call and kept for later ones. Side, paper and
        // margins are copied only then, so a change made to doc afterwards does not reach it.
        if (!fresh) {
            fresh = PCX_Open();
            const PcxDocumentData& data = *PCX_GetDocumentData(doc);
            PCX_GetDocumentData(fresh)->side = data.side;
            const PcxPaperSettings paper = PaperOf(data);
            const std::int32_t margins[4] = {data.paperMargins.left, data.paperMargins.top, data.paperMargins.right,
                                             data.paperMargins.bottom};
            // These checks must be EXPECT: a fatal ASSERT can only be used in a function that
            // returns void.
            EXPECT_TRUE(PCX_SetDocumentPaper(fresh, &paper, margins));
        }
        // Each call adds one more area to the same card. The -1 edges are no expected place: the
        // rect is read only after InitAreaDefaults and LayoutArea have both run.
        const int index = pcxtest::AddArea(fresh, type, {-1, -1, -1, -1});
        EXPECT_EQ(InitAreaDefaults(fresh, index), 0u);
        EXPECT_TRUE(CCardDocument::LayoutArea(fresh, index));
        return PCX_GetAreaData(fresh, index)->rect;
    }

    pctest::TempDir dir;
    PCXDOC doc = nullptr;
    PCXDOC fresh = nullptr;
    CCardDocument cards{nullptr, nullptr};
};

TEST_F(StandardLayoutTest, MovedAddressFramesGoBackAndTextFramesStay) {
    PcxDocumentData* data = PCX_GetDocumentData(doc);
    data->documentDirection = 1;
    data->postalBoxCount = 7;
    // The order matters: the areas are added in the same order to an empty card, so area index i
    // below also picks moved[i].
    const PcxRect moved[] = {{500, 600, 4500, 1600}, {2000, 3000, 6000, 12000}, {6500, 2500, 9000, 12500}};
    const int address = pcxtest::AddArea(doc, 1, moved[0]);
    const int name = pcxtest::AddArea(doc, 2, moved[1]);
    const int text = pcxtest::AddArea(doc, 6, moved[2]);
    AssignWideBuffer(PCX_GetAreaData(doc, address)->frameText, L"三重県津市栄町一丁目");
    AssignWideBuffer(PCX_GetAreaData(doc, name)->frameText, L"山田 太郎");
    AssignWideBuffer(PCX_GetAreaData(doc, text)->frameText, L"謹賀新年");
    // Direction 2 and 5 boxes both differ from what this paper asks for, 1 and 7, so a frame that
    // was skipped cannot pass by chance.
    for (int i : {address, name, text}) {
        PCX_GetAreaData(doc, i)->writingDirection = 2;
        PCX_GetAreaData(doc, i)->boxCount = 5;
    }
    PCX_GetAreaData(doc, name)->visibility = 2;
    PCX_GetAreaData(doc, text)->visibility = 1;
    ASSERT_TRUE(CCardDocument::LayoutAllAreas(doc, true));
    // Empties the history after the setup, so that the undo further down can only take back the
    // restore itself.
    PCX_UndoClear(doc);

    ASSERT_EQ(RestoreStandardLayout(cards, doc), 0u);

    for (int i : {address, name}) {
        const PcxAreaRecord& a = *PCX_GetAreaData(doc, i);
        EXPECT_EQ(a.writingDirection, 1) << "type " << a.areaType;
        EXPECT_EQ(a.boxCount, 7) << "type " << a.areaType;
        EXPECT_EQ(a.visibility, 0) << "type " << a.areaType;
        // Guards the next check: the frame must really have left its moved place.
        EXPECT_FALSE(SameRect(a.rect, moved[i])) << "type " << a.areaType;
        EXPECT_TRUE(SameRect(a.rect, NewCardPlace(a.areaType))) << "type " << a.areaType;
    }
    // The text frame keeps its rect, direction and box count, yet its visibility still goes from 1
    // to 0.
    const PcxAreaRecord& t = *PCX_GetAreaData(doc, text);
    EXPECT_TRUE(SameRect(t.rect, moved[2]));
    EXPECT_EQ(t.writingDirection, 2);
    EXPECT_EQ(t.boxCount, 5);
    EXPECT_EQ(t.visibility, 0);

    // A single undo must bring back rect, direction and visibility together, which holds only if
    // the restore is recorded as one step.
    ASSERT_EQ(PCX_Undo(doc), 1);
    EXPECT_TRUE(SameRect(PCX_GetAreaData(doc, name)->rect, moved[1]));
    EXPECT_EQ(PCX_GetAreaData(doc, name)->writingDirection, 2);
    EXPECT_EQ(PCX_GetAreaData(doc, name)->visibility, 2);
}

TEST_F(StandardLayoutTest, TheMessageSideKeepsItsFramesButShowsThemAll) {
    PCX_GetDocumentData(doc)->side = 1;
    const PcxRect moved{2000, 3000, 6000, 12000};
    // Type 3 takes its direction from the paper in the table above; here on side 1 it must keep
    // its own, and only the visibility is reset.
    const int name = pcxtest::AddArea(doc, 3, moved);
    PCX_GetAreaData(doc, name)->writingDirection = 2;
    PCX_GetAreaData(doc, name)->visibility = 2;
    ASSERT_TRUE(CCardDocument::LayoutAllAreas(doc, true));

    ASSERT_EQ(RestoreStandardLayout(cards, doc), 0u);
    EXPECT_TRUE(SameRect(PCX_GetAreaData(doc, name)->rect, moved));
    EXPECT_EQ(PCX_GetAreaData(doc, name)->writingDirection, 2);
    EXPECT_EQ(PCX_GetAreaData(doc, name)->visibility, 0);
}

TEST_F(StandardLayoutTest, ACardWithoutFramesStillGetsItsPaperAndMargins) {
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(PCX_GetMinMargin(doc, &left, &top, &right, &bottom));
    // Starts from the minimum margins and adds a different amount to each edge, so a reset to the
    // minimum or a mix-up of left and bottom would show.
    ASSERT_TRUE(PCX_SetDocumentMargin(doc, left + 300, top + 400, right + 500, bottom + 600));
    const PcxPaperSettings before = PaperOf(*PCX_GetDocumentData(doc));

    ASSERT_EQ(RestoreStandardLayout(cards, doc), 0u);
    const PcxDocumentData* data = PCX_GetDocumentData(doc);
    EXPECT_EQ(data->paperMargins.left, left + 300);
    EXPECT_EQ(data->paperMargins.bottom, bottom + 600);
    EXPECT_EQ(data->paperId, before.paperId);
    // Restoring must not add frames to an empty card.
    EXPECT_EQ(PCX_GetAreaCount(doc), 0);
}

}  // namespace
