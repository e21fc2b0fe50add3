// The card editing services on a small card: two text frames and the
// addressee's name frame. Each operation does what the menu says, and one
// undo takes all of it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "LayoutFixtures.h"
#include "card/AreaSelection.h"
#include "card/PaperUnderlay.h"
#include "card/CardDocument.h"
#include "card/CardZoom.h"
#include "card/FrameEditing.h"
#include "card/LayoutDataHelpers.h"
#include "card/PaperOrientation.h"
#include "card/PictureViewport.h"

namespace {

// What a user sees of a frame: which it is, where, what it says, and whether it shows.
struct FrameLook {
    std::int32_t frameId;
    std::int32_t type;
    PcxRect rect;
    std::wstring text;
    int direction;
    int visibility;
    // The rectangle is compared edge by edge along with the other fields, so two looks are equal
    // only when all nine values agree.
    bool operator==(const FrameLook& o) const {
        return std::tie(frameId, type, rect.left, rect.top, rect.right, rect.bottom, text, direction, visibility) ==
               std::tie(o.frameId, o.type, o.rect.left, o.rect.top, o.rect.right, o.rect.bottom, o.text,
                        o.direction, o.visibility);
    }
};

// GoogleTest finds this by argument lookup and uses it when a comparison of looks fails. The text
// is left out of the message, so two frames that differ only in what they say print alike.
void PrintTo(const FrameLook& f, std::ostream* os) {
    *os << "frame " << f.frameId << " type " << f.type << " (" << f.rect.left << "," << f.rect.top << ","
        << f.rect.right << "," << f.rect.bottom << ") dir " << f.direction << " vis " << f.visibility;
}

// The members are public because the checks in the case table below receive the fixture as a plain
// CardEditingTest&. The class generated for a test derives from it and could not reach protected
// members through such a reference.
class CardEditingTest : public ::testing::Test {
public:
    void SetUp() override {
        pcxtest::UseFixtureDictionary(dir);
        doc = PCX_Open();
        ASSERT_NE(doc, nullptr);
        // The frames are added in this order, so the greeting gets index 0, the note 1 and the
        // name 2. Several tests rely on these places when they look up a frame after a cut, a
        // paste or a move.
        greeting = AddText({1000, 1000, 6000, 3000}, L"謹賀新年");
        note = AddText({2000, 5000, 9000, 8000}, L"三重県津市よりご挨拶申し上げます");
        name = pcxtest::AddArea(doc, 2, {3000, 9000, 7000, 14000});
        ASSERT_TRUE(CCardDocument::LayoutAllAreas(doc, true));
        // Building the card must not count as an edit. Tests that expect PCX_Undo to fail would
        // otherwise take back a step of this set-up.
        PCX_UndoClear(doc);
    }
    void TearDown() override { PCX_Close(doc); }

    // Adds a type 6 frame and writes its text straight into the record, without laying it out.
    // SetUp lays out all frames together once they exist. Returns the index of the new frame.
    int AddText(const PcxRect& rect, const std::wstring& text) {
        const int index = pcxtest::AddArea(doc, 6, rect);
        PcxAreaRecord* record = PCX_GetAreaData(doc, index);
        AssignWideBuffer(record->frameText, text);
        record->writingDirection = 2;
        return index;
    }
    // Lists the frames by index, so their stacking order is part of the result: two frames that
    // merely change places give a different list even if each is itself unchanged.
    std::vector<FrameLook> Look() const {
        std::vector<FrameLook> frames;
        for (int i = 0; i < PCX_GetAreaCount(doc); ++i) {
            const PcxAreaRecord* a = PCX_GetAreaData(doc, i);
            frames.push_back({a->frameId, a->areaType, a->rect, WideBufferText(a->frameText), a->writingDirection,
                              a->visibility});
        }
        return frames;
    }
    // Drops the earlier selection first, then selects in the order given. The order matters,
    // because the frame selected last is the reference when sizes are matched.
    void Select(std::initializer_list<int> indexes) {
        PCX_ReleaseSelect(doc);
        for (int i : indexes)
            PCX_SelectArea(doc, i, 1);
    }
    // Reads the record anew at each call. An index names a place and not a frame: after a cut, a
    // deletion or a move the same index can give another frame.
    const PcxAreaRecord& Area(int index) const { return *PCX_GetAreaData(doc, index); }
    // The paper less its margins, as edges and not as a size. Paper of 10000 by 14800 with margins
    // of 500 all round gives 500, 500, 9500, 14300.
    PcxRect PaperLessMargins() const {
        const PcxDocumentData* data = PCX_GetDocumentData(doc);
        const SIZE paper = GetDocPaperSize(*data);
        return {data->paperMargins.left, data->paperMargins.top, paper.cx - data->paperMargins.right,
                paper.cy - data->paperMargins.bottom};
    }

