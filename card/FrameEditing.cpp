#include "card/FrameEditing.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "card/AreaSelection.h"
#include "card/ScopedWaitCursor.h"
#include "card/CardDocument.h"
#include "card/LayoutDataHelpers.h"
#include "card/PictureViewport.h"
#include "card/RedrawOffScope.h"
#include "card/UndoGroupScope.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// Types allowed to be cut and copied (capability 0); every type 0-10 has capability 2.
bool TypeMayBeCutOrCopied(int type) { return type >= 5 && type <= 9; }

bool IsEmbeddedFrameOf(const PcxAreaRecord& record, const wchar_t* progId) {
    if (record.areaType != 8)
        return false;
    // The frame keeps the object's descriptor, which starts with its ProgID.
    const std::wstring descriptor = WideBufferText(record.frameText);
    const std::size_t length = std::wcslen(progId);
    return descriptor.size() >= length && ::CompareStringOrdinal(descriptor.c_str(), static_cast<int>(length), progId,
                                                                 static_cast<int>(length), TRUE) == CSTR_EQUAL;
}

// Deselects the selected frames the operation may not take; true when some remain.
bool KeepOnlyMovableFrames(PCXDOC document, int operation) {
    bool remains = false;
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i) {
        if (!PCX_IsSelected(document, i))
            continue;
        const PcxAreaRecord* record = PCX_GetAreaData(document, i);
        if (record && (!CanCutOrCopyArea(*record, operation) || IsCustomerBarcodeArea(*record)))
            PCX_SelectArea(document, i, 0);
        else
            remains = true;
    }
    return remains;
}

PcxRect LessMargins(PcxRect rect, const PcxRect& margins) {
    rect.left += margins.left;
    rect.top += margins.top;
    rect.right -= margins.right;
    rect.bottom -= margins.bottom;
    return rect;
}

void MoveBy(PcxRect& rect, std::int32_t dx, std::int32_t dy) {
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
}

// The rectangle edge moves to the reference; the size is kept.
void AlignRect(PcxRect& frame, const PcxRect& reference, int edge) {
    switch (edge) {
    case 1: MoveBy(frame, 0, (reference.top + reference.bottom) / 2 - (frame.top + frame.bottom) / 2); break;
    case 2: MoveBy(frame, (reference.left + reference.right) / 2 - (frame.left + frame.right) / 2, 0); break;
    case 3: MoveBy(frame, 0, reference.top - frame.top); break;
    case 4: MoveBy(frame, 0, reference.bottom - frame.bottom); break;
    case 5: MoveBy(frame, reference.left - frame.left, 0); break;
    case 6: MoveBy(frame, reference.right - frame.right, 0); break;
    default: break;
    }
}

// The new rectangle of a frame matched in size; false for an unknown kind.
// One side of a matched frame: the reference's edges, or from the last
// selected frame only its length.
void MatchSide(std::int32_t& nearEdge, std::int32_t& farEdge, std::int32_t refNear, std::int32_t refFar, int basis) {
    if (basis == kBasisLastFrame) {
        farEdge = nearEdge + (refFar - refNear);
    } else {
        nearEdge = refNear;
        farEdge = refFar;
    }
}

bool MatchRect(PcxRect& frame, const PcxRect& reference, int kind, int basis, bool keepProportions) {
    const double width = frame.right - frame.left;
    const double height = std::max<std::int32_t>(1, frame.bottom - frame.top);
    switch (kind) {
    case 0:
        MatchSide(frame.left, frame.right, reference.left, reference.right, basis);
        MatchSide(frame.top, frame.bottom, reference.top, reference.bottom, basis);
        return true;
    case 1:
        if (keepProportions)
            frame.right = frame.left + static_cast<std::int32_t>(width * (reference.bottom - reference.top) / height);
        MatchSide(frame.top, frame.bottom, reference.top, reference.bottom, basis);
        return true;
    case 2:
        if (keepProportions)
            frame.bottom = frame.top + static_cast<std::int32_t>((reference.right - reference.left) * height /
                                                                 std::max(1.0, width));
        MatchSide(frame.left, frame.right, reference.left, reference.right, basis);
        return true;
    default:
        return false;
    }
}

