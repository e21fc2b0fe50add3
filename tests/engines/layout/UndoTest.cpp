// Undo groups, cancel, recording switched off, stored data and flags, and the
// restore protocol of undo and redo.
#include <vector>

#include <gtest/gtest.h>

#include "LayoutFixtures.h"
#include "layout/core/Document.h"

using namespace pcxtest;

namespace {


std::int32_t Size(PCXDOC doc) { return PCX_GetAreaData(doc, kText)->charSize; }

void ChangeSize(PCXDOC doc, std::int32_t size)
{
    PCX_GetAreaData(doc, kText)->charSize = size;
    ASSERT_TRUE(PCX_LayoutExecute(doc, kText));
}

int CreateText(PCXDOC doc)
{
    const std::int32_t pair[2] = {6, PCX_GetDocumentData(doc)->areaCounts[6]};
    const int count = PCX_CreateNewArea(doc, pair);
    PCX_GetAreaData(doc, count - 1)->charSize = 999;
    PCX_BackupData(doc, count - 1);
    PCX_LayoutExecute(doc, count - 1);
    return count;
}

struct UndoCase {
    const char* name;
    void (*act)(PCXDOC);           // the command
    int areasAfterUndo;            // -1: not checked
    std::int32_t sizeAfterUndo;    // -1: not checked
    int undoSteps;                 // steps the command left
};

void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

class UndoSteps : public ::testing::TestWithParam<UndoCase> {};

TEST_P(UndoSteps, LeaveTheExpectedHistory)
{
    CardFixture card;
    ASSERT_EQ(Size(card.doc), 0);
    GetParam().act(card.doc);
    auto* document = reinterpret_cast<qn::pcx::Document*>(card.doc);
    EXPECT_EQ(document->UndoCount(), GetParam().undoSteps);
    if (GetParam().undoSteps > 0) {
        ASSERT_TRUE(PCX_Undo(card.doc));
    }
    if (GetParam().areasAfterUndo >= 0) {
        EXPECT_EQ(PCX_GetAreaCount(card.doc), GetParam().areasAfterUndo);
    }
    if (GetParam().sizeAfterUndo >= 0) {
        EXPECT_EQ(Size(card.doc), GetParam().sizeAfterUndo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UndoSteps,
    ::testing::Values(
        UndoCase{"CreateAndLayout", [](PCXDOC d) {
                     PCX_GroupUndoStorage(d, 1);
                     CreateText(d);
                     PCX_GroupUndoStorage(d, 0);
                 }, 6, -1, 1},
        UndoCase{"FieldChangeThenLayout", [](PCXDOC d) { ChangeSize(d, 500); }, 6, 0, 1},
        UndoCase{"BackupIsNotUndone", [](PCXDOC d) {
                     PCX_GetAreaData(d, kText)->charSize = 300;
                     PCX_BackupData(d, kText);
                 }, 6, 300, 0},
        UndoCase{"NestedGroupsMakeOneStep", [](PCXDOC d) {
                     PCX_GroupUndoStorage(d, 1);
                     ChangeSize(d, 400);
                     PCX_GroupUndoStorage(d, 1);
                     CreateText(d);
                     PCX_GroupUndoStorage(d, 0);
                     ChangeSize(d, 450);
                     PCX_GroupUndoStorage(d, 0);
                 }, 6, 0, 1},
        UndoCase{"EmptyGroupLeavesNoStep", [](PCXDOC d) {
                     PCX_GroupUndoStorage(d, 1);
                     PCX_GroupUndoStorage(d, 0);
                 }, 6, 0, 0},
        UndoCase{"CancelBeforeClose", [](PCXDOC d) {
                     PCX_GroupUndoStorage(d, 1);
                     ChangeSize(d, 400);
                     CreateText(d);
                     PCX_CancelUndoRecord(d);
                     PCX_GroupUndoStorage(d, 0);
                     EXPECT_EQ(PCX_GetAreaCount(d), 6);
                     EXPECT_EQ(Size(d), 0);
                     EXPECT_EQ(PCX_GetEditFlag(d), 0);
                 }, 6, 0, 0},
        UndoCase{"CancelAfterClose", [](PCXDOC d) {
                     PCX_GroupUndoStorage(d, 1);
                     ChangeSize(d, 400);
                     CreateText(d);
                     PCX_GroupUndoStorage(d, 0);
                     PCX_CancelUndoRecord(d);
                     EXPECT_EQ(PCX_GetAreaCount(d), 6);
                     EXPECT_EQ(Size(d), 0);
                 }, 6, 0, 0},
        UndoCase{"CancelAfterAnEmptyGroupKeepsTheStepBefore", [](PCXDOC d) {
                     ChangeSize(d, 400);
                     PCX_GroupUndoStorage(d, 1);
                     PCX_GroupUndoStorage(d, 0);
                     PCX_CancelUndoRecord(d);
                     EXPECT_EQ(Size(d), 400);
                 }, 6, 0, 1},
        UndoCase{"DeleteAfterCancelIsAHarmlessFailure", [](PCXDOC d) {
                     PCX_GroupUndoStorage(d, 1);
                     const int count = CreateText(d);
                     PCX_CancelUndoRecord(d);
                     PCX_GroupUndoStorage(d, 0);
                     EXPECT_EQ(PCX_DeleteArea(d, count - 1), 0);
                     EXPECT_EQ(PCX_GetAreaCount(d), 6);
                 }, 6, 0, 0},
        UndoCase{"BookkeepingDeleteOfANewAreaLeavesNothing", [](PCXDOC d) {
                     PCX_GroupUndoStorage(d, 1);
                     const int count = CreateText(d);
                     EXPECT_TRUE(PCX_DeleteArea(d, count - 1));
                     PCX_GroupUndoStorage(d, 0);
                 }, 6, 0, 0},
        UndoCase{"RecordingOffLeavesNoStep", [](PCXDOC d) {
                     ASSERT_TRUE(PCX_GetEnableUndoStorage(d));
                     PCX_SetEnableUndoStorage(d, 0);
                     ChangeSize(d, 400);
                     CreateText(d);
                     PCX_SetEnableUndoStorage(d, 1);
                 }, 7, 400, 0},
        UndoCase{"StoredAreaBeforeAMove", [](PCXDOC d) {
                     PcxAreaRecord* r = PCX_GetAreaData(d, kText);
                     PCX_GroupUndoStorage(d, 1);
                     PCX_UndoStoreData(d, 10, r);
                     r->rect.left += 500;
                     r->rect.right += 500;
                     r->charSize = 200;
                     PCX_BackupData(d, kText);
                     PCX_GroupUndoStorage(d, 0);
                 }, 6, 0, 1},
        UndoCase{"StoredDocumentBeforeAChange", [](PCXDOC d) {
                     PCX_GroupUndoStorage(d, 1);
                     PCX_UndoStoreData(d, 6, nullptr);
                     PCX_GetDocumentData(d)->numeralWord = 0x40;
                     PCX_GroupUndoStorage(d, 0);
                     ASSERT_TRUE(PCX_Undo(d));
                     EXPECT_EQ(PCX_GetDocumentData(d)->numeralWord, 0x17026);
                     ASSERT_TRUE(PCX_Redo(d));
                     EXPECT_EQ(PCX_GetDocumentData(d)->numeralWord, 0x40);
                 }, 6, 0, 1},
        UndoCase{"UserDeleteComesBackInPlace", [](PCXDOC d) {
                     ASSERT_TRUE(PCX_Delete2(d, 2, 1));
                     EXPECT_EQ(PCX_GetAreaData(d, 2)->areaType, 5);
                 }, 6, -1, 1}));

TEST(Undo, UndoneCreationComesBackOnRedoWithItsFields)
{
    CardFixture card;
    PCX_GroupUndoStorage(card.doc, 1);
    const int count = CreateText(card.doc);
    Assign(PCX_GetAreaData(card.doc, count - 1)->frameText, u"追伸");
    PCX_LayoutExecute(card.doc, count - 1);
    PCX_GroupUndoStorage(card.doc, 0);
    ASSERT_TRUE(PCX_Undo(card.doc));
    EXPECT_EQ(PCX_GetAreaCount(card.doc), 6);
    ASSERT_TRUE(PCX_Redo(card.doc));
    ASSERT_EQ(PCX_GetAreaCount(card.doc), 7);
    EXPECT_EQ(PCX_GetAreaData(card.doc, 6)->charSize, 999);
    EXPECT_EQ(Text(PCX_GetAreaData(card.doc, 6)->frameText), u"追伸");
}

TEST(Undo, DeletedNameFrameComesBackWithItsElements)
{
    CardFixture card;
    ASSERT_TRUE(PCX_Delete(card.doc, 2));
    ASSERT_TRUE(PCX_Undo(card.doc));
    ASSERT_EQ(PCX_ElementCount(card.doc, 2), 2);
    EXPECT_EQ(Text(PCX_GetElementData(card.doc, 2, 0)->text), u"山田　太郎");
    const std::int32_t honorific[2] = {6, 0};
    EXPECT_EQ(PCX_GetNumber(card.doc, honorific, 2), 1);
}

TEST(Undo, NewStepClearsRedoAndClearEmptiesBoth)
{
    CardFixture card;
    auto* document = reinterpret_cast<qn::pcx::Document*>(card.doc);
    ChangeSize(card.doc, 100);
    ChangeSize(card.doc, 200);
    ASSERT_TRUE(PCX_Undo(card.doc));
    EXPECT_EQ(document->UndoCount(), 1);
    EXPECT_EQ(document->RedoCount(), 1);
    ChangeSize(card.doc, 300);
    EXPECT_EQ(document->RedoCount(), 0);
    ASSERT_TRUE(PCX_Undo(card.doc));
    PCX_UndoClear(card.doc);
    EXPECT_EQ(document->UndoCount(), 0);
    EXPECT_EQ(document->RedoCount(), 0);
    EXPECT_FALSE(PCX_Redo(card.doc));
}

// Answers the undo events as the program does: the start event calls the
// start work, each restore event restores the item and notes flag items.
class ProgramSide : public qn::pcx::DocumentEvents {
public:
    explicit ProgramSide(PCXDOC d) : doc(d) {}
    int UndoEvent(bool restore) override
    {
        if (!restore) {
            ++starts;
            return PCX_OnUndoStart(doc) == 0;
        }
        std::int32_t values[2] = {-1, 0};
        if (PCX_UndoRestore(doc, values) != 0)
            return 0;
        kinds.push_back(values[0]);
        if (values[0] == 5)
            flags.push_back(values[1]);
        return 1;
    }
    void SelectionChanged() override { ++selectionEvents; }
    PCXDOC doc;
    int starts = 0;
    int selectionEvents = 0;
    std::vector<std::int32_t> kinds;
    std::vector<std::int32_t> flags;
};

TEST(Undo, StoredFlagsComeBackThroughTheRestoreEventOnUndoAndRedo)
{
    CardFixture card;
    ProgramSide program(card.doc);
    qn::pcx::SetDocumentEvents(card.doc, &program);
    PCX_GroupUndoStorage(card.doc, 1);
    PCX_UndoStoreFlag(card.doc, 5, 3, 0);
    ChangeSize(card.doc, 640);
    PCX_GroupUndoStorage(card.doc, 0);

    ASSERT_TRUE(PCX_Undo(card.doc));
    EXPECT_EQ(program.starts, 1);
    EXPECT_EQ(program.kinds, (std::vector<std::int32_t>{10, 5}));
    EXPECT_EQ(program.flags, std::vector<std::int32_t>{3});
    EXPECT_EQ(Size(card.doc), 0);
    EXPECT_EQ(program.selectionEvents, 1);

    // A flag stored right after the undo, with no group open, rides with the
    // step just moved and is reported again by the redo.
    PCX_UndoStoreFlag(card.doc, 5, 4, 0);
    ASSERT_TRUE(PCX_Redo(card.doc));
    EXPECT_EQ(program.flags, (std::vector<std::int32_t>{3, 3, 4}));
    EXPECT_EQ(Size(card.doc), 640);
    qn::pcx::SetDocumentEvents(card.doc, nullptr);
}

class UnhandledEvents : public qn::pcx::DocumentEvents {
public:
    int UndoEvent(bool) override { return 0; }
    void SelectionChanged() override {}
};

TEST(Undo, EngineRestoresItselfWhenTheEventIsNotHandled)
{
    CardFixture card;
    UnhandledEvents events;
    qn::pcx::SetDocumentEvents(card.doc, &events);
    ChangeSize(card.doc, 640);
    ASSERT_TRUE(PCX_Undo(card.doc));
    EXPECT_EQ(Size(card.doc), 0);
    qn::pcx::SetDocumentEvents(card.doc, nullptr);
}

class ClosingHandler : public qn::pcx::DocumentEvents {
public:
    explicit ClosingHandler(PCXDOC d) : doc(d) {}
    int UndoEvent(bool) override
    {
        PCX_UndoClear(doc);
        PCX_Close(doc);
        return 0;
    }
    void SelectionChanged() override {}
    PCXDOC doc;
};

TEST(Undo, AHandlerMayClearAndCloseTheDocumentDuringUndo)
{
    CardFixture card;
    ChangeSize(card.doc, 640);
    ClosingHandler handler(card.doc);
    qn::pcx::SetDocumentEvents(card.doc, &handler);
    PCX_Undo(card.doc);
    EXPECT_EQ(PCX_GetAreaCount(card.doc), -1) << "closed once the undo returned";
    card.doc = PCX_Open();
}

}  // namespace
