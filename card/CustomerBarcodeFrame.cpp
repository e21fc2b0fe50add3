#include "card/CustomerBarcodeFrame.h"

#include <algorithm>

#include "addressbook/Adl.h"
#include "card/AreaSelection.h"
#include "card/CardDocument.h"
#include "card/DecimalValue.h"
#include "card/FrameEditing.h"
#include "card/InsertedItemText.h"
#include "card/LayoutDataHelpers.h"
#include "card/UndoGroupScope.h"
#include "cardcontrols/core/BarcodeControlState.h"
#include "postal/core/AddressNormalizer.h"
#include "postal/core/AddressSplitter.h"
#include "postal/core/ZipLibrary.h"
#include "postal/core/ZipLookup.h"

namespace {

constexpr int kObjectFrame = 8;
constexpr std::int32_t kSideways = 3;
constexpr std::uint32_t kNoObject = 0x01010001;

std::uint32_t LastError(PCXDOC document) {
    const std::uint32_t code = PCX_GetLastError(document);
    return code != 0 ? code : kNoObject;
}

std::optional<qn::ctl::BarcodeControlState> StateOf(const PcxAreaRecord& record) {
    if (record.areaType != kObjectFrame)
        return std::nullopt;
    const std::wstring descriptor = WideBufferText(record.frameText);
    return qn::ctl::ParseBarcodeDescriptor(std::u16string(descriptor.begin(), descriptor.end()));
}

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

int FindCustomerBarcodeArea(PCXDOC document) {
    for (int i = 0, n = document ? PCX_GetAreaCount(document) : 0; i < n; ++i)
        if (const PcxAreaRecord* record = PCX_GetAreaData(document, i); record && StateOf(*record))
            return i;
    return -1;
}

std::uint32_t InsertCustomerBarcode(PCXDOC document, int& index) {
    index = -1;
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return kNoObject;
    if (const int found = FindCustomerBarcodeArea(document); found >= 0) {
        index = found;
        return 0;
    }
    PcxRect range{};
    if (!PCX_GetBarcodeMoveRange(document, &range, 0))
        return LastError(document);
    qn::ctl::BarcodeControlState state;
    state.orientation = data->documentDirection == kSideways ? 1 : 0;
    const qn::ctl::BarcodeFrameSize size = qn::ctl::BarcodeControlSize(state.orientation == 1, state.postSize);

    const PcxRect rect{range.right - size.width, range.bottom - size.height, range.right, range.bottom};
    return InsertControlFrame(document, Wide(qn::ctl::FormatBarcodeDescriptor(state)), rect, index);
}

std::uint32_t SetCustomerBarcodeCode(PCXDOC document, int area, std::u16string_view data) {
    PcxAreaRecord* record = document ? PCX_GetAreaData(document, area) : nullptr;
    const auto state = record ? StateOf(*record) : std::nullopt;
    if (!state)
        return kNoObject;
    qn::ctl::BarcodeControlState changed = *state;
    changed.code = qn::ctl::CleanBarcodeCode(data);
    if (changed == *state)
        return 0;
    const std::wstring before = WideBufferText(record->frameText);
    AssignWideBuffer(record->frameText, Wide(qn::ctl::FormatBarcodeDescriptor(changed)));
    if (CCardDocument::LayoutArea(document, area))
        return 0;
    const std::uint32_t code = LastError(document);
    if (PcxAreaRecord* again = PCX_GetAreaData(document, area))
        AssignWideBuffer(again->frameText, before);
    return code;
}

std::optional<std::int32_t> CustomerBarcodeOrientation(PCXDOC document, int area) {
    const PcxAreaRecord* record = document ? PCX_GetAreaData(document, area) : nullptr;
    const auto state = record ? StateOf(*record) : std::nullopt;
    return state ? std::optional<std::int32_t>(state->orientation) : std::nullopt;
}

std::optional<std::int32_t> CustomerBarcodePostSize(PCXDOC document, int area) {
    const PcxAreaRecord* record = document ? PCX_GetAreaData(document, area) : nullptr;
    const auto state = record ? StateOf(*record) : std::nullopt;
    return state ? std::optional<std::int32_t>(state->postSize) : std::nullopt;
}

namespace {

// The barcode's state and its own size at the frame's top left, laid out;
// the frame as it was when the layout is refused.
std::uint32_t PutBarcodeState(PCXDOC document, int area, const qn::ctl::BarcodeControlState& state) {
    PcxAreaRecord* record = PCX_GetAreaData(document, area);
    if (!record)
        return kNoObject;
    const std::wstring before = WideBufferText(record->frameText);
    const PcxRect beforeRect = record->rect;
    const qn::ctl::BarcodeFrameSize size = qn::ctl::BarcodeControlSize(state.orientation == 1, state.postSize);
    AssignWideBuffer(record->frameText, Wide(qn::ctl::FormatBarcodeDescriptor(state)));
    record->rect.right = record->rect.left + size.width;
    record->rect.bottom = record->rect.top + size.height;
    // A barcode turned upright at the bottom of the card would hang off the
    // paper: it moves back onto it.
    if (const PcxDocumentData* data = PCX_GetDocumentData(document)) {
        const SIZE sheet = GetDocPaperSize(*data);
        const PcxRect paper = AddEnvelopeOffset(*data, {0, 0, sheet.cx, sheet.cy});
        const std::int32_t dx = std::max<std::int32_t>(0, record->rect.right - paper.right);
        const std::int32_t dy = std::max<std::int32_t>(0, record->rect.bottom - paper.bottom);
        const std::int32_t left = std::max<std::int32_t>(paper.left, record->rect.left - dx);
        const std::int32_t top = std::max<std::int32_t>(paper.top, record->rect.top - dy);
        record->rect = {left, top, left + size.width, top + size.height};
    }
    if (CCardDocument::LayoutArea(document, area))
        return 0;
    const std::uint32_t code = LastError(document);
    if (PcxAreaRecord* again = PCX_GetAreaData(document, area)) {
        AssignWideBuffer(again->frameText, before);
        again->rect = beforeRect;
    }
    return code;
}

}  // namespace

std::uint32_t SetCustomerBarcodeFormat(PCXDOC document, int area, std::int32_t orientation, std::int32_t postSize) {
    const PcxAreaRecord* record = document ? PCX_GetAreaData(document, area) : nullptr;
    const auto state = record ? StateOf(*record) : std::nullopt;
    if (!state)
        return kNoObject;
    qn::ctl::BarcodeControlState changed = *state;
    changed.orientation = orientation == 1 ? 1 : 0;
    changed.postSize = postSize;
    return PutBarcodeState(document, area, qn::ctl::NormalizedBarcodeState(changed));
}

std::uint32_t RefitCustomerBarcode(PCXDOC document, int area) {
    const PcxAreaRecord* record = document ? PCX_GetAreaData(document, area) : nullptr;
    const auto state = record ? StateOf(*record) : std::nullopt;
    if (!state)
        return kNoObject;
    const qn::ctl::BarcodeFrameSize size = qn::ctl::BarcodeControlSize(state->orientation == 1, state->postSize);
    if (record->rect.right - record->rect.left == size.width && record->rect.bottom - record->rect.top == size.height)
        return 0;
    return PutBarcodeState(document, area, *state);
}

std::int32_t BarcodePostSizeOfText(std::wstring_view text) {
    // Whole points and one decimal; what follows is dropped, not rounded
    // (read as a double, 8.1 x 10 would truncate to 80).
    std::int32_t whole = 0, tenths = 0;
    bool point = false, tenthSeen = false;
    for (wchar_t ch : text) {
        if (ch == L'.' && !point) {
            point = true;
        } else if (ch >= L'0' && ch <= L'9') {
            if (!point)
                whole = std::min(whole * 10 + (ch - L'0'), 1000);
            else if (!tenthSeen) {
                tenths = ch - L'0';
                tenthSeen = true;
            }
        } else {
            break;
        }
    }
    return std::clamp(whole * 10 + tenths, 80, 115);
}

std::wstring BarcodePostSizeText(std::int32_t postSize) {
    return CDecimalValue(postSize, 1).Format();
}

std::optional<BarcodeAddressItems> BarcodeItemsOfTab(int tab) {
    switch (tab) {
    case 11: return BarcodeAddressItems{33, 34, 35};
    case 12: return BarcodeAddressItems{49, 50, 51};
    case 13: return BarcodeAddressItems{122, 123, 124};
    case 14: return BarcodeAddressItems{137, 138, 139};
    case 15: return BarcodeAddressItems{152, 153, 154};
    default: return std::nullopt;
    }
}

std::u16string CustomerBarcodeText(int tab, IItemTextSource& items, const qn::postal::BarcodeServices& services) {
    const auto which = BarcodeItemsOfTab(tab);
    if (!which)
        return {};
    std::u16string code, line1, line2;
    items.ReadItem(which->postalCode, code);
    items.ReadItem(which->address1, line1);
    items.ReadItem(which->address2, line2);
    return qn::postal::BuildCustomerBarcodeData(code, line1 + u' ' + line2, services);
}

qn::postal::BarcodeServices ProgramBarcodeServices() {
    using qn::postal::CZipLibrary;
    qn::postal::BarcodeServices services;
    services.split = [](std::u16string_view address) -> std::optional<std::vector<qn::postal::AddressPart>> {
        return qn::postal::SplitAddress(CZipLibrary::Instance().Lookup(), address);
    };
    services.lookupCode = [](std::u16string_view address) -> std::u16string {
        const qn::postal::CZipLookup* lookup = CZipLibrary::Instance().Lookup();
        if (!lookup)
            return {};
        const auto answer = lookup->CodeOfAddress(address, true, true);
        return answer.Found() ? qn::postal::FormatPostalCode(answer.code) : std::u16string();
    };
    return services;
}

std::uint32_t UpdateBarcodeFromRecord(PCXDOC document, IItemTextSource& items) {
    const int area = FindCustomerBarcodeArea(document);
    if (area < 0)
        return 0;
    const int tab = ADL_GetAtesakiTab(ADL_GetRidNow(1));
    return SetCustomerBarcodeCode(document, area, CustomerBarcodeText(tab, items, ProgramBarcodeServices()));
}
