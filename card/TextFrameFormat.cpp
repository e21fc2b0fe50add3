#include "card/TextFrameFormat.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "card/CharFormatValues.h"
#include "card/LayoutDataHelpers.h"

bool IsFreeTextArea(int areaType) { return areaType == 6 || areaType == 9 || areaType == 10; }

void TextFormatValues::TakeFrom(const PcxAreaRecord& r) {
    japaneseFont = WideBufferText(r.japaneseFontSpec);
    westernFont = WideBufferText(r.westernFontSpec);
    renmentaiFont = WideBufferText(r.renmentaiFontSpec);
    fitRatio = r.fitRatio;
    charSize = r.charSize;
    textColor = r.textColor;
    direction = r.writingDirection;
    fitToFrame = r.fitToFrame;
    alignment = r.alignment;
    lineSpacing = r.lineSpacing;
    charSpacing = r.charSpacing;
    flags = r.flags & kTextFormatFlags;
    underline = r.underlineStyle;
    fill = r.textFill;
    verticalScale = r.verticalScale;
    horizontalScale = r.horizontalScale;
    rotation = r.rotation;
    shadow = r.textShadowOn;
    shadowColor = r.textShadowColor;
    decorationColor = r.textDecorationColor;
    useRenmentai = r.useRenmentai;
    lineBreakPerLine = r.lineBreakPerLine;
}

void TextFormatValues::ApplyTo(PcxAreaRecord& r) const {
    if (WideBufferText(r.japaneseFontSpec) != japaneseFont)
        AssignWideBuffer(r.japaneseFontSpec, japaneseFont);
    if (WideBufferText(r.westernFontSpec) != westernFont)
        AssignWideBuffer(r.westernFontSpec, westernFont);
    if (WideBufferText(r.renmentaiFontSpec) != renmentaiFont)
        AssignWideBuffer(r.renmentaiFontSpec, renmentaiFont);
    r.fitRatio = fitRatio;
    r.charSize = charSize;
    r.textColor = textColor;
    r.writingDirection = direction;
    r.fitToFrame = fitToFrame;
    r.alignment = alignment;
    r.lineSpacing = lineSpacing;
    r.charSpacing = charSpacing;
    r.flags = (r.flags & ~kTextFormatFlags) | (flags & kTextFormatFlags);
    r.underlineStyle = underline;
    r.textFill = fill;
    r.verticalScale = verticalScale;
    r.horizontalScale = horizontalScale;
    r.rotation = rotation;
    r.textShadowOn = shadow;
    r.textShadowColor = shadowColor;
    r.textDecorationColor = decorationColor;
    r.useRenmentai = useRenmentai;
    r.lineBreakPerLine = lineBreakPerLine;
}

