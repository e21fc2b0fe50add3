// Result conventions, live records, flags, long values and selection through
// the C interface.
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "LayoutFixtures.h"
#include "layout/core/Document.h"
#include "layout/core/PcxCodes.h"

using namespace pcxtest;

namespace {

// One row of the failure table. Families of calls report failure differently (a negative count, a
// null pointer, a zero flag), so each row brings its own check instead of an expected value.
struct FailureCase {
    const char* name;
    // Runs the failing call on doc (null or a fixture card) and tells whether
    // its result has the failure shape of its family.
    std::function<bool(PCXDOC)> failsOn;
    bool validDocument;  // the call fails on a live card (bad index or key)
};

// GoogleTest finds this by argument lookup and prints the case name. Without it a failing case
// would be shown as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// Carries only the parameter. The plain TESTs below can use the same suite name because the
// instantiated cases run under the prefix Families/, and GoogleTest does not allow one suite to
// mix fixture classes.
class ResultConventions : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ResultConventions, FailureHasItsShapeAndLeavesACode)
{
    CardFixture card;
    // The fixture card is built in both cases, but a null-document case never touches it.
    PCXDOC doc = GetParam().validDocument ? card.doc : nullptr;
    EXPECT_TRUE(GetParam().failsOn(doc));
    // Asked with the same handle as the failing call, so a null document must leave a code too.
    EXPECT_NE(PCX_GetLastError(doc), 0u);
    if (doc) {
        EXPECT_EQ(PCX_GetAreaCount(doc), 6) << "a failing call changed the card";
    }
}

// An area is named by type and number, here type 6, number 0. At namespace scope the lambdas below
// can use it without a capture.
const std::int32_t kPair[2] = {6, 0};

// The last value of each row picks null or a live card. The fixture card has six areas, so index 6
// is the first one past the end and -1 lies just before the start.
INSTANTIATE_TEST_SUITE_P(
    Families, ResultConventions,
    ::testing::Values(
        FailureCase{"AreaCountNullDoc", [](PCXDOC d) { return PCX_GetAreaCount(d) < 0; }, false},
        FailureCase{"DocumentDataNullDoc", [](PCXDOC d) { return PCX_GetDocumentData(d) == nullptr; }, false},
        FailureCase{"CreateAreaNullDoc", [](PCXDOC d) { return PCX_CreateNewArea(d, kPair) <= 0; }, false},
        FailureCase{"UndoNullDoc", [](PCXDOC d) { return PCX_Undo(d) == 0; }, false},
        FailureCase{"SaveNullDoc", [](PCXDOC d) { return PCX_Save(d, nullptr, 0) == 0; }, false},
        FailureCase{"SaveBackupNullDoc", [](PCXDOC d) { return PCX_SaveBackup(d) < 0; }, false},
        FailureCase{"AreaDataBadIndex", [](PCXDOC d) { return PCX_GetAreaData(d, 6) == nullptr; }, true},
        FailureCase{"AreaDataNegativeIndex", [](PCXDOC d) { return PCX_GetAreaData(d, -1) == nullptr; }, true},
        FailureCase{"LayoutBadIndex", [](PCXDOC d) { return PCX_LayoutExecute(d, 42) == 0; }, true},
        FailureCase{"DeleteBadIndex", [](PCXDOC d) { return PCX_DeleteArea(d, 6) == 0; }, true},
        FailureCase{"ElementCountBadArea", [](PCXDOC d) { return PCX_ElementCount(d, 9) < 0; }, true},
        FailureCase{"ElementDataBadNumber", [](PCXDOC d) { return PCX_GetElementData(d, 2, 5) == nullptr; }, true},
        FailureCase{"NumberUnknownElement", [](PCXDOC d) {
                        // With an area index as last argument, PCX_GetNumber looks for the pair
                        // among that area's elements; with -1, as used further down, it looks
                        // among the areas.
                        const std::int32_t pair[2] = {7, 0};
                        return PCX_GetNumber(d, pair, 2) < 0;
                    }, true},
        FailureCase{"NumberFromZuriUnknownFrame", [](PCXDOC d) { return PCX_GetNumberFromZuri(d, 101, 999) < 0; }, true},
        FailureCase{"CreateAreaBadType", [](PCXDOC d) {
                        const std::int32_t pair[2] = {13, 0};
                        return PCX_CreateNewArea(d, pair) <= 0;
                    }, true},
        FailureCase{"ZoomOutOfRange", [](PCXDOC d) {
                        // The third word is the zoom percentage, so 401 is the value refused here.
                        const std::int32_t zoom[3] = {1, 0, 401};
                        return PCX_SetDocumentZoom(d, zoom) == 0;
                    }, true},
        FailureCase{"MarginsWiderThanPaper", [](PCXDOC d) { return PCX_SetDocumentMargin(d, 6000, 0, 5000, 0) == 0; }, true},
        FailureCase{"UndoWithNothingToUndo", [](PCXDOC d) { return PCX_Undo(d) == 0; }, true},
        FailureCase{"UndoRestoreOutsideUndo", [](PCXDOC d) {
                        // For this call nonzero is the failure, the reverse of the flag results
                        // around it.
                        std::int32_t values[2] = {-1, 0};
                        return PCX_UndoRestore(d, values) != 0;
                    }, true},
        FailureCase{"WordProcessorImport", [](PCXDOC d) { return PCX_ImportZRD(d, nullptr) == 0; }, true},
        FailureCase{"MergeFileCheck", [](PCXDOC d) { return PCX_CheckV6MergeFile(d, P(u"a"), P(u"")) == 0; }, true}));

