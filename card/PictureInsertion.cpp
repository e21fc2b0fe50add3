/*
 * Puts picture files into a card: as the picture of a frame, as a new frame, or as the paper's
 * background. Dropped files and new frames both go through SetAreaPictureFromFile, which writes
 * the path into the frame's record, lays the area out, and then fits the viewport if asked. The
 * engine's state flags are raised before a change and lowered after it whether or not it worked.
 * Failures travel back as engine codes, with 0 for success.
 */
#include "card/PictureInsertion.h"

#include "card/AreaSelection.h"
#include "card/BackgroundCopy.h"
#include "card/CardDocument.h"
#include "card/LayoutDataHelpers.h"
#include "card/PictureFitting.h"
#include "card/RedrawOffScope.h"
#include "card/UndoGroupScope.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr std::uint32_t kOutOfMemory = 0x0101000A;
constexpr int kPictureFrame = 5;
constexpr int kPictureChanging = 1;
constexpr int kBackgroundChanging = 2;
constexpr int kPictureBackground = 3;

// Asked after a call has failed, so a zero from the engine is replaced by a general code; returned
// as it stands, it would read as success.
std::uint32_t LastError(PCXDOC document) {
    const std::uint32_t code = PCX_GetLastError(document);
    return code != 0 ? code : 0x01010001;
}

}  // namespace

std::uint32_t SetAreaPictureFromFile(PCXDOC document, int area, const std::wstring& path, bool fit) {
    PcxAreaRecord* record = PCX_GetAreaData(document, area);
    if (!record || record->areaType != kPictureFrame)
        return 0x0F8010AF;
    // The old name is taken out before the buffer is overwritten; the failure path below puts it
    // back.
    const std::wstring before = WideBufferText(record->frameText);
    PCX_DoChangePicture(document, area, 1);
    PCX_SetStateFlag(document, kPictureChanging);
    AssignWideBuffer(record->frameText, path);
    // The layout is what takes up the new name. Its error is read here, ahead of the closing
    // calls, so the code belongs to the layout.
    std::uint32_t code = CCardDocument::LayoutArea(document, area) ? 0 : LastError(document);
    PCX_DoChangePicture(document, area, 0);
    PCX_ClearStateFlag(document, kPictureChanging);
    if (code != 0) {
        // The record must not name a file its picture did not come from.
        if (PcxAreaRecord* again = PCX_GetAreaData(document, area))
            AssignWideBuffer(again->frameText, before);
        return code;
    }
    if (fit)
        code = FitPictureAfterChange(document, area);
    return code;
}

std::uint32_t InsertPictureFrameFromFile(PCXDOC document, const std::wstring& path, int x, int y, int* index) {
    if (!document)
        return 0x01010001;
    CUndoGroupScope group(document);
    int area = -1;
    if (const std::uint32_t code = MakeAreaOfKind(document, kPictureFrame, area))
        return code;
    // The position must be set before the layout and is put back to (-1, -1) on both outcomes, or
    // later insertions would inherit this point.
    PCX_SetInsertPosition(document, x, y);
    std::uint32_t code = 0;
    {
        const CRedrawOffScope redraw(document);
        code = SetAreaPictureFromFile(document, area, path, true);
    }
    PCX_SetInsertPosition(document, -1, -1);
    if (code != 0) {
        // Taking the group back removes the new frame with it; a frame the
        // engine kept is removed here.
        group.Cancel();
        if (area < PCX_GetAreaCount(document))
            PCX_DeleteArea(document, area);
        return code;
    }
    PCX_ReleaseSelect(document);
    PCX_SelectArea(document, area, 1);
    if (index)
        *index = area;
    return 0;
}

std::wstring DefaultPicturePath(const std::wstring& programFolder) {
    if (programFolder.empty())
        return {};
    return programFolder + L"\\PCARD\\default.jpg";
}

std::uint32_t DropPictureFile(PCXDOC document, const std::wstring& path, int x, int y, int count) {
    bool replaced = false;
    // With several files or no document n is 0, so the loop is skipped and the file goes to a new
    // frame.
    for (int i = 0, n = count == 1 && document ? PCX_GetAreaCount(document) : 0; i < n; ++i) {
        const PcxAreaRecord* area = PCX_GetAreaData(document, i);
        if (!area || area->areaType != kPictureFrame || !PCX_IsSelected(document, i))
            continue;
        const PcxRect& r = area->rect;
        // Right and bottom edges lie outside: a frame from 100 to 200 takes x = 199 but not x =
        // 200.
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
            continue;
        if (const std::uint32_t code = SetAreaPictureFromFile(document, i, path, true))
            return code;
        replaced = true;
    }
    return replaced ? 0 : InsertPictureFrameFromFile(document, path, x, y);
}

std::uint32_t SetBackgroundPicture(PCXDOC document, const std::wstring& path, int option) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return 0x01010001;
    CBackgroundCopy background(data->documentBackground);
    if (!background.SetPicturePath(path))
        return kOutOfMemory;
    background.value().kind = kPictureBackground;
    background.value().secondPictureFlag = 1;
    background.value().singlePicture = option;
    PCX_SetStateFlag(document, kBackgroundChanging);
    // The result is kept so the flag can be lowered before the failure return. The edit flag is
    // set once the engine has accepted the background.
    const bool set = PCX_SetDocumentBackground(document, background.get()) != 0;
    PCX_ClearStateFlag(document, kBackgroundChanging);
    if (!set)
        return LastError(document);
    PCX_SetEditFlag(document, 1);
    return 0;
}

bool ReportUnusableBackground(PCXDOC document) {
    constexpr DWORD kBackgroundUnusable = 0x0F8011E8;
    if (!document || PCX_CheckDocumentBackground(document) == 0)
        return false;
    ShowErrorCode(kBackgroundUnusable);
    return true;
}
