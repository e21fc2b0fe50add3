#include "card/PaperUnderlay.h"

#include "card/AreaSelection.h"
#include "card/BackgroundCopy.h"
#include "card/CardDocument.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr std::uint32_t kAskRemoveUnderlay = 0x0F8011B0;

bool ClearBackground(PCXDOC document) {
    const PcxDocumentData* data = PCX_GetDocumentData(document);
    if (!data)
        return false;
    CBackgroundCopy background(data->documentBackground);
    background.value().kind = 0;
    return PCX_SetDocumentBackground(document, background.get()) != 0;
}

bool ResetVisibility(PCXDOC document, int firstType, int lastType) {
    const int count = PCX_GetAreaCount(document);
    for (int i = 0; i < count; ++i) {
        PcxAreaRecord* record = PCX_GetAreaData(document, i);
        if (!record || record->areaType < firstType || record->areaType > lastType)
            continue;
        record->visibility = 0;
        CCardDocument::LayoutArea(document, i);
    }
    return true;
}

}  // namespace

bool IsAddressLayoutArea(const PcxAreaRecord& record) {
    return (AreaTypeCommands(record.areaType) & kAreaOfAddressLayout) != 0;
}

int CountNonLayoutFrames(PCXDOC document) {
    int frames = 0;
    const int count = PCX_GetAreaCount(document);
    for (int i = 0; i < count; ++i)
        if (const PcxAreaRecord* record = PCX_GetAreaData(document, i); record && !IsAddressLayoutArea(*record))
            ++frames;
    return frames;
}

bool DeleteNonLayoutFrames(PCXDOC document) {
    for (int i = PCX_GetAreaCount(document) - 1; i >= 0; --i)
        if (const PcxAreaRecord* record = PCX_GetAreaData(document, i); record && !IsAddressLayoutArea(*record))
            PCX_Delete2(document, i, 1);
    return ClearBackground(document);
}

bool ResetAreaVisibility(PCXDOC document) { return ResetVisibility(document, 0, 2); }
bool ResetSenderFrameVisibility(PCXDOC document) { return ResetVisibility(document, 3, 4); }

bool ResetPaperUnderlay(PCXDOC document, bool underlayChosen) {
    if (!document)
        return false;
    const bool ownUnderlay = !PCX_IsOrgSitae(document);
    if (CountNonLayoutFrames(document) == 0) {
        if ((underlayChosen || ownUnderlay) && AskMessageCode(kAskRemoveUnderlay) == kAnswerYes) {
            ClearBackground(document);
            PCX_SetSitae(document, nullptr);
        }
    } else if (AskMessageCode(kAskRemoveUnderlay) == kAnswerYes) {
        DeleteNonLayoutFrames(document);
        if (ownUnderlay)
            PCX_SetSitae(document, nullptr);
    }
    ResetAreaVisibility(document);
    return ResetSenderFrameVisibility(document);
}