    pctest::TempDir dir;
    PCXDOC doc = nullptr;
    // Valid as set only while no operation has removed or reordered frames; an undo makes them
    // right again.
    int greeting = -1, note = -1, name = -1;
};

TEST_F(CardEditingTest, EachFrameOperationIsOneUndoStep) {
    // Both members are plain function pointers, so the lambdas in the table can capture nothing.
    // The operation gets the document and the check gets the fixture.
    struct Case {
        const char* what;
        std::uint32_t (*run)(PCXDOC);
        void (*check)(CardEditingTest&);
    };
    const Case cases[] = {
        {"align left to the paper", [](PCXDOC d) { return AlignSelectedFrames(d, 5, kBasisPaper); },
         [](CardEditingTest& t) {
             // The greeting moves from 1000 to 0 and the note from 2000 to 0, each on its own. The
             // note was 7000 wide, so its right edge goes from 9000 to 7000.
             EXPECT_EQ(t.Area(t.greeting).rect.left, 0);
             EXPECT_EQ(t.Area(t.note).rect.left, 0);
             // The size stays.
             EXPECT_EQ(t.Area(t.note).rect.right, 7000);
         }},
        {"align bottom to the printable area", [](PCXDOC d) { return AlignSelectedFrames(d, 4, kBasisPrintable); },
         [](CardEditingTest& t) {
             // The bottom edge is taken from the paper less its margins. The greeting ran from
             // 1000 to 3000, so a height of 2000 shows that it was moved and not stretched.
             EXPECT_EQ(t.Area(t.greeting).rect.bottom, t.PaperLessMargins().bottom);
             EXPECT_EQ(t.Area(t.greeting).rect.bottom - t.Area(t.greeting).rect.top, 2000);
         }},
        {"centre across the paper", [](PCXDOC d) { return AlignSelectedFrames(d, 2, kBasisPaper); },
         [](CardEditingTest& t) {
             const SIZE paper = GetDocPaperSize(*PCX_GetDocumentData(t.doc));
             const PcxRect r = t.Area(t.note).rect;
             // Both middles are halved in whole numbers, so they may differ by one.
             EXPECT_NEAR((r.left + r.right) / 2, paper.cx / 2, 1);
         }},
        {"width of the printable area", [](PCXDOC d) { return MatchSelectedFrameSizes(d, 2, kBasisPrintable); },
         [](CardEditingTest& t) {
             // Matching to the printable area moves both side edges, not just the right one, and
             // leaves the top where it was.
             EXPECT_EQ(t.Area(t.greeting).rect.left, t.PaperLessMargins().left);
             EXPECT_EQ(t.Area(t.greeting).rect.right, t.PaperLessMargins().right);
             EXPECT_EQ(t.Area(t.greeting).rect.top, 1000);
         }},
        {"to the very top", [](PCXDOC d) { return ChangeFrameZOrder(d, 0); },
         [](CardEditingTest& t) {
             // Both move above the name frame, keeping their own order.
             EXPECT_EQ(t.Area(0).areaType, 2);
             EXPECT_EQ(WideBufferText(t.Area(1).frameText), L"謹賀新年");
         }},
        {"delete", &DeleteSelectedFrames,
         [](CardEditingTest& t) {
             ASSERT_EQ(PCX_GetAreaCount(t.doc), 1);
             EXPECT_EQ(t.Area(0).areaType, 2);
         }},
        {"cut", &CutSelectedFrames, [](CardEditingTest& t) { EXPECT_EQ(PCX_GetAreaCount(t.doc), 1); }},
    };
    // The cases share one card. Each starts from the same state only because the undo at the end
    // of the one before restored it, so a failed undo ends the test at once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<FrameLook> before = Look();
        Select({greeting, note});
        EXPECT_EQ(c.run(doc), 0u);
        c.check(*this);
        // Guards against an operation that reports success and does nothing, for which the
        // comparison after the undo would prove nothing.
        EXPECT_NE(Look(), before);
        ASSERT_TRUE(PCX_Undo(doc));
        EXPECT_EQ(Look(), before);
        // Nothing more was recorded than that one step.
        EXPECT_FALSE(PCX_Undo(doc));
    }
}