TEST(ResultConventions, LastErrorWithoutDocumentIsNeverZero)
{
    EXPECT_NE(PCX_GetLastError(nullptr), 0u);
    // The closed handle is kept on purpose. No card is opened before it is used again, so its
    // address cannot belong to a new card, and the interface has to notice that the handle is no
    // longer live.
    const PCXDOC doc = PCX_Open();
    PCX_Close(doc);
    EXPECT_EQ(PCX_GetAreaCount(doc), -1) << "a closed handle must not reach freed memory";
    EXPECT_NE(PCX_GetLastError(doc), 0u);
}

// The code describes the latest call on the document, so a caller must read it before making
// another call.
TEST(ResultConventions, SuccessClearsTheLastError)
{
    CardFixture card;
    EXPECT_EQ(PCX_GetAreaData(card.doc, 99), nullptr);
    ASSERT_NE(PCX_GetLastError(card.doc), 0u);
    EXPECT_NE(PCX_GetAreaData(card.doc, 0), nullptr);
    EXPECT_EQ(PCX_GetLastError(card.doc), 0u);
}

TEST(LiveRecords, AFieldWrittenThroughThePointerIsSeenByTheNextRead)
{
    CardFixture card;
    // The pointer is fetched anew for each access, so these checks prove that writes reach the
    // document's own record and not a copy.
    PCX_GetAreaData(card.doc, 4)->charSize = 1234;
    Assign(PCX_GetAreaData(card.doc, 4)->frameText, u"寒中見舞い");
    PCX_GetDocumentData(card.doc)->numeralWord = 0x2;
    EXPECT_EQ(PCX_GetAreaData(card.doc, 4)->charSize, 1234);
    EXPECT_EQ(Text(PCX_GetAreaData(card.doc, 4)->frameText), u"寒中見舞い");
    EXPECT_EQ(PCX_GetDocumentData(card.doc)->numeralWord, 0x2);
}

// Callers keep record pointers while areas are added. Storage that moves its records as it grows
// would leave them dangling, and forty additions are meant to force such growth.
TEST(LiveRecords, PointersSurviveCreatingManyAreas)
{
    CardFixture card;
    PcxAreaRecord* first = PCX_GetAreaData(card.doc, 0);
    PcxDocumentData* data = PCX_GetDocumentData(card.doc);
    for (int i = 0; i < 40; ++i) {
        // The number comes from the live counter, which rises with each creation, so the pair is
        // new every time.
        const std::int32_t pair[2] = {6, data->areaCounts[6]};
        // The result is the new area count, not an index: the fixture's six areas make the first
        // result 7.
        ASSERT_EQ(PCX_CreateNewArea(card.doc, pair), 7 + i);
    }
    EXPECT_EQ(first, PCX_GetAreaData(card.doc, 0));
    EXPECT_EQ(first->areaType, 0);
    EXPECT_EQ(data, PCX_GetDocumentData(card.doc));
}