// The selected areas with a record, in index order.
std::vector<int> SelectedAreas(PCXDOC document) {
    std::vector<int> selected;
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i)
        if (PCX_IsSelected(document, i) && PCX_GetAreaData(document, i))
            selected.push_back(i);
    return selected;
}

}  // namespace

bool IsStampArea(const PcxAreaRecord& record) { return IsEmbeddedFrameOf(record, kStampProgId); }

bool IsCustomerBarcodeArea(const PcxAreaRecord& record) {
    return IsEmbeddedFrameOf(record, kCustomerBarcodeProgId);
}

std::uint32_t InsertControlFrame(PCXDOC document, const std::wstring& descriptor, const PcxRect& rect, int& index) {
    index = -1;
    int area = -1;
    {
        CUndoGroupScope group(document);
        if (const std::uint32_t code = MakeAreaOfKind(document, 8, area))
            return code;
        std::uint32_t code = kNotAllowed;
        if (PcxAreaRecord* record = PCX_GetAreaData(document, area)) {
            AssignWideBuffer(record->frameText, descriptor);
            record->rect = rect;
            if (CCardDocument::LayoutArea(document, area))
                code = 0;
            else if (const std::uint32_t engine = PCX_GetLastError(document))
                code = engine;
        }
        if (code != 0) {
            group.Cancel();
            if (area < PCX_GetAreaCount(document))
                PCX_DeleteArea(document, area);
            return code;
        }
        PCX_BackupData(document, area);
    }
    PCX_UndoClear(document);
    index = area;
    return 0;
}

bool CanCutOrCopyArea(const PcxAreaRecord& record, int operation) {
    switch (operation) {
    case 0:
    case 2:
    case 3: return TypeMayBeCutOrCopied(record.areaType);
    case 1:
    case 4: return record.areaType >= 0 && record.areaType <= 10;
    default: return false;
    }
}

std::uint32_t CutSelectedFrames(PCXDOC document) {
    const ScopedWaitCursor wait;
    if (!KeepOnlyMovableFrames(document, 3))
        return kNothingToCut;
    CUndoGroupScope group(document);
    if (PCX_Cut(document, -1))
        return 0;
    group.Cancel();
    return PCX_GetLastError(document);
}

std::uint32_t CopySelectedFrames(PCXDOC document) {
    const ScopedWaitCursor wait;
    if (!KeepOnlyMovableFrames(document, 2))
        return kNothingToCopy;
    return PCX_Copy(document, -1) ? 0 : PCX_GetLastError(document);
}

std::uint32_t PasteFrames(PCXDOC document) {
    CUndoGroupScope group(document);
    PCX_ReleaseSelect(document);
    const CRedrawOffScope redraw(document);
    if (PCX_Paste(document))
        return 0;
    group.Cancel();
    return PCX_GetLastError(document);
}

std::uint32_t DeleteSelectedFrames(PCXDOC document) {
    const ScopedWaitCursor wait;
    const CRedrawOffScope redraw(document);
    CUndoGroupScope group(document);
    bool senderSelected = false;
    int messageFrame = -1;
    int others = 0;
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i) {
        const PcxAreaRecord* record = PCX_IsSelected(document, i) ? PCX_GetAreaData(document, i) : nullptr;
        if (!record)
            continue;
        const int type = record->areaType;
        if (type <= 4) {
            // The address layout's frames stay in the card, hidden, so that
            // the insert menu can show them again: the engine's delete of the
            // selection must not take them.
            PCX_SelectArea(document, i, 0);
            if (type <= 2 && IsAreaKeyVisible(document, type))
                if (const std::uint32_t code = ToggleAreaOfType(document, type))
                    return code;
            senderSelected = senderSelected || type >= 3;
        } else if (type == 10) {
            PCX_SelectArea(document, i, 0);
            messageFrame = i;
        } else {
            ++others;
        }
    }
    if (senderSelected && IsAreaKeyVisible(document, 3))
        if (const std::uint32_t code = ToggleAreaOfType(document, 3))
            return code;
    if (messageFrame >= 0 && !PCX_Delete2(document, messageFrame, 1))
        return PCX_GetLastError(document);
    if (others > 0 && !PCX_Delete(document, -1))
        return PCX_GetLastError(document);
    return 0;
}