TEST_F(CardEditingTest, CutFramesComeBackWithPasteAndCopyLeavesTheCard) {
    Select({note});
    ASSERT_EQ(CopySelectedFrames(doc), 0u);
    EXPECT_EQ(PCX_GetAreaCount(doc), 3);
    EXPECT_FALSE(PCX_Undo(doc)) << "a copy is no undo step";
    ASSERT_EQ(CutSelectedFrames(doc), 0u);
    // With the note gone the greeting is 0 and the name 1. Pasting appends, so the note returns as
    // index 2 and not in its old place 1.
    ASSERT_EQ(PCX_GetAreaCount(doc), 2);
    ASSERT_EQ(PasteFrames(doc), 0u);
    ASSERT_EQ(PCX_GetAreaCount(doc), 3);
    EXPECT_EQ(WideBufferText(Area(2).frameText), L"三重県津市よりご挨拶申し上げます");
    // The pasted frame is the selection.
    EXPECT_TRUE(PCX_IsSelected(doc, 2));
    EXPECT_FALSE(PCX_IsSelected(doc, greeting));
}

TEST_F(CardEditingTest, AddresseeFramesAreHiddenNotDeletedNorCut) {
    // Cutting only the name frame touches nothing.
    Select({name});
    // The name frame is of type 2, and only types 5 to 9 may be cut or copied. With no other frame
    // selected nothing is left to do, which is reported by a code of its own for each command.
    EXPECT_EQ(CutSelectedFrames(doc), kNothingToCut);
    EXPECT_EQ(CopySelectedFrames(doc), kNothingToCopy);
    EXPECT_EQ(PCX_GetAreaCount(doc), 3);
    EXPECT_FALSE(PCX_Undo(doc));

    // Deleting it with a text frame deletes the text frame and hides the name.
    ASSERT_TRUE(IsAreaKeyVisible(doc, 2));
    const std::vector<FrameLook> before = Look();
    Select({greeting, name});
    ASSERT_EQ(DeleteSelectedFrames(doc), 0u);
    // The two selected frames fare differently: the greeting is removed, so the note moves down to
    // index 0, while the name stays in the list at index 1.
    ASSERT_EQ(PCX_GetAreaCount(doc), 2);
    EXPECT_EQ(WideBufferText(Area(0).frameText), L"三重県津市よりご挨拶申し上げます");
    EXPECT_EQ(Area(1).areaType, 2);
    EXPECT_FALSE(IsAreaKeyVisible(doc, 2));
    // Shown again from the insert menu.
    ASSERT_EQ(ToggleAreaOfType(doc, 2), 0u);
    EXPECT_TRUE(IsAreaKeyVisible(doc, 2));
    EXPECT_EQ(Area(1).visibility, 0) << "shown as the type's default stores no override";
    // Two steps were recorded: the deletion, which removed one frame and hid the other together,
    // and the showing of the name frame.
    ASSERT_TRUE(PCX_Undo(doc));
    ASSERT_TRUE(PCX_Undo(doc));
    EXPECT_EQ(Look(), before);
}