TEST(LiveRecords, NewAreaHasTheDefaultsCallersRelyOn)
{
    CardFixture card;
    PcxDocumentData* data = PCX_GetDocumentData(card.doc);
    // Copied out because data points at the live record, whose counter changes with the next call.
    const int before = data->areaCounts[6];
    const std::int32_t pair[2] = {6, before};
    const int count = PCX_CreateNewArea(card.doc, pair);
    // The new area is the last one, so its index is the returned count minus one.
    const PcxAreaRecord* r = PCX_GetAreaData(card.doc, count - 1);
    EXPECT_EQ(r->areaNumber, before);
    // Most of these fields start at -1, meaning not set yet; visibility starts at 0.
    EXPECT_EQ(r->frameId, -1);
    EXPECT_EQ(r->rect.left, -1);
    EXPECT_EQ(r->rect.bottom, -1);
    EXPECT_EQ(r->boundItem, -1);
    EXPECT_EQ(r->wrapChar, -1);
    EXPECT_EQ(r->visibility, 0);
    EXPECT_EQ(data->areaCounts[6], before + 1);
    // Counters never go down, so (type, number) pairs stay unique.
    ASSERT_TRUE(PCX_DeleteArea(card.doc, count - 1));
    EXPECT_EQ(data->areaCounts[6], before + 1);
}

TEST(LiveRecords, LayoutGivesFrameIdsAndFindsFramesByThem)
{
    CardFixture card;
    // Six areas must give six different ids; a repeated id would make the set smaller than the
    // area count.
    std::set<int> ids;
    for (int i = 0; i < PCX_GetAreaCount(card.doc); ++i) {
        const int id = PCX_GetAreaData(card.doc, i)->frameId;
        EXPECT_GE(id, 0);
        ids.insert(id);
        // A round trip: the frame id is turned into a number for 101, and looking that number up
        // with the same 101 must return the area's index.
        EXPECT_EQ(PCX_GetNumberFromZuri(card.doc, 101, PCX_IndexToFrameID(101, id)), i);
    }
    EXPECT_EQ(ids.size(), 6u);
    const std::int32_t pair[2] = {5, 0};
    EXPECT_EQ(PCX_GetNumber(card.doc, pair, -1), 3) << "(type, number) finds the picture frame";
}

// Callers write straight into live records, so layout is the point where bad values are caught.
// Each case spoils one field and expects its own error code, with edit flag, engine rectangle and
// undo history untouched.
TEST(LiveRecords, OutOfRangeAreaValuesFailTheLayoutAndChangeNothing)
{
    CardFixture card;
    struct Bad {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*spoil)(PcxAreaRecord&);
        std::uint32_t code;
    } cases[] = {
        {"inverted rect", [](PcxAreaRecord& r) { r.rect = {5000, 100, 4000, 200}; }, qn::pcx::kRectOutOfRange},
        {"rect beyond 10 m", [](PcxAreaRecord& r) { r.rect.right = 2000000000; }, qn::pcx::kRectOutOfRange},
        {"wrap char", [](PcxAreaRecord& r) { r.wrapChar = 8; }, qn::pcx::kInvalidArgument},
        {"scale", [](PcxAreaRecord& r) { r.verticalScale = 300; }, qn::pcx::kInvalidArgument},
        {"element count", [](PcxAreaRecord& r) { r.elementList.elementCount = -3; }, qn::pcx::kInvalidArgument},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        PcxAreaRecord* r = PCX_GetAreaData(card.doc, 4);
        // Kept to put the record back after each case, so that every case starts from valid
        // values.
        const PcxAreaRecord saved = *r;
        c.spoil(*r);
        EXPECT_EQ(PCX_LayoutExecute(card.doc, 4), 0);
        EXPECT_EQ(PCX_GetLastError(card.doc), c.code);
        EXPECT_EQ(PCX_GetEditFlag(card.doc), 0);
        // The engine keeps its own rectangle beside the live record. In the first case the record
        // says left 5000, while this must still give the old left.
        PcxRect engineRect{};
        PCX_GetFrameRectZuri(card.doc, 4, &engineRect);
        EXPECT_EQ(engineRect.left, saved.rect.left);
        *r = saved;
        // Checked after the record is restored; there must be nothing to undo, since the refused
        // layout recorded nothing.
        EXPECT_FALSE(PCX_Undo(card.doc)) << "a refused layout left an undo step";
    }
}

