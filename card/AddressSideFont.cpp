#include "card/AddressSideFont.h"

#include <algorithm>

#include "card/LayoutDataHelpers.h"
#include "card/TextFrameFormat.h"

namespace addressfont {

int KindOfArea(int areaType, int side) {
    switch (areaType) {
    case 0: return 4;
    case 1: return 0;
    case 2: return 1;
    case 3: return side != 0 ? 3 : 2;
    case 4: return 5;
    default: return -1;
    }
}

bool IsCommonKind(int kind) { return kind >= 0 && kind <= 2; }
bool IsAddressSideArea(int areaType) { return areaType >= 0 && areaType <= 4; }
bool IsCommonArea(int areaType) { return areaType >= 1 && areaType <= 3; }
bool IsPostalKind(int kind) { return kind == 4 || kind == 5; }

const wchar_t* Caption(int kind) {
    switch (kind) {
    case 0: return L"フォント・書式－宛先住所";
    case 1: return L"フォント・書式－宛先氏名";
    case 2:
    case 3: return L"フォント・書式－差出人";
    case 4: return L"フォント・書式－宛先郵便番号";
    case 5: return L"フォント・書式－差出人郵便番号";
    default: return L"フォント設定";
    }
}

void FontRecord::TakeFrom(const PcxAreaRecord& r) {
    japaneseFont = WideBufferText(r.japaneseFontSpec);
    std::copy(std::begin(r.japaneseFontWords), std::end(r.japaneseFontWords), japaneseWords);
    fitRatio = r.fitRatio;
    charSize = r.charSize;
    textColor = r.textColor;
    westernFont = WideBufferText(r.westernFontSpec);
    charSpacing = r.charSpacing;
    lineSpacing = r.lineSpacing;
}

void FontRecord::ApplyTo(PcxAreaRecord& r) const {
    if (WideBufferText(r.japaneseFontSpec) != japaneseFont)
        AssignWideBuffer(r.japaneseFontSpec, japaneseFont);
    std::copy(std::begin(japaneseWords), std::end(japaneseWords), r.japaneseFontWords);
    r.fitRatio = fitRatio;
    r.charSize = charSize;
    r.textColor = textColor;
    if (WideBufferText(r.westernFontSpec) != westernFont)
        AssignWideBuffer(r.westernFontSpec, westernFont);
    r.charSpacing = charSpacing;
    r.lineSpacing = lineSpacing;
}

std::vector<SpacingEntry> SpacingEntries(std::int32_t fitRatio) {
    const int k = textformat::FitRatioIndex(fitRatio);
    std::vector<SpacingEntry> entries;
    for (int i = 0; i <= k; ++i)
        entries.push_back({textformat::kFitRatioWords[4 - k + i], textformat::kFitRatios[k] - textformat::kFitRatios[k - i]});
    return entries;
}

int SpacingPosition(std::int32_t fitRatio, std::int32_t spacing) {
    const std::vector<SpacingEntry> entries = SpacingEntries(fitRatio);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].value == spacing)
            return static_cast<int>(i);
    return 0;
}

int RemappedPosition(int position, std::int32_t newFitRatio) {
    const int last = static_cast<int>(SpacingEntries(newFitRatio).size()) - 1;
    return std::clamp(position, 0, last);
}

}  // namespace addressfont