namespace textformat {
namespace {

constexpr std::wstring_view kStyleWords[4] = {L"標準", L"斜体", L"太字", L"太字 斜体"};
constexpr int kUnderlineListCount = 16, kFillListCount = 18;
constexpr double kMillimetresPerInch = 25.4;

double NumberOfField(std::wstring_view text, bool& ok) {
    const std::wstring copy(text);
    wchar_t* end = nullptr;
    const double value = std::wcstod(copy.c_str(), &end);
    ok = end != copy.c_str() && std::isfinite(value);
    return value;
}

}  // namespace

int FitRatioIndex(std::int32_t ratio) {
    for (int i = 0; i < 5; ++i)
        if (kFitRatios[i] == ratio)
            return i;
    return 2;
}

std::wstring ComposeFontSpec(std::wstring_view face, bool bold, bool italic) {
    if (face == kJapaneseFaceEntry)
        return std::wstring(face);
    return std::wstring(face) + L"," + std::wstring(kStyleWords[(bold ? 2 : 0) + (italic ? 1 : 0)]);
}

FontSpecParts SplitFontSpec(std::wstring_view spec) {
    FontSpecParts parts;
    const std::size_t comma = spec.find(L',');
    parts.face = std::wstring(spec.substr(0, comma));
    if (comma == std::wstring_view::npos)
        return parts;
    const std::wstring_view style = spec.substr(comma + 1);
    for (int i = 0; i < 4; ++i)
        if (style == kStyleWords[i]) {
            parts.styled = true;
            parts.bold = i >= 2;
            parts.italic = i % 2 == 1;
        }
    return parts;
}

std::int32_t AlignmentOfButton(int button) { return button == 1 ? 2 : button == 2 ? 1 : 0; }
int ButtonOfAlignment(std::int32_t alignment) { return alignment == 1 ? 2 : alignment == 2 ? 1 : 0; }

// The palette's lists have "標準" first; these do not.
std::int32_t UnderlineOfListIndex(int index) {
    return charformat::UnderlineOfChoice(std::clamp(index, 0, kUnderlineListCount - 1) + 2).value_or(0);
}
int ListIndexOfUnderline(std::int32_t style) { return charformat::UnderlineChoiceOf(style) - 2; }
std::int32_t FillOfListIndex(int index) {
    if (index < 0 || index >= kFillListCount)
        return 0;
    return charformat::FillOfChoice(index + 2).value_or(0);
}
int ListIndexOfFill(std::int32_t fill) { return charformat::FillChoiceOf(fill) - 2; }

const wchar_t* UnitLabel(int unit) { return unit == 0 ? L"mm" : unit == 1 ? L"in" : L"P"; }

std::wstring SizeText(std::int32_t hundredths, int unit) {
    const double mm = hundredths / 100.0;
    wchar_t text[32] = {};
    if (unit == 0)
        std::swprintf(text, 32, L"%.1f", std::floor(mm * 10.0 + 0.5) / 10.0);
    else if (unit == 1)
        std::swprintf(text, 32, L"%.3f", std::floor(mm / kMillimetresPerInch * 1000.0 + 0.5) / 1000.0);
    else
        std::swprintf(text, 32, L"%.1f", std::floor(mm * charformat::kPointsPerMillimetre * 10.0 + 0.5) / 10.0);
    return text;
}

std::optional<std::int32_t> ReadSize(std::wstring_view text, int unit, std::int32_t largest) {
    bool ok = false;
    const double value = NumberOfField(text, ok);
    if (!ok || !(value > 0))
        return std::nullopt;
    const double mm = unit == 0 ? value : unit == 1 ? value * kMillimetresPerInch : value * charformat::kMillimetresPerPoint;
    const double hundredths = std::floor(mm * 100.0 + 0.5);
    const std::int32_t top = std::max(largest, kSmallestSize);
    return static_cast<std::int32_t>(std::clamp(hundredths, static_cast<double>(kSmallestSize), static_cast<double>(top)));
}

std::wstring StandardSizeText(int pointTenths, int unit) {
    if (unit == 2)
        return charformat::PointTenthsText(pointTenths);
    const double mm = pointTenths / 10.0 * charformat::kMillimetresPerPoint;
    return SizeText(static_cast<std::int32_t>(std::floor(mm * 100.0 + 0.5)), unit);
}

std::int32_t RotationOfText(std::wstring_view text) {
    bool ok = false;
    const double value = NumberOfField(text, ok);
    if (!ok)
        return 0;
    const long angle = std::lround(std::clamp(value, -100000.0, 100000.0));
    return charformat::SentRotation(static_cast<int>(angle));
}

std::int32_t ScaleOfText(std::wstring_view text) {
    bool ok = false;
    const double value = NumberOfField(text, ok);
    return ok ? static_cast<std::int32_t>(std::clamp(std::lround(std::clamp(value, 0.0, 1000.0)), 50L, 200L)) : 100;
}

}  // namespace textformat

CTextFrameFormatProfile::CTextFrameFormatProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

