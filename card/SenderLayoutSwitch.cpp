#include "card/SenderLayoutSwitch.h"

#include "card/CardDocument.h"
#include "card/PaperClass.h"
#include "card/UndoGroupScope.h"

namespace {

constexpr std::int32_t kSenderOn = 1, kSenderOff = 2, kEnvelopeSenderSide = 4;
constexpr int kSenderFrameType = 3, kSenderPostalType = 4;
constexpr int kLabelSheetClass = 3;
constexpr std::uint32_t kBadSenderDirection = 0x01010001;

}  // namespace

int GetDocumentSenderDirection(PCXDOC document) {
    const PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    if (!record || record->senderMode == kSenderOff)
        return -1;
    if (GetPaperClass(document) == kLabelSheetClass)
        return 2;
    return record->documentDirection == 3 ? 2 : record->documentDirection;
}

std::uint32_t SetSenderLayout(PCXDOC document, int direction, bool layout) {
    PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    if (!record)
        return document ? PCX_GetLastError(document) : kBadSenderDirection;
    if (direction != -1 && direction != 1 && direction != 2)
        return kBadSenderDirection;
    const bool front = record->side == 0;
    // An envelope's sender side is a paper of its own: the switch leaves it.
    if (front && record->senderMode == kEnvelopeSenderSide)
        return 0;
    CUndoGroupScope group(document);
    if (direction == -1) {
        record->senderMode = kSenderOff;
    } else {
        // A back card keeps its sender, when it has one, on the envelope's sender side.
        if (front)
            record->senderMode = kSenderOn;
        else if (record->senderMode == kSenderOff)
            record->senderMode = kEnvelopeSenderSide;
        for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i)
            if (PcxAreaRecord* frame = PCX_GetAreaData(document, i); frame && frame->areaType == kSenderFrameType)
                frame->writingDirection = direction;
    }
    if (!layout)
        return 0;
    std::uint32_t failure = 0;
    PCX_SetAutoRedraw(document, 0);
    for (int i = 0, n = PCX_GetAreaCount(document); i < n && !failure; ++i) {
        const PcxAreaRecord* frame = PCX_GetAreaData(document, i);
        if (frame && (frame->areaType == kSenderFrameType || frame->areaType == kSenderPostalType) &&
            !CCardDocument::LayoutArea(document, i))
            failure = PCX_GetLastError(document);
    }
    PCX_SetAutoRedraw(document, 1);
    if (!failure)
        PCX_BackupData(document, -1);
    return failure;
}