TEST_F(CardEditingTest, NothingSelectedIsReportedAndChangesNothing) {
    PCX_ReleaseSelect(doc);
    const std::vector<FrameLook> before = Look();
    EXPECT_EQ(AlignSelectedFrames(doc, 3, kBasisPaper), kNoFrameToArrange);
    EXPECT_EQ(MatchSelectedFrameSizes(doc, 0, kBasisPaper), kNoFrameToArrange);
    EXPECT_EQ(ChangeFrameZOrder(doc, 2), kNoSelectedFrame);
    // Starts at 0, a valid index, so that the -1 below proves that the call writes its result even
    // when it fails.
    int index = 0;
    EXPECT_EQ(FindSelectedArea(doc, index), kNoSelectedFrame);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(Look(), before);
    EXPECT_FALSE(PCX_Undo(doc));
}

TEST_F(CardEditingTest, OneStepUpMovesTheSelectedFrameByIndexAndTwoTogether) {
    Select({greeting});
    // Command 2 moves the frame one place up and command 3 one place down. The selection goes
    // along with the frame, so the second call needs no new selection to bring the greeting back
    // to index 0.
    ASSERT_EQ(ChangeFrameZOrder(doc, 2), 0u);
    EXPECT_EQ(WideBufferText(Area(1).frameText), L"謹賀新年");
    EXPECT_EQ(ChangeFrameZOrder(doc, 3), 0u);
    EXPECT_EQ(WideBufferText(Area(0).frameText), L"謹賀新年");
}

TEST_F(CardEditingTest, SizesMatchTheLastSelectedFrame) {
    // The frame carrying the selection frame id is the reference.
    Select({greeting, note});
    PcxAreaRecord* selected = nullptr;
    int index = -1;
    ASSERT_EQ(GetSelectedAreaData(doc, selected, index), 0u);
    // A copy, taken before the sizes change, so the result is compared with the reference as it
    // was and not with itself.
    const PcxRect reference = selected->rect;
    const int other = index == greeting ? note : greeting;
    ASSERT_EQ(MatchSelectedFrameSizes(doc, 0, kBasisLastFrame), 0u);
    EXPECT_EQ(Area(other).rect.right - Area(other).rect.left, reference.right - reference.left);
    EXPECT_EQ(Area(other).rect.bottom - Area(other).rect.top, reference.bottom - reference.top);
    // 7 is no way of matching sizes and is refused, although a proper selection exists.
    EXPECT_EQ(MatchSelectedFrameSizes(doc, 7, kBasisLastFrame), kNotAllowed);
}

TEST_F(CardEditingTest, ObjectFramesKeepTheirProportionsWhenMatched) {
    // 200 by 100, matched to the height of the greeting (2000): 4000 wide.
    const int object = pcxtest::AddArea(doc, 7, {0, 0, 200, 100});
    // A frame 0 high counts as 1 high.
    const int flat = pcxtest::AddArea(doc, 7, {0, 0, 300, 0});
    ASSERT_TRUE(CCardDocument::LayoutAllAreas(doc, true));
    PCX_UndoClear(doc);
    Select({object, flat, greeting});
    PcxAreaRecord* reference = nullptr;
    int index = -1;
    ASSERT_EQ(GetSelectedAreaData(doc, reference, index), 0u);
    ASSERT_EQ(index, greeting) << "the last selected frame is the reference";
    ASSERT_EQ(MatchSelectedFrameSizes(doc, 1, kBasisLastFrame), 0u);
    // The height goes from 100 to 2000, a factor of 20, and the width follows from 200 to 4000.
    EXPECT_EQ(Area(object).rect.right - Area(object).rect.left, 4000);
    EXPECT_EQ(Area(object).rect.bottom - Area(object).rect.top, 2000);
    // With the height taken as 1 the factor is 2000, so a width of 300 becomes 600000. Without
    // that rule the division would be by zero.
    EXPECT_EQ(Area(flat).rect.right - Area(flat).rect.left, 600000);
    EXPECT_EQ(Area(greeting).rect.right - Area(greeting).rect.left, 5000) << "a text frame keeps its width";
}

TEST_F(CardEditingTest, ProportionsOfATextFrameAreLeftAlone) {
    Select({note});
    const std::vector<FrameLook> before = Look();
    // A text frame has no proportions to restore. Both forms of the command still report success,
    // and no empty undo step may be left behind.
    EXPECT_EQ(RestoreFrameSize(doc, true), 0u);
    EXPECT_EQ(RestoreFrameSize(doc, false), 0u);
    EXPECT_EQ(Look(), before);
    EXPECT_FALSE(PCX_Undo(doc));
}

