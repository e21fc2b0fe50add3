#pragma once
// The text format of the frames that carry free text (text frames 6,
// inserted items 9, the one-line greeting 10): its fields taken from and
// written to a frame, the words and codes the format dialog shows them by,
// and the format new frames start with (profile 39: the values last
// confirmed in the dialog).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/settings/DialogProfile.h"
#include "layout/Pcx.h"

bool IsFreeTextArea(int areaType);

struct TextFormatValues {
    std::wstring japaneseFont, westernFont, renmentaiFont;
    std::int32_t fitRatio = 85, charSize = 423;  // 0.01 mm
    std::uint32_t textColor = 0;
    std::int32_t direction = 1, fitToFrame = 0, alignment = 0, lineSpacing = 0, charSpacing = 0;
    std::uint32_t flags = 0;  // 0x10 rotation, 0x20 decoration and line, 0x40 scaling
    std::int32_t underline = 0, fill = 0, verticalScale = 100, horizontalScale = 100, rotation = 0;
    std::int32_t shadow = 0;
    std::uint32_t shadowColor = 0, decorationColor = 0;
    std::int32_t useRenmentai = 0, lineBreakPerLine = 0;

    void TakeFrom(const PcxAreaRecord& record);
    // Only the text-format fields (and flag bits) of the record change.
    void ApplyTo(PcxAreaRecord& record) const;
    bool operator==(const TextFormatValues&) const = default;
};

inline constexpr std::uint32_t kTextFormatFlags = 0x70;

namespace textformat {

// "大きめ" ... "小さめ" in list order and their ratios.
inline constexpr const wchar_t* kFitRatioWords[5] = {L"大きめ", L"やや大きめ", L"ふつう", L"やや小さめ", L"小さめ"};
inline constexpr std::int32_t kFitRatios[5] = {100, 92, 85, 77, 70};
// The list entry of a ratio; "ふつう" for one that is none of them.
int FitRatioIndex(std::int32_t ratio);

// The stored form "face,style" (標準, 斜体, 太字, 太字 斜体); "和文ﾌｫﾝﾄ" alone.
inline constexpr std::wstring_view kJapaneseFaceEntry = L"和文ﾌｫﾝﾄ";
std::wstring ComposeFontSpec(std::wstring_view face, bool bold, bool italic);
struct FontSpecParts {
    std::wstring face;
    bool styled = false;  // the style was one of the four words
    bool bold = false, italic = false;
};
FontSpecParts SplitFontSpec(std::wstring_view spec);

// Alignment buttons (start, centre, end) against the stored codes 0, 2, 1.
std::int32_t AlignmentOfButton(int button);
int ButtonOfAlignment(std::int32_t alignment);

// Underline list (0-based): styles 1-15, then "なし" stored as 0.
std::int32_t UnderlineOfListIndex(int index);
int ListIndexOfUnderline(std::int32_t style);
// Fill list (0-based): patterns 101-107, 10 %-100 %, then "なし" stored as 0.
std::int32_t FillOfListIndex(int index);
int ListIndexOfFill(std::int32_t fill);

// Size units of the size field: 0 millimetres, 1 inches, 2 points.
inline constexpr int kUnitCount = 3;
inline constexpr std::int32_t kSmallestSize = 106;  // 3 points, 0.01 mm
const wchar_t* UnitLabel(int unit);
// The size (0.01 mm) as the field shows it in the unit.
std::wstring SizeText(std::int32_t hundredths, int unit);
// A size typed in the unit, 0.01 mm within [kSmallestSize, largest];
// nothing for text that is no positive number.
std::optional<std::int32_t> ReadSize(std::wstring_view text, int unit, std::int32_t largest);
// The standard sizes of the list in the unit.
std::wstring StandardSizeText(int pointTenths, int unit);

// A rotation field's text as the record keeps it (0-360); shown signed.
std::int32_t RotationOfText(std::wstring_view text);
// A scale field's text within 50-200.
std::int32_t ScaleOfText(std::wstring_view text);

}  // namespace textformat

// Profile 39: the dialog's switches and place, and the format new frames of
// each of the three kinds start with.
class CTextFrameFormatProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 39;
    struct KindDefaults {
        std::int32_t fitToFrame = 0, charSize = 423, fitRatio = 85, lineSpacing = 0, charSpacing = 0;
        std::int16_t lineBreakPerLine = 0;
    };
    CTextFrameFormatProfile();
    std::int16_t preview = 1, unused2 = 1, useRenmentai = 0, zoom = 0;
    std::int32_t unit = 2, unused7 = 1, alignment = 0, x = -1, y = -1;
    std::wstring japaneseFont, renmentaiFont, westernFont;
    KindDefaults kinds[3];  // text frames, inserted items, greeting

    // The kind's entry for an area type of 6, 9 or 10 (else the text frames').
    KindDefaults& Kind(int areaType);
    const KindDefaults& Kind(int areaType) const;
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
    // What a new frame of the record's type starts with.
    void ApplyTo(PcxAreaRecord& record) const;
    // Confirmed in the dialog: the format of a frame of areaType.
    void TakeFrom(const TextFormatValues& values, int areaType);
};