TEST(Flags, EditFlagFollowsRecordedChangesNotBackups)
{
    CardFixture card;
    ASSERT_EQ(PCX_GetEditFlag(card.doc), 0);
    PCX_GetAreaData(card.doc, 4)->textColor = 0xFF;
    // Takes in the new colour without counting it as an edit.
    PCX_BackupData(card.doc, 4);
    EXPECT_EQ(PCX_GetEditFlag(card.doc), 0);
    // A second, different colour is needed: the backup has already taken in 0xFF, so a layout with
    // that value might find no change to record.
    PCX_GetAreaData(card.doc, 4)->textColor = 0xFF00;
    ASSERT_TRUE(PCX_LayoutExecute(card.doc, 4));
    EXPECT_EQ(PCX_GetEditFlag(card.doc), 1);
    // Laying out an unchanged area is no change.
    PCX_SetEditFlag(card.doc, 0);
    // The flag was reset by hand just before, so it could only rise again if this layout recorded
    // a change.
    ASSERT_TRUE(PCX_LayoutExecute(card.doc, 4));
    EXPECT_EQ(PCX_GetEditFlag(card.doc), 0);
}

TEST(Flags, ViewSettingsAreNotEdits)
{
    CardFixture card;
    const std::int32_t zoom[3] = {1, 0, 150};
    // The settings are read by position: the 3 in third place becomes gridPattern and the 250 in
    // fifth place gridInterval.
    std::int32_t pane[16] = {2, 1, 3, 1, 250, 0xFF, 1, 1, 0, 1, 1, 0, 1, 0, 1, 2};
    ASSERT_TRUE(PCX_SetDocumentZoom(card.doc, zoom));
    ASSERT_TRUE(PCX_SetDocumentPane(card.doc, pane));
    const PcxDocumentData* d = PCX_GetDocumentData(card.doc);
    EXPECT_EQ(d->zoomPercent, 150);
    EXPECT_EQ(d->viewKind, 2);
    EXPECT_EQ(d->gridPattern, 3);
    EXPECT_EQ(d->gridInterval, 250);
    EXPECT_EQ(d->frameLinesInEffect, 1);
    EXPECT_EQ(d->gridOrigin, 2);
    EXPECT_EQ(PCX_GetEditFlag(card.doc), 0);
    // View settings must not leave an undo step either.
    EXPECT_FALSE(PCX_Undo(card.doc));
}