std::uint32_t ChangeFrameZOrder(PCXDOC document, int operation) {
    const ScopedWaitCursor wait;
    PcxAreaRecord* record = nullptr;
    int index = -1;
    if (const std::uint32_t code = GetSelectedAreaData(document, record, index))
        return code;
    const int selected = CountSelectedAreas(document);
    if (selected == 0)
        return kNoSelectedFrame;
    CUndoGroupScope group(document);
    if (PCX_MoveFrame(document, selected == 1 ? index : -1, operation))
        return 0;
    group.Cancel();
    return PCX_GetLastError(document);
}

PcxRect GetAlignmentReference(PCXDOC document, const PcxDocumentData& data, int basis) {
    if (basis == kBasisLastFrame) {
        PcxAreaRecord* record = nullptr;
        int index = -1;
        return GetSelectedAreaData(document, record, index) == 0 ? record->rect : PcxRect{};
    }
    const SIZE paper = GetDocPaperSize(data);
    const PcxRect whole{0, 0, paper.cx, paper.cy};
    // The paper is the card, beside an envelope's opened flap.
    return AddEnvelopeOffset(data, basis == kBasisPrintable ? LessMargins(whole, data.paperMargins) : whole);
}

namespace {

// The rectangle an arrangement refers to; 0 or the engine's error.
std::uint32_t ReadReference(PCXDOC document, int basis, PcxRect& reference) {
    const PcxDocumentData* data = PCX_GetDocumentData(document);
    if (!data)
        return PCX_GetLastError(document);
    reference = GetAlignmentReference(document, *data, basis);
    return 0;
}

}  // namespace

std::uint32_t AlignSelectedFrames(PCXDOC document, int edge, int basis) {
    const ScopedWaitCursor wait;
    PcxRect reference{};
    if (const std::uint32_t code = ReadReference(document, basis, reference))
        return code;
    const std::vector<int> selected = SelectedAreas(document);
    if (selected.empty())
        return kNoFrameToArrange;
    CUndoGroupScope group(document);
    for (int i : selected) {
        PcxAreaRecord* record = PCX_GetAreaData(document, i);
        PcxRect rect = record->rect;
        AlignRect(rect, reference, edge);
        record->rect = rect;
    }
    if (CCardDocument::LayoutAllAreas(document, true))
        return 0;
    group.Cancel();
    return PCX_GetLastError(document);
}

std::uint32_t MatchSelectedFrameSizes(PCXDOC document, int kind, int basis) {
    const ScopedWaitCursor wait;
    PcxRect reference{};
    if (const std::uint32_t code = ReadReference(document, basis, reference))
        return code;
    CUndoGroupScope group(document);
    std::uint32_t code = kNoFrameToArrange;
    int handled = 0;
    for (int i : SelectedAreas(document)) {
        PcxAreaRecord* record = PCX_GetAreaData(document, i);
        if (IsStampArea(*record) || IsCustomerBarcodeArea(*record))
            continue;
        const bool keepProportions = record->areaType == 5 || record->areaType == 7 || record->areaType == 8;
        PcxRect rect = record->rect;
        if (!MatchRect(rect, reference, kind, basis, keepProportions)) {
            code = kNotAllowed;
            continue;
        }
        record->rect = rect;
        ++handled;
    }
    if (handled == 0)
        return code;
    if (CCardDocument::LayoutAllAreas(document, true))
        return 0;
    group.Cancel();
    return PCX_GetLastError(document);
}

