#include "card/AreaSelection.h"

#include "card/CardDocument.h"
#include "card/FontFaces.h"
#include "card/LayoutDataHelpers.h"
#include "card/TextFrameFormat.h"
#include "card/decoration/DecorationProfiles.h"
#include "card/decoration/core/FrameDecorationModel.h"
#include "runtime/win/EngineCalls.h"
#include "uilib/dialog/QxMessageBox.h"

std::uint32_t FindSelectedArea(PCXDOC document, int& index) {
    index = -1;
    const int frameId = PCX_GetFIDOfCurrentSelectFrame(document);
    if (frameId < 0)
        return kNoSelectedFrame;
    const int count = PCX_GetAreaCount(document);
    if (count < 0)
        return PCX_GetLastError(document);
    for (int i = 0; i < count; ++i) {
        const PcxAreaRecord* record = PCX_GetAreaData(document, i);
        if (record && record->frameId == frameId && PCX_IsSelected(document, i)) {
            index = i;
            return 0;
        }
    }
    return kNoSelectedFrame;
}

std::uint32_t GetSelectedAreaData(PCXDOC document, PcxAreaRecord*& record, int& index) {
    record = nullptr;
    if (const std::uint32_t code = FindSelectedArea(document, index))
        return code;
    record = PCX_GetAreaData(document, index);
    return record ? 0 : PCX_GetLastError(document);
}

bool IsAreaTypeSelected(PCXDOC document, int type) {
    for (int i = 0, n = document ? PCX_GetAreaCount(document) : 0; i < n; ++i) {
        const PcxAreaRecord* record = PCX_GetAreaData(document, i);
        if (!record)
            return false;
        if (record->areaType == type && PCX_IsSelected(document, i))
            return true;
    }
    return false;
}

PcxAreaRecord* FindSelectedAreaOfType(PCXDOC document, int type) {
    for (int i = 0, n = document ? PCX_GetAreaCount(document) : 0; i < n; ++i) {
        PcxAreaRecord* record = PCX_GetAreaData(document, i);
        if (record && (type == -1 || record->areaType == type) && PCX_IsSelected(document, i))
            return record;
    }
    return nullptr;
}

bool FindAreaByFrameId(PCXDOC document, std::int32_t frameId, PcxAreaRecord*& record, int& index) {
    if (frameId < 0 || !document)
        return false;
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i) {
        PcxAreaRecord* area = PCX_GetAreaData(document, i);
        if (area && area->frameId == frameId) {
            record = area;
            index = i;
            return true;
        }
    }
    return false;
}

int CountSelectedAreas(PCXDOC document) {
    int selected = 0;
    for (int i = 0, n = document ? PCX_GetAreaCount(document) : 0; i < n; ++i)
        selected += PCX_IsSelected(document, i) ? 1 : 0;
    return selected;
}

PcxAreaRecord* CAreaRef::Record() const { return m_document ? PCX_GetAreaData(m_document, m_index) : nullptr; }

int CAreaRef::GetType() const {
    const PcxAreaRecord* record = Record();
    return record ? record->areaType : -1;
}

PcxRect CAreaRef::GetRect() const {
    const PcxAreaRecord* record = Record();
    return record ? record->rect : PcxRect{};
}

int CAreaRef::GetDirection() const {
    const PcxAreaRecord* record = Record();
    return record ? record->writingDirection : 0;
}

void CAreaRef::SetDirection(int direction) {
    if (PcxAreaRecord* record = Record())
        record->writingDirection = direction;
}

bool CAreaRef::IsVisible() const {
    const PcxAreaRecord* record = Record();
    if (!record)
        return false;
    if (record->visibility == 1)
        return true;
    if (record->visibility == 2)
        return false;
    return PCX_IsVisibleAreaType(m_document, record->areaType) != 0;
}

void CAreaRef::SetVisibility(bool visible) {
    PcxAreaRecord* record = Record();
    if (!record)
        return;
    const bool byDefault = PCX_IsVisibleAreaType(m_document, record->areaType) != 0;
    record->visibility = visible == byDefault ? 0 : (byDefault ? 2 : 1);
}

void CAreaRef::SetVisibilityOverride(int value) {
    if (PcxAreaRecord* record = Record())
        record->visibility = value;
}

bool CAreaRef::Layout() const { return CCardDocument::LayoutArea(m_document, m_index); }

bool IsFrameBehindBackground(PCXDOC document, int index) {
    if (index < 0 && FindSelectedArea(document, index) != 0)
        return false;
    IDispatch* object = document && PCX_GetAreaData(document, index) ? PCX_GetIDispatch(document, index) : nullptr;
    if (!object)
        return false;
    CSprData behind;
    const bool read = SprGetProperty(object, u"BehindOfBG", behind, 0, nullptr);
    object->Release();
    return read && behind.ToBool();
}

std::uint32_t AreaTypeCommands(int areaType, bool item45Frame) {
    switch (areaType) {
    case 0: case 1: case 2: return 0xE;
    case 3: case 4: return 0x6;
    case 5: case 8: return 0x11;
    case 6: return 0x12;
    case 7: case 12: return 0x1;
    case 9: case 10: return item45Frame ? 0x19 : 0x1A;
    default: return 0;
    }
}