TEST_F(CardEditingTest, FramesFollowTheResizedPaperButTheBarcodeKeepsItsSize) {
    const int barcode = pcxtest::AddArea(doc, 8, {1000, 12000, 10000, 12760});
    // The type alone does not make a barcode: the frame is recognised by the control name kept in
    // its text.
    AssignWideBuffer(PCX_GetAreaData(doc, barcode)->frameText, L"qn.zipbarcodectrl.1");
    ASSERT_TRUE(IsCustomerBarcodeArea(Area(barcode)));
    // The new size comes first, then the old one. The width doubles and the height stays, so the
    // note's edges go from 2000 and 9000 to 4000 and 18000. The barcode's left edge doubles as
    // well, but it stays 9000 wide.
    ScaleFramesToPaper(doc, 20000, 14800, 10000, 14800);
    const PcxRect text = Area(note).rect;
    EXPECT_EQ(text.left, 4000);
    EXPECT_EQ(text.right, 18000);
    EXPECT_EQ(text.top, 5000);
    const PcxRect bars = Area(barcode).rect;
    EXPECT_EQ(bars.left, 2000);
    EXPECT_EQ(bars.right - bars.left, 9000);
    EXPECT_EQ(bars.bottom - bars.top, 760);
}

TEST_F(CardEditingTest, FramesFitThePaperLessItsMargins) {
    PcxDocumentData* data = PCX_GetDocumentData(doc);
    // The outermost side edges of the frames are 1000 and 9000, so these margins leave some room,
    // but less than the shift of 1000 tried below.
    data->paperMargins = {500, 500, 500, 500};
    EXPECT_EQ(FramesFitPaper(doc, 0, 0), 1);
    // The print correction can push them out.
    EXPECT_EQ(FramesFitPaper(doc, 1000, 0), 0);
    PcxAreaRecord* record = PCX_GetAreaData(doc, note);
    // Still on the paper by 100, but inside the margin of 500, which is enough to fail.
    record->rect.right = GetDocPaperSize(*data).cx - 100;
    EXPECT_EQ(FramesFitPaper(doc, 0, 0), 0);
    // A hidden frame is not printed and does not count.
    record->visibility = 2;
    EXPECT_EQ(FramesFitPaper(doc, 0, 0), 1);
}

TEST_F(CardEditingTest, TheBarcodeMustLieWhereThePostOfficeReadsIt) {
    PCX_GetDocumentData(doc)->side = 0;
    EXPECT_TRUE(IsBarcodeInReadableArea(doc)) << "no barcode";
    const int barcode = pcxtest::AddArea(doc, 8, {1500, 12000, 8500, 12760});
    // Written with capitals here, unlike in the scaling test: the control name is matched without
    // regard to case. Were the frame not recognised, the card would count as having no barcode and
    // each case would pass as readable.
    AssignWideBuffer(PCX_GetAreaData(doc, barcode)->frameText, L"QN.ZipBarcodeCtrl.1");
    struct Case {
        PcxRect rect;
        bool readable;
    };
    // The barcode is 7000 by 760 in each case, so the answer depends on its position alone. The
    // last one ends at 14260, too low although it still lies on a sheet 14800 high.
    const Case cases[] = {
        {{1500, 12000, 8500, 12760}, true},   // under the address
        {{1500, 1500, 8500, 2260}, false},    // in the cancellation band
        {{500, 12000, 7500, 12760}, false},   // too near the edge
        {{1500, 13500, 8500, 14260}, false},  // off the bottom's clearance
    };
    for (const Case& c : cases) {
        PCX_GetAreaData(doc, barcode)->rect = c.rect;
        EXPECT_EQ(IsBarcodeInReadableArea(doc), c.readable) << c.rect.left << "," << c.rect.top;
    }
}