std::uint32_t RestoreFrameSize(PCXDOC document, bool proportionsOnly) {
    PcxAreaRecord* record = nullptr;
    int index = -1;
    if (const std::uint32_t code = GetSelectedAreaData(document, record, index))
        return code;
    if (record->areaType != 5 && record->areaType != 7 && record->areaType != 8)
        return 0;
    CUndoGroupScope group(document);
    PCX_UndoStoreData(document, 10, record);
    // A picture cropped to another shape takes the shape of what it shows.
    PictureGeometry picture;
    if (proportionsOnly && record->areaType == 5 && ReadPictureGeometry(document, index, picture) == 0 &&
        !IsViewportProportional(picture.picture, picture.extent)) {
        const std::uint32_t code = RestorePictureProportions(document, index);
        if (code)
            group.Cancel();
        return code;
    }
    const bool resized = proportionsOnly ? PCX_FrameRetio(document, index, -1, 0) : PCX_FrameRetio(document, index, 100, 1);
    if (!resized) {
        const std::uint32_t code = PCX_GetLastError(document);
        group.Cancel();
        return code;
    }
    PCX_GetFrameRectZuri(document, index, &record->rect);
    PCX_BackupData(document, index);
    return 0;
}

void ScaleFramesToPaper(PCXDOC document, int newWidth, int newHeight, int oldWidth, int oldHeight) {
    if (oldWidth <= 0 || oldHeight <= 0)
        return;
    const double sx = static_cast<double>(newWidth) / oldWidth;
    const double sy = static_cast<double>(newHeight) / oldHeight;
    const auto scaled = [](std::int32_t v, double s) { return static_cast<std::int32_t>(v * s); };
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i) {
        PcxAreaRecord* record = PCX_GetAreaData(document, i);
        if (!record)
            continue;
        PcxRect& r = record->rect;
        if (IsStampArea(*record) || IsCustomerBarcodeArea(*record)) {
            // The post office reads the barcode at its own size.
            MoveBy(r, scaled(r.left, sx) - r.left, scaled(r.top, sy) - r.top);
        } else {
            r = {scaled(r.left, sx), scaled(r.top, sy), scaled(r.right, sx), scaled(r.bottom, sy)};
        }
    }
}

int FramesFitPaper(PCXDOC document, int shiftX, int shiftY) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return -1;
    // Sender frames the layout does not print count for nothing.
    const bool noSender = data->senderMode == 2 || data->senderMode == 8;
    const bool postalInSender = data->senderPostalPlacement == 4;
    PcxRect box{};
    bool any = false;
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i) {
        const PcxAreaRecord* record = PCX_GetAreaData(document, i);
        if (!record) {
            ShowErrorCode(PCX_GetLastError(document));
            return -1;
        }
        const int type = record->areaType;
        if (!CAreaRef(document, i).IsVisible() || (type == 4 && postalInSender) ||
            ((type == 3 || type == 4) && noSender))
            continue;
        const PcxRect& r = record->rect;
        box = any ? PcxRect{std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                            std::max(box.bottom, r.bottom)}
                  : r;
        any = true;
    }
    if (!any)
        return 1;
    const SIZE paper = GetDocPaperSize(*data);
    const PcxRect& m = data->paperMargins;
    const bool fits = box.left + shiftX + 1 >= m.left && box.top + shiftY + 1 >= m.top &&
                      box.right + shiftX <= paper.cx - m.right && box.bottom + shiftY <= paper.cy - m.bottom;
    return fits ? 1 : 0;
}

bool IsBarcodeInReadableArea(PCXDOC document) {
    for (int i = 0, n = document ? PCX_GetAreaCount(document) : 0; i < n; ++i) {
        const PcxAreaRecord* record = PCX_GetAreaData(document, i);
        if (!record || !IsCustomerBarcodeArea(*record))
            continue;
        PcxRect allowed{}, forbidden{};
        if (!PCX_GetBarcodeMoveRange(document, &allowed, 0))
            return true;
        const PcxRect& r = record->rect;
        if (r.left < allowed.left || r.top < allowed.top || r.right > allowed.right || r.bottom > allowed.bottom)
            return false;
        if (!PCX_GetBarcodeMoveRange(document, &forbidden, 1))
            return true;
        return r.right <= forbidden.left || r.left >= forbidden.right || r.bottom <= forbidden.top ||
               r.top >= forbidden.bottom;
    }
    return true;
}

void SelectAllFrames(PCXDOC document) {
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i)
        PCX_SelectArea(document, i, 1);
}
