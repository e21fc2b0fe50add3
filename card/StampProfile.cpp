#include "card/StampProfile.h"

#include <algorithm>

namespace {

constexpr int kStampProfileSlotItems = 6;
constexpr int kStampProfileSlotsEnd = kStampProfileSlotItems * static_cast<int>(qn::ctl::kStampSlots);  // item 42
constexpr int kStampProfileKeptItems[9] = {51, 52, 53, 54, 55, 56, 58, 59, 60};

}  // namespace

CStampProfile::CStampProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CStampProfile::ExchangeItem(int item, int kind, int mode) {
    if (item >= 1 && item <= kStampProfileSlotsEnd) {
        Slot& slot = slots[static_cast<std::size_t>((item - 1) / kStampProfileSlotItems)];
        std::int32_t* fields[kStampProfileSlotItems - 1] = {&slot.bold, &slot.italic, &slot.charSize, &slot.charSpace,
                                                &slot.charAlign};
        const int field = (item - 1) % kStampProfileSlotItems;
        if (field == 0)
            ExchangeWideString(item, slot.faceName, kind, mode);
        else
            ExchangeInt(item, *fields[field - 1], kind, mode);
        return;
    }
    switch (item) {
    case 43: ExchangeInt(item, design, kind, mode); return;
    case 44: ExchangeInt(item, direction, kind, mode); return;
    case 45: ExchangeInt(item, lineColor, kind, mode); return;
    case 46: ExchangeInt(item, nameFirst, kind, mode); return;
    case 47: ExchangeInt(item, numberToKanji, kind, mode); return;
    case 48: ExchangeInt(item, x, kind, mode); return;
    case 49: ExchangeInt(item, y, kind, mode); return;
    case 50: ExchangeInt(item, nameSpacing, kind, mode); return;
    case 57: ExchangeInt(item, lineWidth, kind, mode); return;
    case 61: ExchangeInt(item, preview, kind, mode); return;
    default:
        for (int i = 0; i < 9; ++i)
            if (kStampProfileKeptItems[i] == item)
                ExchangeInt(item, kept[static_cast<std::size_t>(i)], kind, mode);
        return;
    }
}

void CStampProfile::FillSettings(qn::ctl::StampSettings& settings) const {
    settings.style = std::clamp(design, 0, 5) + 1;
    settings.direction = direction == 1 ? 1 : 0;
    settings.lineColor = static_cast<std::uint32_t>(lineColor) & 0xFFFFFFu;
    settings.pattern = nameFirst != 0 ? 1 : 0;
    settings.numberToKanji = numberToKanji != 0 ? 1 : 0;
    settings.nameSpacing = nameSpacing != 0 ? 1 : 0;
    settings.lineWidth = lineWidth;
    for (std::size_t i = 0; i < qn::ctl::kStampSlots; ++i) {
        qn::ctl::StampSlot& s = settings.slots[i];
        s.faceName.assign(slots[i].faceName.begin(), slots[i].faceName.end());
        s.bold = slots[i].bold != 0;
        s.italic = slots[i].italic != 0;
        s.charSize = slots[i].charSize;
        s.charSpace = slots[i].charSpace;
        s.charAlign = slots[i].charAlign;
    }
}

void CStampProfile::StoreSettings(const qn::ctl::StampSettings& settings) {
    design = std::clamp(settings.style, 1, 6) - 1;
    direction = settings.direction;
    lineColor = static_cast<std::int32_t>(settings.lineColor);
    nameFirst = settings.pattern;
    numberToKanji = settings.numberToKanji;
    nameSpacing = settings.nameSpacing;
    lineWidth = settings.lineWidth;
    for (std::size_t i = 0; i < qn::ctl::kStampSlots; ++i) {
        const qn::ctl::StampSlot& s = settings.slots[i];
        slots[i].faceName.assign(s.faceName.begin(), s.faceName.end());
        slots[i].bold = s.bold ? 1 : 0;
        slots[i].italic = s.italic ? 1 : 0;
        slots[i].charSize = s.charSize;
        slots[i].charSpace = s.charSpace;
        slots[i].charAlign = s.charAlign;
    }
}