TEST(CardEditingTypes, OnlyFramesOfTheCardsDesignMayBeCutOrCopied) {
    PcxAreaRecord record{};
    // Runs past both ends of the permitted range 5 to 9. Operations 2 and 3 keep to that range,
    // operation 1 accepts each type and 5 none.
    for (int type = 0; type <= 10; ++type) {
        record.areaType = type;
        SCOPED_TRACE(type);
        EXPECT_EQ(CanCutOrCopyArea(record, 3), type >= 5 && type <= 9);
        EXPECT_EQ(CanCutOrCopyArea(record, 2), type >= 5 && type <= 9);
        EXPECT_TRUE(CanCutOrCopyArea(record, 1));
        EXPECT_FALSE(CanCutOrCopyArea(record, 5));
    }
}

TEST_F(CardEditingTest, NewTextFramesTakeTheCardsWritingDirection) {
    // Never set: a vertical card writes vertically.
    PCX_GetDocumentData(doc)->documentDirection = 1;
    EXPECT_EQ(GetNewTextDirection(doc), 1);
    // Returns the new number of frames, not an index, so the frame just made is at one less.
    const int count = CreateAreaOfKind(doc, 6);
    ASSERT_GT(count, 0);
    EXPECT_EQ(Area(count - 1).writingDirection, 1);
    // From here the chosen direction wins, although the card's own direction is still 1.
    SetNewTextDirection(doc, 2);
    const int next = CreateAreaOfKind(doc, 6);
    EXPECT_EQ(Area(next - 1).writingDirection, 2);
}

TEST(CardZoom, StepsAreAFifthOfAnOctaveApart) {
    // A step of 100 doubles the zoom: 20 gives 100 times 2 to the power 0.2, or 114.8, cut to 114.
    // The way back rounds to tens: 114 % is 18.9 and becomes 20, 105 % is 7.0 and becomes 10.
    EXPECT_EQ(StepToZoom(20), 114);
    EXPECT_EQ(ZoomToStep(114), 20);
    EXPECT_EQ(ZoomToStep(105), 10);
    EXPECT_EQ(ZoomToStep(5), -330) << "taken as 10 %";
    struct Case {
        int change, from, to;
        bool changed;
    };
    // One click is 20 steps. From 114 that is 20 plus 20, and step 40 gives 131. From 390 it would
    // be step 220, about 459 %, which is held at 400. From 12 it is -310 less 20, which gives 10.
    const Case cases[] = {
        {kZoomIn, 100, 114, true},  {kZoomIn, 114, 131, true},  {kZoomIn, 390, 400, true},
        {kZoomIn, 400, 400, false}, {kZoomOut, 100, 87, true},  {kZoomOut, 12, 10, true},
        {kZoomOut, 10, 10, false},  {kZoomPercent, 100, 250, true},
    };
    for (const Case& c : cases) {
        ZoomRecord zoom{0, 5, c.from};
        SCOPED_TRACE(c.from);
        // The 250 counts only for kZoomPercent. The result tells whether the percentage changed:
        // at the limits it is false, even though the record's first word still turns from 0 to 1.
        EXPECT_EQ(ChangeZoomRecord(zoom, c.change, 250), c.changed);
        EXPECT_EQ(zoom[2], c.to);
        EXPECT_EQ(zoom[0], 1);
    }
    ZoomRecord fitted{0, 5, 100};
    EXPECT_FALSE(ChangeZoomRecord(fitted, kZoomFitPaper, 0)) << "already fitted";
    EXPECT_TRUE(ChangeZoomRecord(fitted, kZoomFitOther, 0));
    EXPECT_EQ(fitted[1], 103);
}

