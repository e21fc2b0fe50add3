/*
 * Rotates or mirrors the selected picture frames in one undo group with redrawing off, collecting
 * a message code for each frame that could not be changed and going on with the next.
 */
#include "card/PictureTurning.h"

#include "card/PictureViewport.h"
#include "card/UndoGroupScope.h"

PictureTurnResult TurnSelectedPictures(PCXDOC document, PictureTurn turn, int value) {
    PictureTurnResult result;
    if (!document)
        return result;
    PCX_SetAutoRedraw(document, 0);
    {
        // The inner block closes the group before redrawing is switched on again.
        CUndoGroupScope group(document);
        for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i) {
            const PcxAreaRecord* record = PCX_IsSelected(document, i) ? PCX_GetAreaData(document, i) : nullptr;
            if (!record || record->areaType != 5)
                continue;
            if (!IsPictureFrameImageAvailable(document, i)) {
                result.messages.push_back(kPictureNotFound);
                continue;
            }
            const int code = turn == PictureTurn::Rotate ? PCX_RotatePicture(document, i, value)
                                                         : PCX_MirrorPicture(document, i, value);
            if (code != 0)
                result.messages.push_back(static_cast<std::uint32_t>(code));
            else
                ++result.turned;
        }
        // Failed or skipped frames alone must not leave an empty undo step, so the group is
        // cancelled while still open.
        if (result.turned == 0)
            group.Cancel();
    }
    PCX_SetAutoRedraw(document, 1);
    return result;
}
