// Automatic layout on a card: the copies made where the plan says, one undo
// step, every other copy mirrored, and a card left as it was when the run
// cannot be made or fails half way.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "LayoutFixtures.h"
#include "card/FrameEditing.h"
#include "card/message/picture/AutoLayoutPlan.h"
#include "card/message/picture/AutoLayoutRun.h"
#include "layout/core/FileBytes.h"

namespace {

// Returns the lowest index of an area of that type, or -1 when the card has none. The tests use 5
// for picture frames and 6 for text frames.
int FirstArea(PCXDOC doc, int type) {
    for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
        if (PCX_GetAreaData(doc, i)->areaType == type)
            return i;
    return -1;
}

// Lists the picture frames in area order. The tests rely on this order: the source is the first
// picture frame, and the copies follow it in the order they were made.
std::vector<PcxRect> PictureRects(PCXDOC doc) {
    std::vector<PcxRect> rects;
    for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
        if (PCX_GetAreaData(doc, i)->areaType == 5)
            rects.push_back(PCX_GetAreaData(doc, i)->rect);
    return rects;
}

bool Same(const PcxRect& a, const PcxRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Asks for the same reference rectangle the run is expected to lay out in, so that a plan worked
// out in the test can be compared with what the run does to the card.
PcxRect Paper(PCXDOC doc, bool printable) {
    return GetAlignmentReference(doc, *PCX_GetDocumentData(doc), printable ? kBasisPrintable : kBasisPaper);
}

// Keeps what the run reports, so that a test can check that Begin and End come exactly once and
// where the steps end. Pump is left to the base class; ClipboardTakenProgress below overrides it.
class RecordingProgress : public IAutoLayoutProgress {
public:
    void Begin(int total) override { totals.push_back(total); }
    void Step(int n) override { steps.push_back(n); }
    void End() override { ++ends; }
    std::vector<int> totals, steps;
    int ends = 0;
};

// For every type on both bases, the test works out the plan itself, runs the layout on the card,
// and compares the frames found there with the plan. One undo and one redo then show that the run
// was recorded as a single step.
TEST(AutoLayoutRun, EachTypeMakesThePlannedCopiesAsOneUndoStep) {
    for (int type = kLayoutRow; type <= kLayoutEdge; ++type)
        for (bool printable : {false, true}) {
            pcxtest::CardFixture card;
            const int picture = FirstArea(card.doc, 5);
            ASSERT_GE(picture, 0);
            // A small photo, so that every type makes copies.
            PCX_GetAreaData(card.doc, picture)->rect = PcxRect{1000, 8000, 3500, 10000};
            // The rectangle was written straight into the area's data, so the layout is run again
            // before anything relies on it.
            PCX_LayoutExecute(card.doc, picture);
            // With the history emptied here, the single undo below can only take back the run
            // itself.
            PCX_UndoClear(card.doc);
            PCX_ReleaseSelect(card.doc);
            PCX_SelectArea(card.doc, picture, 1);
            const int areasBefore = PCX_GetAreaCount(card.doc);
            const AutoLayoutPlan plan = PlanAutoLayout(type, PcxRect{1000, 8000, 3500, 10000}, Paper(card.doc, printable));
            // With no copies the undo and redo checks below would pass without proving anything.
            ASSERT_FALSE(plan.copies.empty()) << type;

            RecordingProgress progress;
            AutoLayoutHooks hooks;
            hooks.progress = &progress;
            ASSERT_EQ(RunAutoLayout(card.doc, AutoLayoutChoice{type, printable, 0}, hooks), 0u) << type;
            const std::vector<PcxRect> rects = PictureRects(card.doc);
            // The plan's copies plus the source, which is moved and not duplicated.
            ASSERT_EQ(rects.size(), plan.copies.size() + 1) << type;
            EXPECT_TRUE(Same(rects[0], plan.source)) << type;
            for (std::size_t i = 0; i < plan.copies.size(); ++i)
                EXPECT_TRUE(Same(rects[i + 1], plan.copies[i])) << type << " copy " << i;
            EXPECT_TRUE(PCX_IsSelected(card.doc, picture)) << "the source frame is selected again";
            // Comparing the whole list also shows that Begin was called only once.
            EXPECT_EQ(progress.totals, std::vector<int>{plan.progressTotal}) << type;
            ASSERT_FALSE(progress.steps.empty());
            EXPECT_EQ(progress.steps.back(), plan.progressTotal) << type;
            EXPECT_EQ(progress.ends, 1);

            PCX_Undo(card.doc);
            EXPECT_EQ(PCX_GetAreaCount(card.doc), areasBefore) << "one step takes every copy back, " << type;
            // The source was moved by the run, so the same undo must bring back its old place as
            // well as remove the copies.
            EXPECT_TRUE(Same(PCX_GetAreaData(card.doc, picture)->rect, PcxRect{1000, 8000, 3500, 10000})) << type;
            PCX_Redo(card.doc);
            EXPECT_EQ(PictureRects(card.doc).size(), plan.copies.size() + 1) << "redo brings them again, " << type;
        }
}

TEST(AutoLayoutRun, EveryOtherCopyIsMirroredNeverTheSource) {
    for (int axis : {1, 2}) {
        pcxtest::CardFixture card;
        const int picture = FirstArea(card.doc, 5);
        PCX_GetAreaData(card.doc, picture)->rect = PcxRect{1000, 8000, 3000, 10000};
        PCX_LayoutExecute(card.doc, picture);
        PCX_SelectArea(card.doc, picture, 1);
        // The hooks are left empty on purpose: a run with no progress and no questions to ask must
        // work too.
        ASSERT_EQ(RunAutoLayout(card.doc, AutoLayoutChoice{kLayoutEdge, false, axis}, {}), 0u);
        int copy = 0;
        for (int i = 0; i < PCX_GetAreaCount(card.doc); ++i) {
            if (PCX_GetAreaData(card.doc, i)->areaType != 5)
                continue;
            // Only copies are counted, and the odd ones are mirrored: copies 1, 3 and 5 carry the
            // axis, copies 2 and 4 carry 0. The source does not move the count on, so its place
            // among the areas does not matter.
            const int expected = i == picture ? 0 : (++copy % 2 == 1 ? axis : 0);
            EXPECT_EQ(PCX_GetMirrorPicture(card.doc, i), expected) << "axis " << axis << " area " << i;
        }
        // At least four copies, so that both the mirrored and the plain kind were seen twice.
        EXPECT_GT(copy, 3);
    }
}

// Each case must give its own code and leave the number of areas, the picture's rectangle and the
// edit flag untouched.
TEST(AutoLayoutRun, ARunThatCannotBeMadeLeavesTheCardAsItWas) {
    const struct {
        const char* name;
        int select;   // area type to select, 0 none
        PcxRect rect; // the picture frame's rectangle
        bool blocked;
        std::uint32_t code;
    } cases[] = {
        {"nothing selected", 0, {1000, 8000, 3000, 10000}, false, kAutoLayoutNoPicture},
        {"a text frame selected", 6, {1000, 8000, 3000, 10000}, false, kAutoLayoutNoPicture},
        {"a picture wider than the paper", 5, {-500, 8000, 20000, 10000}, false, kAutoLayoutTooLarge},
        {"the user declines laying out the picture alone", 5, {1000, 8000, 3000, 10000}, true, kAutoLayoutDeclined},
    };
    for (const auto& c : cases) {
        pcxtest::CardFixture card;
        const int picture = FirstArea(card.doc, 5);
        PCX_GetAreaData(card.doc, picture)->rect = c.rect;
        PCX_LayoutExecute(card.doc, picture);
        PCX_UndoClear(card.doc);
        // Cleared after the preparation, so that a flag set at the end can only come from the run.
        PCX_SetEditFlag(card.doc, 0);
        PCX_ReleaseSelect(card.doc);
        if (c.select)
            PCX_SelectArea(card.doc, FirstArea(card.doc, c.select), 1);
        const int areas = PCX_GetAreaCount(card.doc);
        AutoLayoutHooks hooks;
        std::vector<std::uint32_t> asked;
        // Notes each question and answers 6 to all of them. In the blocked case that answer leads
        // to kAutoLayoutDeclined.
        hooks.ask = [&](std::uint32_t code) {
            asked.push_back(code);
            return 6;
        };
        hooks.otherFramesBlocked = [&] { return c.blocked; };
        EXPECT_EQ(RunAutoLayout(card.doc, AutoLayoutChoice{kLayoutRow, false, 0}, hooks), c.code) << c.name;
        EXPECT_EQ(PCX_GetAreaCount(card.doc), areas) << c.name;
        EXPECT_TRUE(Same(PCX_GetAreaData(card.doc, picture)->rect, c.rect)) << c.name;
        EXPECT_EQ(PCX_GetEditFlag(card.doc), 0) << c.name;
        // Only the blocked case asks, and just once. The other refusals are told by the return
        // code alone, without a question.
        EXPECT_EQ(asked, c.blocked ? std::vector<std::uint32_t>{kAutoLayoutOnlyPicture} : std::vector<std::uint32_t>{})
            << c.name;
    }
}

// A progress whose pump lets something else take the engine's clipboard
// before the third copy: a text frame comes in place of the picture, and
// mirroring it fails.
class ClipboardTakenProgress : public RecordingProgress {
public:
    // The document and the text frame's index are kept because Pump gets no arguments; the caller
    // must keep the card alive during the run.
    ClipboardTakenProgress(PCXDOC doc, int text) : doc_(doc), text_(text) {}
    void Pump() override {
        // Acts on the third call only, so two copies have already been made and there is something
        // to take back.
        if (++pumps_ != 3)
            return;
        // The picture is released first, so that the text frame alone is selected when the copy is
        // taken.
        PCX_ReleaseSelect(doc_);
        PCX_SelectArea(doc_, text_, 1);
        PCX_Copy(doc_, -1);
    }

private:
    PCXDOC doc_;
    int text_;
    int pumps_ = 0;
};

// The failure depends on the numbers chosen. The third copy is an odd one and so is mirrored,
// which needs an axis other than 0. The row must also be long enough for three copies, that is
// four frames of 2000 across, or 8000 units.
TEST(AutoLayoutRun, ACopyThatFailsHalfWayTakesTheWholeRunBack) {
    pcxtest::CardFixture card;
    const int picture = FirstArea(card.doc, 5);
    const PcxRect before{1000, 8000, 3000, 10000};
    PCX_GetAreaData(card.doc, picture)->rect = before;
    PCX_LayoutExecute(card.doc, picture);
    PCX_UndoClear(card.doc);
    PCX_SetEditFlag(card.doc, 0);
    PCX_ReleaseSelect(card.doc);
    PCX_SelectArea(card.doc, picture, 1);
    const int areas = PCX_GetAreaCount(card.doc);
    ClipboardTakenProgress progress(card.doc, FirstArea(card.doc, 6));
    AutoLayoutHooks hooks;
    hooks.progress = &progress;
    EXPECT_EQ(RunAutoLayout(card.doc, AutoLayoutChoice{kLayoutRow, false, 1}, hooks), kAutoLayoutFailed);
    // Equal counts mean that the copies made before the failure, and the text frame pasted in
    // place of the third, are all gone.
    EXPECT_EQ(PCX_GetAreaCount(card.doc), areas) << "the copies made before are gone";
    EXPECT_TRUE(Same(PCX_GetAreaData(card.doc, picture)->rect, before)) << "the frame is back in its place";
    // A run taken back must not leave the card marked as edited.
    EXPECT_EQ(PCX_GetEditFlag(card.doc), 0);
    // End must come on the failing path too, and only once, or the progress display would stay up.
    EXPECT_EQ(progress.ends, 1) << "the progress goes away";
}

}  // namespace