TEST_F(CardEditingTest, ZoomAndGuidesReachTheDocument) {
    ASSERT_EQ(SetZoomStep(doc, kZoomPercent, 0, 100), 0u);
    ASSERT_EQ(SetZoomStep(doc, kZoomIn, 2, 0), 0u);
    const PcxDocumentData* data = PCX_GetDocumentData(doc);
    EXPECT_EQ(data->zoomByPercent, 1);
    EXPECT_EQ(data->zoomPercent, 114);
    EXPECT_EQ(data->viewKind, 2);

    // The three values are the frame lines, the centre lines and the grid, in that order. In the
    // later call -1 leaves a guide as it is.
    ASSERT_EQ(SetDisplayGuides(doc, 0, 1, 1, false), 0u);
    EXPECT_FALSE(IsFrameLinesShown(doc));
    EXPECT_EQ(data->frameLinesInEffect, 0);
    EXPECT_TRUE(IsCentreLinesShown(doc));
    EXPECT_TRUE(IsGridShown(doc));
    // While the paper commands are off the lines stay drawn, the choice is kept.
    ASSERT_EQ(SetDisplayGuides(doc, 0, -1, -1, true), 0u);
    // The choice and what is in effect are kept apart: the lines count as not shown while
    // frameLinesInEffect is 1.
    EXPECT_FALSE(IsFrameLinesShown(doc));
    EXPECT_EQ(data->frameLinesInEffect, 1);
    EXPECT_TRUE(IsCentreLinesShown(doc));
    // View settings are no edit of the card.
    EXPECT_FALSE(PCX_Undo(doc));
}

TEST(PictureViewport, ProportionalWithinOnePercentTruncated) {
    // The two shapes are compared as a whole percentage. 296 of 300 is 98.67, cut to 98 and
    // refused; 298 of 300 is 99.33, cut to 99 and accepted. A width of 0 has no shape and is never
    // proportional.
    EXPECT_TRUE(IsViewportProportional({400, 300}, {400, 300}));
    EXPECT_FALSE(IsViewportProportional({400, 300}, {400, 296})) << "98.6 %";
    EXPECT_TRUE(IsViewportProportional({400, 300}, {400, 298})) << "99.3 %";
    EXPECT_TRUE(IsViewportProportional({400, 300}, {200, 150})) << "a zoomed window of the same shape";
    EXPECT_FALSE(IsViewportProportional({400, 300}, {0, 300}));
}

TEST(PictureViewport, RestoredFrameKeepsTheShownAreaInTheViewportsShape) {
    // The area of 10000 is kept and shared out as 4 to 3: the width is the root of 13333, 115.5,
    // and the height the root of 7500, 86.6. Both are cut, not rounded.
    const PcxSize wide = ProportionalFrameSize({100, 100}, {400, 300});
    EXPECT_EQ(wide.cx, 115);
    EXPECT_EQ(wide.cy, 86);
    const PcxSize tall = ProportionalFrameSize({100, 100}, {300, 400});
    EXPECT_EQ(tall.cx, 86);
    EXPECT_EQ(tall.cy, 115);
}

TEST(PictureViewport, RefitAfterAnEffectCentresTheFramesShape) {
    PictureGeometry same;
    same.picture = {400, 300};
    same.extent = {400, 300};
    same.shown = same.placed = {0, 0, 4000, 3000};
    const PcxXYWH unchanged = RefitViewport(same);
    EXPECT_EQ(unchanged.x, 0);
    EXPECT_EQ(unchanged.w, 400);
    EXPECT_EQ(unchanged.h, 300) << "nothing to set";
    // A frame twice as tall as wide shows a centred band of the full height.
    PictureGeometry tall = same;
    tall.shown = tall.placed = {0, 0, 2000, 4000};
    const PcxXYWH band = RefitViewport(tall);
    // The width of 400 is kept and the height follows the frame's 1 to 2, giving 800. Centred on a
    // picture 300 high, the top is (300 - 800) / 2 = -250, so the viewport reaches 250 beyond the
    // picture above and below.
    EXPECT_EQ(band.w, 400);
    EXPECT_EQ(band.h, 800);
    EXPECT_EQ(band.y, -250);
    EXPECT_EQ(band.x, 0);
}

TEST(PaperOrientation, MarginsStayOnTheirEdgesOfTheSheet) {
    // A sheet turned to lie sideways: its old top edge is now on the left.
    EXPECT_EQ(TurnedMargins({1, 2, 3, 4}, false), (std::array<std::int32_t, 4>{2, 3, 4, 1}));
    // The opposite turn, with the old bottom edge on the left. The flag must therefore match the
    // way the sheet is turned, or the margins end up on opposite edges.
    EXPECT_EQ(TurnedMargins({1, 2, 3, 4}, true), (std::array<std::int32_t, 4>{4, 1, 2, 3}));
    EXPECT_EQ(TurnedMargins(TurnedMargins({1, 2, 3, 4}, false), true), (std::array<std::int32_t, 4>{1, 2, 3, 4}));
}

