#include "card/StampFrame.h"

#include <string>

#include "card/CardDocument.h"
#include "card/FrameEditing.h"
#include "card/LayoutDataHelpers.h"
#include "card/design/SenderSource.h"
#include "runtime/core/SprString.h"
#include "cardcontrols/core/StampControlState.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/text/StampFrameLayout.h"

namespace {

constexpr int kControlFrame = 8;
constexpr std::uint32_t kNoStamp = 0x01010001;

std::uint32_t StampLayoutError(PCXDOC document) {
    const std::uint32_t code = PCX_GetLastError(document);
    return code != 0 ? code : kNoStamp;
}

std::wstring StampDescriptorText(const qn::ctl::StampSettings& settings) {
    const std::u16string text = qn::ctl::FormatStampDescriptor(settings);
    return std::wstring(text.begin(), text.end());
}

qn::pcx::text::StampSize NaturalSize(const qn::ctl::StampSettings& settings) {
    return qn::pcx::text::StampNaturalSize(qn::ctl::NormalizedStampSettings(settings),
                                           qn::pcx::text::EngineMetrics());
}

// The sender's field (layout kind, index) of each slot, in slot order.
struct StampField {
    int kind;
    int index;
};
constexpr StampField kStampFields[qn::ctl::kStampSlots] = {{0, 0}, {1, 0}, {1, 1}, {5, 0}, {5, 1}, {7, 0}, {7, 1}};

// Sizes by row: postal code, address, names, contacts (0.01 mm).
constexpr std::int32_t kStampRowSizes[4] = {300, 350, 600, 280};

}  // namespace

std::vector<int> FindStampAreas(PCXDOC document) {
    std::vector<int> found;
    for (int i = 0, n = document ? PCX_GetAreaCount(document) : 0; i < n; ++i)
        if (StampSettingsOf(document, i))
            found.push_back(i);
    return found;
}

std::optional<qn::ctl::StampSettings> StampSettingsOf(PCXDOC document, int area) {
    const PcxAreaRecord* record = document ? PCX_GetAreaData(document, area) : nullptr;
    if (!record || record->areaType != kControlFrame)
        return std::nullopt;
    const std::wstring descriptor = WideBufferText(record->frameText);
    return qn::ctl::ParseStampDescriptor(std::u16string(descriptor.begin(), descriptor.end()));
}

qn::ctl::StampSettings DefaultStampSettings() {
    qn::ctl::StampSettings settings;
    for (std::size_t i = 0; i < qn::ctl::kStampSlots; ++i) {
        qn::ctl::StampSlot& slot = settings.slots[i];
        slot.faceName = u"ＭＳ 明朝";
        slot.charSize = kStampRowSizes[qn::ctl::kStampSlotPlaces[i].row];
    }
    settings.nameSpacing = 1;
    return settings;
}

void LoadStampDefaultTexts(qn::ctl::StampSettings& settings, const ISenderSource* sender) {
    for (std::size_t i = 0; i < qn::ctl::kStampSlots; ++i) {
        settings.slots[i].text.clear();
        if (!sender)
            continue;
        if (const auto text = sender->GetSenderElementText(kStampFields[i].kind, kStampFields[i].index))
            settings.slots[i].text.assign(text->begin(), text->end());
    }
}

void UseInstalledStampFaces(PCXDOC document, qn::ctl::StampSettings& settings) {
    for (qn::ctl::StampSlot& slot : settings.slots) {
        if (slot.faceName.empty() || PCX_IsExistFont(reinterpret_cast<const PcxChar*>(slot.faceName.c_str())))
            continue;
        CSprString used;
        if (PCX_GetUseFontName(document, reinterpret_cast<const PcxChar*>(slot.faceName.c_str()), 0, &used))
            slot.faceName = std::u16string(used.View());
    }
}

std::uint32_t InsertStampControl(PCXDOC document, const qn::ctl::StampSettings& settings, int& index) {
    index = -1;
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return kNoStamp;
    const PcxRect printable = GetAlignmentReference(document, *data, kBasisPrintable);
    const qn::pcx::text::StampSize size = NaturalSize(settings);
    const PcxRect rect{printable.left, printable.bottom - size.height, printable.left + size.width, printable.bottom};
    return InsertControlFrame(document, StampDescriptorText(settings), rect, index);
}

std::uint32_t ApplyStampToFrame(PCXDOC document, int area, const qn::ctl::StampSettings& settings) {
    const std::uint32_t code = WriteStampToFrame(document, area, settings);
    if (code == 0)
        PCX_UndoClear(document);
    return code;
}

std::uint32_t WriteStampToFrame(PCXDOC document, int area, const qn::ctl::StampSettings& settings) {
    PcxAreaRecord* record = document ? PCX_GetAreaData(document, area) : nullptr;
    if (!record || !StampSettingsOf(document, area))
        return kNoStamp;
    const std::wstring before = WideBufferText(record->frameText);
    const PcxRect beforeRect = record->rect;
    const qn::pcx::text::StampSize size = NaturalSize(settings);
    AssignWideBuffer(record->frameText, StampDescriptorText(settings));
    record->rect.right = record->rect.left + size.width;
    record->rect.bottom = record->rect.top + size.height;
    if (!CCardDocument::LayoutArea(document, area)) {
        const std::uint32_t code = StampLayoutError(document);
        if (PcxAreaRecord* again = PCX_GetAreaData(document, area)) {
            AssignWideBuffer(again->frameText, before);
            again->rect = beforeRect;
            CCardDocument::LayoutArea(document, area);
        }
        return code;
    }
    PCX_BackupData(document, area);
    return 0;
}

std::uint32_t SyncStampToFrame(PCXDOC document, int area, const PcxRect& rect) {
    auto settings = StampSettingsOf(document, area);
    if (!settings)
        return kNoStamp;
    const qn::pcx::text::StampSize size = NaturalSize(*settings);
    const std::int32_t factor =
        qn::ctl::StampScaleFactor(rect.right - rect.left, rect.bottom - rect.top, size.width, size.height);
    if (factor <= 0)
        return kNoStamp;
    qn::ctl::ScaleStampText(*settings, factor);
    if (PcxAreaRecord* record = PCX_GetAreaData(document, area))
        record->rect.left = rect.left, record->rect.top = rect.top;
    return ApplyStampToFrame(document, area, *settings);
}