CTextFrameFormatProfile::KindDefaults& CTextFrameFormatProfile::Kind(int areaType) {
    return kinds[areaType == 9 ? 1 : areaType == 10 ? 2 : 0];
}

const CTextFrameFormatProfile::KindDefaults& CTextFrameFormatProfile::Kind(int areaType) const {
    return kinds[areaType == 9 ? 1 : areaType == 10 ? 2 : 0];
}

void CTextFrameFormatProfile::ExchangeItem(int item, int kind, int mode) {
    const auto kindItems = [&](KindDefaults& k, int first, int lineBreakItem) {
        std::int32_t* fields[5] = {&k.fitToFrame, &k.charSize, &k.fitRatio, &k.lineSpacing, &k.charSpacing};
        if (item >= first && item < first + 5)
            ExchangeInt(item, *fields[item - first], kind, mode);
        else if (item == lineBreakItem)
            ExchangeShort(item, k.lineBreakPerLine, kind, mode);
    };
    switch (item) {
    case 1: ExchangeShort(item, preview, kind, mode); return;
    case 2: ExchangeShort(item, unused2, kind, mode); return;
    case 3: ExchangeInt(item, kinds[0].fitToFrame, kind, mode); return;
    case 4: ExchangeInt(item, kinds[0].charSize, kind, mode); return;
    case 5: ExchangeInt(item, kinds[0].fitRatio, kind, mode); return;
    case 6: ExchangeInt(item, unit, kind, mode); return;
    case 7: ExchangeInt(item, unused7, kind, mode); return;
    case 8: ExchangeInt(item, alignment, kind, mode); return;
    case 9: ExchangeInt(item, kinds[0].lineSpacing, kind, mode); return;
    case 10: ExchangeInt(item, kinds[0].charSpacing, kind, mode); return;
    case 11: ExchangeWideString(item, japaneseFont, kind, mode); return;
    case 12: ExchangeInt(item, x, kind, mode); return;
    case 13: ExchangeInt(item, y, kind, mode); return;
    case 14: ExchangeShort(item, kinds[0].lineBreakPerLine, kind, mode); return;
    case 15: ExchangeShort(item, useRenmentai, kind, mode); return;
    case 16: ExchangeWideString(item, renmentaiFont, kind, mode); return;
    case 17: ExchangeWideString(item, westernFont, kind, mode); return;
    case 18: ExchangeShort(item, zoom, kind, mode); return;
    default:
        kindItems(kinds[1], 19, 24);
        kindItems(kinds[2], 25, 30);
        return;
    }
}

void CTextFrameFormatProfile::ApplyTo(PcxAreaRecord& record) const {
    const KindDefaults& k = Kind(record.areaType);
    record.fitToFrame = k.fitToFrame;
    record.charSize = k.charSize;
    record.fitRatio = k.fitRatio;
    record.lineSpacing = k.lineSpacing;
    record.charSpacing = k.charSpacing;
    record.lineBreakPerLine = k.lineBreakPerLine;
    record.alignment = alignment;
    AssignWideBuffer(record.japaneseFontSpec, japaneseFont);
    AssignWideBuffer(record.westernFontSpec, westernFont);
    AssignWideBuffer(record.renmentaiFontSpec, renmentaiFont);
    record.useRenmentai = useRenmentai;
}

void CTextFrameFormatProfile::TakeFrom(const TextFormatValues& values, int areaType) {
    KindDefaults& k = Kind(areaType);
    k.fitToFrame = values.fitToFrame;
    k.charSize = values.charSize;
    k.fitRatio = values.fitRatio;
    k.lineSpacing = values.lineSpacing;
    k.charSpacing = values.charSpacing;
    k.lineBreakPerLine = static_cast<std::int16_t>(values.lineBreakPerLine);
    alignment = values.alignment;
    japaneseFont = values.japaneseFont;
    westernFont = values.westernFont;
    renmentaiFont = values.renmentaiFont;
    useRenmentai = static_cast<std::int16_t>(values.useRenmentai);
}
