#pragma once
// Text rules of address-side frames that do not depend on geometry:
// corporate abbreviations, prefecture omission, names and wrap characters.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "postal/core/PlaceNames.h"

namespace qn::pcx::text {

// A half- or full-width space.
inline bool IsAddressBlank(char16_t ch) { return ch == u' ' || ch == u'　'; }

// "(株)", "（株）" and "㈱" become "株式会社"; likewise 有限会社, 合資会社,
// 合名会社, 財団法人, 社団法人, 学校法人, 医療法人, 宗教法人, 社会福祉法人.
std::u16string ExpandCorporate(std::u16string_view company);

// The prefecture an address starts with ("東京都", "北海道" ...), empty if none.
std::u16string_view LeadingPrefecture(std::u16string_view address);
bool IsDesignatedCity(std::u16string_view addressAfterPrefecture);

// What the municipality of an address is, as the postal dictionary's place
// names say (Unknown when they name none).
enum class MunicipalityKind { Unknown, DesignatedCity, City, Other };
MunicipalityKind MunicipalityKindOf(std::span<const qn::postal::PlaceName> places, std::u16string_view address);

// Drops the leading prefecture as the address frame's prefecture flags say:
// 0x10 always; with 0x20, bit 1 in a designated city, bit 2 in any other
// city, bit 4 when the sender's address lies in the same prefecture. Whether
// the address names a city is `kind` when known, else read from the name's
// characters (the first of 市, 郡, 町, 村 and 区 after the prefecture).
std::u16string ApplyPrefectureFlags(std::u16string_view address, std::int32_t flags,
                                    std::u16string_view senderAddress,
                                    MunicipalityKind kind = MunicipalityKind::Unknown);

// The prefecture of a postal code ("1000001" -> "東京都"), empty when
// unknown. The postal engine supplies it; the layout only asks.
class PrefectureLookup {
public:
    virtual ~PrefectureLookup() = default;
    virtual std::u16string PrefectureOf(std::u16string_view postalCode) const = 0;
};

// With 0x08 (always add), puts `prefecture` in front of an address that does
// not start with one; otherwise, or without a prefecture, the address as is.
std::u16string AddMissingPrefecture(std::u16string_view address, std::int32_t flags, std::u16string_view prefecture);

struct PersonName {
    std::u16string_view family;
    std::u16string_view given;
};
// Splits at the first blank (half- or full-width). Without a blank the whole
// text is the family name, or for a joint name (jointName) the given name.
PersonName SplitName(std::u16string_view name, bool jointName);

// The wrap character of the frame's code (0 "　", 1 "，", 2 "／"; 3-7 as in
// inserted items), 0 for none.
char16_t WrapCharacter(std::int32_t code);
// Pieces of the text between wrap characters (in either width), trimmed of
// blanks at their ends; empty pieces are dropped.
std::vector<std::u16string> SplitAtWrap(std::u16string_view text, std::int32_t code);

}  // namespace qn::pcx::text
