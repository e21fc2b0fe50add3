#pragma once
// The fonts of the address-side frames (the addressee's postal code, address
// and name, the sender and the sender's postal code): what one frame carries,
// the kind of frame the font dialog and new frames name them by, and the
// spacing choices that follow the size.
#include <cstdint>
#include <string>
#include <vector>

#include "layout/Pcx.h"

namespace addressfont {

// Kinds: 0 宛先住所, 1 宛先氏名, 2 差出人, 3 差出人 of a back document,
// 4 宛先郵便番号, 5 差出人郵便番号. The first three share a common setting.
inline constexpr int kKindCount = 6;
// The kind of an area type 0-4 (sender frames by the document's side); -1
// for other frames.
int KindOfArea(int areaType, int side);
bool IsCommonKind(int kind);
bool IsAddressSideArea(int areaType);
// Areas whose fonts the common setting shares: address, name and sender.
bool IsCommonArea(int areaType);
const wchar_t* Caption(int kind);
// The postal-code kinds list the faces of their own requesters.
bool IsPostalKind(int kind);

// One frame's fonts, copied out of and back into its area record: the
// Japanese block (face, fit ratio, size, colour), the Western face and the
// two spacings.
struct FontRecord {
    std::wstring japaneseFont, westernFont;
    std::int32_t japaneseWords[3] = {};
    std::int32_t fitRatio = 92, charSize = 0;
    std::uint32_t textColor = 0;
    std::int32_t charSpacing = 0, lineSpacing = 0;

    void TakeFrom(const PcxAreaRecord& record);
    void ApplyTo(PcxAreaRecord& record) const;
    bool operator==(const FontRecord&) const = default;
};

// The spacing entries for a fit ratio: the last k + 1 size words for the
// size at list position k, entry i worth size(k) - size(k - i).
struct SpacingEntry {
    const wchar_t* label;
    std::int32_t value;
};
std::vector<SpacingEntry> SpacingEntries(std::int32_t fitRatio);
// The entry showing a stored spacing (0 when it is none of them).
int SpacingPosition(std::int32_t fitRatio, std::int32_t spacing);
// A size change keeps the list position, as far as the new list reaches.
int RemappedPosition(int position, std::int32_t newFitRatio);

}  // namespace addressfont
