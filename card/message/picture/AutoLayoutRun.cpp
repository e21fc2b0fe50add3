/*
 * Checks the selected frame, plans its layout and carries the plan out inside one undo group. The
 * checks come before any frame is changed, so their codes can be returned directly. After that, a
 * failure in moving, pasting, mirroring or the final layout cancels the group.
 */
#include "card/message/picture/AutoLayoutRun.h"

#include "card/AreaSelection.h"
#include "card/CardDocument.h"
#include "card/FrameEditing.h"
#include "card/PictureTurning.h"
#include "card/RedrawOffScope.h"
#include "card/ScopedWaitCursor.h"
#include "card/UndoGroupScope.h"
#include "card/message/picture/AutoLayoutPlan.h"

namespace {

// The undo storage's kind for an area's record.
constexpr int kAreaUndoData = 10;

// Pastes one copy of the clipboard's frame at rect; false when any step fails.
bool PasteCopyAt(PCXDOC document, const PcxRect& rect, int runningNumber, int mirror) {
    // The pasted frame is looked up through the selection, so the old selection is dropped first.
    PCX_ReleaseSelect(document);
    if (!PCX_Paste(document))
        return false;
    PcxAreaRecord* copy = nullptr;
    int index = -1;
    if (GetSelectedAreaData(document, copy, index) != 0)
        return false;
    copy->rect = rect;
    // A copy that should be mirrored but turned no picture counts as a failure and ends the whole
    // run.
    if (mirror != 0 && IsMirroredCopy(runningNumber))
        return TurnSelectedPictures(document, PictureTurn::Mirror, mirror).turned > 0;
    return true;
}

// Makes the copies; the source frame is selected again afterwards.
bool MakeCopies(PCXDOC document, int source, const AutoLayoutPlan& plan, int mirror, IAutoLayoutProgress* progress) {
    // A source that is only moved is a success without copying or showing progress.
    if (plan.copies.empty())
        return true;
    if (progress) {
        progress->Begin(plan.progressTotal);
        progress->Step(1);
    }
    bool done = PCX_Copy(document, -1) != 0;
    for (std::size_t i = 0; done && i < plan.copies.size(); ++i) {
        if (progress)
            progress->Pump();
        const ScopedWaitCursor wait;
        done = PasteCopyAt(document, plan.copies[i], static_cast<int>(i) + 1, mirror);
        // The source was step 1, so the first copy, i = 0, reports step 2.
        if (done && progress)
            progress->Step(static_cast<int>(i) + 2);
    }
    if (done) {
        PCX_ReleaseSelect(document);
        PCX_SelectArea(document, source, 1);
    }
    // Reached after a failed copy too, so that the progress is ended in either case.
    if (progress)
        progress->End();
    return done;
}

int Ask(const AutoLayoutHooks& hooks, std::uint32_t code) { return hooks.ask ? hooks.ask(code) : 5; }

}  // namespace

std::uint32_t RunAutoLayout(PCXDOC document, const AutoLayoutChoice& choice, const AutoLayoutHooks& hooks) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return document ? PCX_GetLastError(document) : kAutoLayoutFailed;
    PcxAreaRecord* frame = nullptr;
    int source = -1;
    // The record is read only after the lookup has succeeded, as the pointer starts out null.
    if (GetSelectedAreaData(document, frame, source) != 0 || frame->areaType != kPictureAreaType)
        return kAutoLayoutNoPicture;
    const PcxRect target = GetAlignmentReference(document, *data, choice.printable ? kBasisPrintable : kBasisPaper);
    const AutoLayoutPlan plan = PlanAutoLayout(choice.type, frame->rect, target);
    if (!plan.fits)
        return kAutoLayoutTooLarge;
    if (hooks.otherFramesBlocked && hooks.otherFramesBlocked()) {
        if (Ask(hooks, kAutoLayoutOnlyPicture) != 5)
            return kAutoLayoutDeclined;
        // Narrows the selection to the picture frame before MakeCopies copies it, so the other
        // frames are not taken along.
        PCX_ReleaseSelect(document);
        PCX_SelectArea(document, source, 1);
    }

    const ScopedWaitCursor wait;
    const CUndoGroupScope group(document);
    bool done = false;
    {
        // This scope closes before the group is cancelled below.
        const CRedrawOffScope redraw(document);
        if (PcxAreaRecord* record = PCX_GetAreaData(document, source)) {
            // Kept for the undo step first: a run cancelled half way puts the
            // frame back where it was.
            PCX_UndoStoreData(document, kAreaUndoData, record);
            record->rect = plan.source;
            // The areas are laid out once, after the last copy, and only if all copies were made.
            done = MakeCopies(document, source, plan, choice.mirror, hooks.progress) &&
                   CCardDocument::LayoutAllAreas(document, true);
        }
    }
    if (!done) {
        group.Cancel();
        return kAutoLayoutFailed;
    }
    return 0;
}