TEST(Flags, LongValuesStateFlagsAndBackups)
{
    CardFixture card;
    // Slots have their own start values, -1 for slot 0 and 0 for slot 6. A key as unusual as 1234
    // can be stored as well.
    EXPECT_EQ(PCX_GetLongValue(card.doc, 0), -1);
    EXPECT_EQ(PCX_GetLongValue(card.doc, 6), 0);
    PCX_SetLongValue(card.doc, 0, 2);
    PCX_SetLongValue(card.doc, 1234, 7);
    EXPECT_EQ(PCX_GetLongValue(card.doc, 0), 2);
    EXPECT_EQ(PCX_GetLongValue(card.doc, 1234), 7);

    // The handle is the document's own address, so the cast gives access to state that the test
    // reads directly.
    auto* document = reinterpret_cast<qn::pcx::Document*>(card.doc);
    PCX_SetStateFlag(card.doc, 1);
    PCX_SetStateFlag(card.doc, 4);
    PCX_ClearStateFlag(card.doc, 1);
    // Flags are bits: setting 1 and 4 gives 5, and clearing 1 leaves 4.
    EXPECT_EQ(document->StateFlags(), 4);
    // -1 has all bits set, so this clears every flag.
    PCX_ClearStateFlag(card.doc, -1);
    EXPECT_EQ(document->StateFlags(), 0);

    // Started at -1 so that a call that writes nothing would be noticed.
    int done = -1, lapse = -1;
    PCX_GetAutoBackupInfo(card.doc, &done, &lapse);
    EXPECT_EQ(done, 1) << "an unchanged card needs no backup";
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(PCX_GetBackupFileName(card.doc))), u"")
        << "none written yet";
    PCX_GetAreaData(card.doc, 4)->charSize = 700;
    // The layout is what turns the written field into a recorded change; only then is a backup
    // due.
    PCX_LayoutExecute(card.doc, 4);
    PCX_GetAutoBackupInfo(card.doc, &done, &lapse);
    EXPECT_EQ(done, 0);
    EXPECT_GE(lapse, 0);
    // Zero means success here and a negative value failure, unlike the calls that return a true
    // flag.
    ASSERT_EQ(PCX_SaveBackup(card.doc), 0);
    EXPECT_EQ(PCX_GetBackuped(card.doc), 1);
    PCX_GetAutoBackupInfo(card.doc, &done, &lapse);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(document->backupPath)));
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(PCX_GetBackupFileName(card.doc))),
              document->backupPath);
    // Copied before the close, because the document that holds the path is gone afterwards.
    const std::filesystem::path backup(document->backupPath);
    // A later change clears the backed-up flag; closing drops the backup.
    PCX_GetAreaData(card.doc, 4)->charSize = 800;
    PCX_LayoutExecute(card.doc, 4);
    EXPECT_EQ(PCX_GetBackuped(card.doc), 0);
    PCX_Close(card.doc);
    // Gives the fixture a live handle again, so it is not left with the closed one.
    card.doc = PCX_Open();
    EXPECT_FALSE(std::filesystem::exists(backup));
}

TEST(DocumentState, ABackupLeftByAnEarlierRunIsNeverOverwritten)
{
    // A killed run leaves its backup to be taken up at the next start; a card
    // of the next run may sit at the same address and so ask for the same name.
    CardFixture card;
    auto* document = reinterpret_cast<qn::pcx::Document*>(card.doc);
    PCX_GetAreaData(card.doc, 4)->charSize = 700;
    PCX_LayoutExecute(card.doc, 4);
    ASSERT_EQ(PCX_SaveBackup(card.doc), 0);
    const std::filesystem::path left(document->backupPath);
    // The size stands in for the content: if the second backup wrote over this file, its different
    // card could show here.
    const auto leftSize = std::filesystem::file_size(left);
    // With no path remembered, the next backup must pick a name again, for a document at the same
    // address. That brings about the name clash under test.
    document->backupPath.clear();  // as the next run's card starts out

    PCX_GetAreaData(card.doc, 4)->charSize = 800;
    PCX_LayoutExecute(card.doc, 4);
    ASSERT_EQ(PCX_SaveBackup(card.doc), 0);
    const std::filesystem::path written(document->backupPath);
    EXPECT_NE(written, left);
    EXPECT_TRUE(std::filesystem::exists(written));
    ASSERT_TRUE(std::filesystem::exists(left));
    EXPECT_EQ(std::filesystem::file_size(left), leftSize);
    PCX_Close(card.doc);
    card.doc = PCX_Open();
    // Closing removes the file named in backupPath, which is now the second one.
    EXPECT_FALSE(std::filesystem::exists(written));
    EXPECT_TRUE(std::filesystem::exists(left)) << "only the card's own backup goes with it";
    // No card refers to this file any more, so the test has to remove it itself.
    std::filesystem::remove(left);
}

