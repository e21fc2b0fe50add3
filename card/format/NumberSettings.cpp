/*
 * Translates between the bit words of a document and one value per setting, and applies changed
 * settings to a card. A vertical group has three states spread over two words, a horizontal one
 * has two states in a single word. ApplyNumberSettings compares old and new settings, stores undo
 * data, writes the words and then lays out again only the areas that the change can affect.
 */
#include "card/format/NumberSettings.h"

#include "card/CardDocument.h"

namespace {

// Bits per group, in the order of the settings' six values
// (address 1, address 2, remark, company group, contact numbers, postal code).
constexpr std::uint32_t kVerticalBits[6] = {1u << 1, 1u << 2, 1u << 4, 1u << 3, 1u << 5, 1u << 16};
constexpr std::uint32_t kHorizontalBits[6] = {1u << 6, 1u << 7, 1u << 9, 1u << 8, 1u << 10, 1u << 17};
constexpr std::uint32_t kKumimojiBits[6] = {0x02, 0x04, 0x10, 0x08, 0x20, 0x40};
constexpr std::uint32_t kAutoVerticalBit = 1u << 13;
constexpr std::uint32_t kAutoHorizontalBit = 1u << 14;

// The area types a changed group reaches.
bool Reaches(int group, int areaType) {
    // Type 3 is reached by every group; types 1 and 2 only by the address groups and the company
    // group respectively.
    switch (group) {
    case CNumberSettings::kAddress1:
    case CNumberSettings::kAddress2: return areaType == 1 || areaType == 3;
    case CNumberSettings::kCompany: return areaType == 2 || areaType == 3;
    default: return areaType == 3;
    }
}

}  // namespace

CNumberSettings CNumberSettings::FromWords(std::uint32_t numeralWord, std::uint32_t kumimojiWord) {
    CNumberSettings s;
    for (int g = 0; g < 6; ++g) {
        s.values[kHorizontal + g] = (numeralWord & kHorizontalBits[g]) ? kKanjiNumerals : kNumbersAsIs;
        // The kumimoji bit is tested first, so it wins when a group has its bit set in both words.
        s.values[kVertical + g] = (kumimojiWord & kKumimojiBits[g])  ? kKumimoji
                                  : (numeralWord & kVerticalBits[g]) ? kKanjiNumerals
                                                                     : kNumbersAsIs;
    }
    s.values[kAutoVertical] = (numeralWord & kAutoVerticalBit) ? 1 : 0;
    s.values[kAutoHorizontal] = (numeralWord & kAutoHorizontalBit) ? 1 : 0;
    return s;
}

// numeralWord is built from zero, but kumimojiWord is changed in place and keeps its other bits,
// so the caller must give it a value first. For vertical address 1, kKumimoji sets 0x02 in
// kumimojiWord and leaves bit 1 of numeralWord clear; kKanjiNumerals does the reverse.
void CNumberSettings::ToWords(std::uint32_t& numeralWord, std::uint32_t& kumimojiWord) const {
    numeralWord = 0;
    for (int g = 0; g < 6; ++g) {
        if (values[kHorizontal + g] == kKanjiNumerals)
            numeralWord |= kHorizontalBits[g];
        switch (values[kVertical + g]) {
        case kKumimoji: kumimojiWord |= kKumimojiBits[g]; break;
        case kKanjiNumerals:
            kumimojiWord &= ~kKumimojiBits[g];
            numeralWord |= kVerticalBits[g];
            break;
        default: kumimojiWord &= ~kKumimojiBits[g]; break;
        }
    }
    if (values[kAutoVertical])
        numeralWord |= kAutoVerticalBit;
    if (values[kAutoHorizontal])
        numeralWord |= kAutoHorizontalBit;
}

void CNumberSettings::WriteTo(PcxDocumentData& data) const {
    std::uint32_t numeral = 0;
    std::uint32_t kumimoji = static_cast<std::uint32_t>(data.kumimojiWord);
    ToWords(numeral, kumimoji);
    data.numeralWord = static_cast<std::int32_t>(numeral);
    data.kumimojiWord = static_cast<std::int32_t>(kumimoji);
}

std::uint32_t ApplyNumberSettings(PCXDOC document, const CNumberSettings& settings) {
    PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return 0;
    // This has to be a copy taken before WriteTo, since the loop below still compares old values
    // with new ones after the document has changed.
    const CNumberSettings old = CNumberSettings::FromDocument(*data);
    if (old == settings)
        return 0;
    // The undo data is stored before WriteTo alters the document in place, and the group is closed
    // below even when a layout fails.
    PCX_GroupUndoStorage(document, 1);
    PCX_UndoStoreData(document, 6, nullptr);
    settings.WriteTo(*data);
    std::uint32_t result = 0;
    for (int i = 0, n = PCX_GetAreaCount(document); i < n && result == 0; ++i) {
        const PcxAreaRecord* area = PCX_GetAreaData(document, i);
        if (!area)
            continue;
        const int type = area->areaType;
        if (type != 1 && type != 2 && type != 3 && type != 9)
            continue;
        // Only the settings of the area's own direction count. If just vertical address 1 changes,
        // a vertical area of type 1 or 3 is laid out again, while a vertical one of type 2 and a
        // horizontal one of type 1 are skipped.
        const bool vertical = area->writingDirection == 1;
        const int first = vertical ? CNumberSettings::kVertical : CNumberSettings::kHorizontal;
        const int automatic = vertical ? CNumberSettings::kAutoVertical : CNumberSettings::kAutoHorizontal;
        // Type 9 is laid out again after any change, and a changed automatic setting affects all
        // areas of its direction that passed the type check.
        bool affected = type == 9 || old.values[automatic] != settings.values[automatic];
        for (int g = 0; g < 6 && !affected; ++g)
            affected = old.values[first + g] != settings.values[first + g] && Reaches(g, type);
        if (affected && !CCardDocument::LayoutArea(document, i))
            result = PCX_GetLastError(document);
    }
    PCX_GroupUndoStorage(document, 0);
    if (result == 0)
        PCX_BackupData(document, -1);
    return result;
}
