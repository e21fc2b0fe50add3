/*
 * Puts text and direction into text frames and takes them back when the engine cannot lay the
 * frame out. WriteSelectedTextFrames collects the selected ids and hands them to WriteTextFrames,
 * which can also be given ids collected earlier; AddTextFrameTo makes a frame first. Each change
 * runs in an undo group that is cancelled on failure, and the error goes to report if there is
 * one.
 */
#include "card/message/TextFrameWriter.h"

#include <algorithm>

#include "card/AreaSelection.h"
#include "card/CardDocument.h"
#include "card/LayoutDataHelpers.h"
#include "card/UndoGroupScope.h"

namespace {
// The undo flag that tells the text screen to read the card again when the
// step is undone or redone.
constexpr int kUndoFlagKind = 5, kTextScreenFlag = 1;
}  // namespace

// Ids are collected, not area indexes, so that a later WriteTextFrames can find the same frames by
// their records.
std::vector<int> SelectedTextFrameIds(PCXDOC document) {
    std::vector<int> ids;
    for (int i = 0; document && i < PCX_GetAreaCount(document); ++i)
        if (const PcxAreaRecord* record = PCX_IsSelected(document, i) ? PCX_GetAreaData(document, i) : nullptr;
            record && record->areaType == 6)
            ids.push_back(record->frameId);
    return ids;
}

int WriteSelectedTextFrames(PCXDOC document, const std::wstring& text, int direction,
                            const TextFrameErrorReport& report) {
    return WriteTextFrames(document, SelectedTextFrameIds(document), text, direction, report);
}

// Ids no longer on the card are passed over without an error: with ids 12 and 15 and only 15 left,
// one frame is written and 1 returned. A failed frame does not stop the others.
int WriteTextFrames(PCXDOC document, const std::vector<int>& frameIds, const std::wstring& text, int direction,
                    const TextFrameErrorReport& report) {
    int written = 0;
    for (int i = 0; document && i < PCX_GetAreaCount(document); ++i) {
        PcxAreaRecord* record = PCX_GetAreaData(document, i);
        if (!record || record->areaType != 6 ||
            std::find(frameIds.begin(), frameIds.end(), record->frameId) == frameIds.end())
            continue;
        CUndoGroupScope group(document);
        PCX_UndoStoreFlag(document, kUndoFlagKind, kTextScreenFlag, 0);
        // Both old values are copied before the record is overwritten, since the failure path
        // below restores them.
        const std::wstring oldText = WideBufferText(record->frameText);
        const int oldDirection = record->writingDirection;
        AssignWideBuffer(record->frameText, text);
        record->writingDirection = direction;
        if (CCardDocument::LayoutArea(document, i)) {
            ++written;
            continue;
        }
        // The user's frame is not given up for a text that did not fit.
        const DWORD code = PCX_GetLastError(document);
        // The record is fetched anew because the layout has run since the first pointer was taken.
        if (PcxAreaRecord* again = PCX_GetAreaData(document, i)) {
            AssignWideBuffer(again->frameText, oldText);
            again->writingDirection = oldDirection;
        }
        group.Cancel();
        if (report)
            report(code);
    }
    return written;
}

int AddTextFrameTo(PCXDOC document, const std::wstring& text, int direction, const TextFrameErrorReport& report) {
    if (!document)
        return -1;
    CUndoGroupScope group(document);
    int index = -1;
    if (const std::uint32_t code = MakeAreaOfKind(document, 6, index)) {
        group.Cancel();
        if (report)
            report(code);
        return -1;
    }
    if (PcxAreaRecord* record = PCX_GetAreaData(document, index)) {
        record->writingDirection = direction;
        AssignWideBuffer(record->frameText, text);
        if (CCardDocument::LayoutArea(document, index))
            return index;
    }
    // The code is read before the group is cancelled and the area deleted, so that neither call
    // can replace it.
    const DWORD code = PCX_GetLastError(document);
    group.Cancel();
    PCX_DeleteArea(document, index);
    if (report)
        report(code);
    return -1;
}