// Counts selection events, so a test can tell one notice per call from one per frame.
class SelectionCounter : public qn::pcx::DocumentEvents {
public:
    int UndoEvent(bool) override { return 0; }
    void SelectionChanged() override { ++changes; }
    int changes = 0;
};

TEST(Selection, LastSelectedCarriesTheSelection)
{
    CardFixture card;
    SelectionCounter events;
    ASSERT_TRUE(qn::pcx::SetDocumentEvents(card.doc, &events));
    // A negative id means that no frame is selected.
    EXPECT_LT(PCX_GetFIDOfCurrentSelectFrame(card.doc), 0);
    PCX_SelectArea(card.doc, 3, 1);
    PCX_SelectArea(card.doc, 4, 1);
    EXPECT_TRUE(PCX_IsSelected(card.doc, 3));
    EXPECT_EQ(PCX_GetFIDOfCurrentSelectFrame(card.doc), PCX_GetAreaData(card.doc, 4)->frameId);
    PCX_SelectArea(card.doc, 4, 0);
    // Deselecting the latest frame hands the role back to the one selected before it, area 3.
    EXPECT_EQ(PCX_GetFIDOfCurrentSelectFrame(card.doc), PCX_GetAreaData(card.doc, 3)->frameId);
    PCX_ReleaseSelect(card.doc);
    EXPECT_FALSE(PCX_IsSelected(card.doc, 3));
    EXPECT_LT(PCX_GetFIDOfCurrentSelectFrame(card.doc), 0);
    // Two selections, one deselection and one release make four; the release counts once as a
    // call.
    EXPECT_EQ(events.changes, 4) << "one selection event per call";
    EXPECT_TRUE(PCX_GetEnableSelectEvent(card.doc));
}

TEST(Selection, DeleteTakesTheSelectedFrames)
{
    CardFixture card;
    PCX_SelectArea(card.doc, 1, 1);
    PCX_SelectArea(card.doc, 4, 1);
    // With -1 the call deletes the selection instead of one index. The area types 0, 1, 2, 5, 6, 9
    // lose indexes 1 and 4, leaving 0, 2, 5, 9, so type 2 moves to index 1 and type 9 to index 3.
    ASSERT_TRUE(PCX_Delete(card.doc, -1));
    ASSERT_EQ(PCX_GetAreaCount(card.doc), 4);
    EXPECT_EQ(PCX_GetAreaData(card.doc, 1)->areaType, 2);
    EXPECT_EQ(PCX_GetAreaData(card.doc, 3)->areaType, 9);
    EXPECT_EQ(PCX_GetEditFlag(card.doc), 1);
}

TEST(Documents, ClearKeepsSideAndPaperAndEmptiesTheRest)
{
    CardFixture card;
    // The pointer is used again after PCX_Clear, so clearing must reset this record in place and
    // not replace it.
    PcxDocumentData* d = PCX_GetDocumentData(card.doc);
    d->side = 1;
    d->paperId = 5;
    // Set away from its default so the check below can see PCX_Clear bring 0x17026 back.
    d->numeralWord = 0;
    EXPECT_FALSE(PCX_IsEmpty(card.doc));
    ASSERT_TRUE(PCX_Clear(card.doc));
    EXPECT_EQ(PCX_GetLastError(card.doc), 0u);
    EXPECT_EQ(PCX_GetAreaCount(card.doc), 0);
    EXPECT_EQ(d->side, 1);
    EXPECT_EQ(d->paperId, 5);
    EXPECT_EQ(d->numeralWord, 0x17026);
    EXPECT_EQ(Text(d->titleHonorific), u"様");
    EXPECT_TRUE(PCX_IsEmpty(card.doc));
}

TEST(Documents, AddresseeFramesAloneLeaveACardEmpty)
{
    CardFixture card;
    // Runs from the end because each deletion moves the later areas down. Indexes 0 to 2, the
    // addressee frames, remain, and they do not count as content.
    for (int i = PCX_GetAreaCount(card.doc) - 1; i >= 3; --i)
        PCX_DeleteArea(card.doc, i);
    EXPECT_TRUE(PCX_IsEmpty(card.doc));
}

}  // namespace