TEST_F(CardEditingTest, TurningThePaperTurnsItsMarginsAndBack) {
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(PCX_GetMinMargin(doc, &left, &top, &right, &bottom));
    // A turn can bring a margin to another edge, so each one must exceed the largest of the four
    // minimums. The four differ from each other so that a margin on the wrong edge shows.
    const int most = std::max({left, top, right, bottom});
    ASSERT_TRUE(PCX_SetDocumentMargin(doc, most + 100, most + 200, most + 300, most + 400));
    PcxDocumentData* data = PCX_GetDocumentData(doc);
    ASSERT_NE(data->documentDirection, kSidewaysPaper);
    const std::array<std::int32_t, 4> upright = {most + 100, most + 200, most + 300, most + 400};
    // Fetches the record at each call, so it gives the margins as they are after the latest turn.
    const auto margins = [&] {
        const PcxRect& m = PCX_GetDocumentData(doc)->paperMargins;
        return std::array<std::int32_t, 4>{m.left, m.top, m.right, m.bottom};
    };
    ASSERT_EQ(margins(), upright);

    ASSERT_EQ(TogglePaperOrientation(doc, false), 0u);
    EXPECT_EQ(PCX_GetDocumentData(doc)->documentDirection, kSidewaysPaper);
    EXPECT_EQ(margins(), TurnedMargins(upright, false));
    EXPECT_NE(PCX_Undo(doc), 1) << "no step is left to undo";
    EXPECT_EQ(Look().size(), 3u) << "the frames stay";

    ASSERT_EQ(TogglePaperOrientation(doc, false), 0u);
    EXPECT_EQ(PCX_GetDocumentData(doc)->documentDirection, kUprightPaper);
    EXPECT_EQ(margins(), upright) << "two turns give the card back as it was";
}

TEST_F(CardEditingTest, AFramesTypeDecidesWhichCommandGroupsItTakes) {
    const int picture = pcxtest::AddArea(doc, 5, {1000, 9000, 3000, 11000});
    const int sender = pcxtest::AddArea(doc, 3, {7000, 9000, 9000, 14000});
    const int item = pcxtest::AddArea(doc, 9, {1000, 12000, 6000, 12800});
    // The record's own item 45 in a frame of its own.
    const int own = pcxtest::AddArea(doc, 9, {1000, 13000, 6000, 13800});
    PcxElementList& list = PCX_GetAreaData(doc, own)->elementList;
    // A single element with the number 45 is what sets this frame apart from the inserted item
    // above, which is of the same type 9 and whose list the test leaves alone.
    list.elementCount = 1;
    list.elements = static_cast<PcxListElement*>(std::calloc(1, sizeof(PcxListElement)));
    list.elements[0] = {-1, 45, 0, nullptr, nullptr};
    // The masks are sums of command groups. The inserted item has 0x1A, that is 0x10, 0x08 and
    // 0x02; with item 45 in it the frame loses 0x02 and gains 0x01, which makes 0x19. An index
    // without a frame allows nothing.
    const struct {
        const char* what;
        int index;
        std::uint32_t allowed;  // of all five bits
    } cases[] = {
        {"addressee name", name, 0xE}, {"sender", sender, 0x6},       {"picture", picture, 0x11},
        {"text", greeting, 0x12},      {"inserted item", item, 0x1A}, {"own item 45", own, 0x19},
        {"no such frame", 99, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterAreaCommands(doc, c.index, 0x1F), c.allowed) << c.what;
    // Only the bits asked for come back.
    EXPECT_EQ(FilterAreaCommands(doc, name, kAreaOfAddressLayout), kAreaOfAddressLayout);
    // The greeting's groups are 0x12, and neither group asked for is among them, so nothing comes
    // back.
    EXPECT_EQ(FilterAreaCommands(doc, greeting, kAreaOfAddressLayout | kAreaHostsObject), 0u);
    // Frames outside the address layout are what a paper change takes off.
    EXPECT_EQ(CountNonLayoutFrames(doc), 5);  // two texts, the picture, two inserted items
}

}  // namespace