std::uint32_t FilterAreaCommands(PCXDOC document, int index, std::uint32_t bits) {
    const PcxAreaRecord* area = document ? PCX_GetAreaData(document, index) : nullptr;
    return area ? bits & AreaTypeCommands(area->areaType, IsOwnItem45Frame(document, index)) : 0;
}

bool IsAreaKeyVisible(PCXDOC document, int type) {
    const int index = document ? FindAreaOfType(document, type) : -1;
    return index >= 0 && CAreaRef(document, index).IsVisible();
}

std::uint32_t ToggleAreaOfType(PCXDOC document, int type) {
    if (!document)
        return 0x01010001;
    PCX_GroupUndoStorage(document, 1);
    int index = FindAreaOfType(document, type);
    if (index < 0) {
        const int count = CreateAreaOfKind(document, type);
        if (count <= 0) {
            PCX_CancelUndoRecord(document);
            PCX_GroupUndoStorage(document, 0);
            return 0x0101000A;
        }
        index = count - 1;
    }
    CAreaRef area(document, index);
    area.SetVisibility(!area.IsVisible());
    const bool laidOut = area.Layout();
    PCX_GroupUndoStorage(document, 0);
    return laidOut ? 0 : PCX_GetLastError(document);
}

std::uint32_t MakeAreaOfKind(PCXDOC document, int kind, int& index) {
    index = -1;
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    const std::int32_t pair[2] = {kind, data && kind >= 0 && kind <= 10 ? data->areaCounts[kind] : 0};
    const int count = data ? PCX_CreateNewArea(document, pair) : 0;
    if (count <= 0)
        return kFrameNotCreated;
    if (const std::uint32_t code = InitTextAreaDefaults(document, count - 1)) {
        PCX_DeleteArea(document, count - 1);
        return code;
    }
    // The line, fill, shadow and shape last confirmed, ready for when the
    // frame is decorated.
    if (PcxAreaRecord* record = PCX_GetAreaData(document, count - 1);
        record && AreaSupportsFeature(document, count - 1, decoration::kFeatureDecoration)) {
        CDecorationProfiles profiles;
        decoration::ApplyNewFrameDecoration(profiles, *record);
    }
    PCX_BackupData(document, count - 1);
    index = count - 1;
    return 0;
}

int CreateAreaOfKind(PCXDOC document, int kind) {
    int index = -1;
    if (const std::uint32_t code = MakeAreaOfKind(document, kind, index)) {
        ShowErrorCode(code);
        return 0;
    }
    return index + 1;
}

std::uint32_t InitTextAreaDefaults(PCXDOC document, int index) {
    PcxAreaRecord* record = PCX_GetAreaData(document, index);
    if (!record)
        return PCX_GetLastError(document);
    const int type = record->areaType;
    if (type != 6 && type != 9 && type != 10)
        return 0;
    // The format last confirmed in the text-frame format dialog for the kind,
    // or the one a new card starts with.
    CTextFrameFormatProfile().ApplyTo(*record);
    fontfaces::UseInstalledFaces(document, *record);
    if (const int largest = PCX_GetMaxCharSize(document, index); largest > 0 && record->charSize > largest)
        record->charSize = largest;
    if (const int line = PCX_GetMaxLineSpace(document, index, record->charSize); line >= 0 && record->lineSpacing > line)
        record->lineSpacing = line;
    if (const int gap = PCX_GetMaxCharSpace(document, index, record->charSize); gap >= 0 && record->charSpacing > gap)
        record->charSpacing = gap;
    record->textColor = 0;
    record->textShadowOn = 0;
    record->textShadowColor = 0x808080;
    record->rotation = 0;
    record->textDecorationColor = 0;
    record->underlineStyle = 0;
    record->textFill = 0;
    record->writingDirection = GetNewTextDirection(document);
    record->verticalScale = 100;
    record->horizontalScale = 100;
    record->flags &= ~0x70u;
    return 0;
}

int GetNewTextDirection(PCXDOC document) {
    int direction = PCX_GetLongValue(document, 0);
    if (direction == -1) {
        const PcxDocumentData* data = PCX_GetDocumentData(document);
        direction = data && data->documentDirection == 1 ? 1 : 2;
        PCX_SetLongValue(document, 0, direction);
    }
    return direction;
}

void SetNewTextDirection(PCXDOC document, int direction) { PCX_SetLongValue(document, 0, direction); }

void SelectAreaOfType(PCXDOC document, int type) {
    bool otherSelected = false, typeSelected = false;
    int last = -1;
    const int count = PCX_GetAreaCount(document);
    for (int i = 0; i < count; ++i) {
        const PcxAreaRecord* record = PCX_GetAreaData(document, i);
        if (!record)
            continue;
        const bool selected = PCX_IsSelected(document, i) != 0;
        if (record->areaType == type) {
            last = i;
            typeSelected = typeSelected || selected;
        } else {
            otherSelected = otherSelected || selected;
        }
    }
    if (otherSelected) {
        for (int i = 0; i < count; ++i)
            PCX_SelectArea(document, i, 0);
        typeSelected = false;
    }
    if (!typeSelected && last >= 0)
        PCX_SelectArea(document, last, 1);
}
