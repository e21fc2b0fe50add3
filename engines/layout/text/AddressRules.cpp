/*
 * Rewrites address, company and name text before it is laid out, working purely on strings and
 * constant tables. Trimming comes first in the address and name rules, so blanks at the ends,
 * half- or full-width, don't affect matching. Prefecture omission combines three sources: the
 * prefecture table, the municipality kind the caller passes in, and a reading of the characters
 * when that kind is unknown. Functions returning views point into the caller's text, which must
 * outlive them; those returning strings own their result.
 */
#include "layout/text/AddressRules.h"

#include <array>

namespace qn::pcx::text {
namespace {

// An `enclosed` of 0 means there is no one-character form, so only the bracketed spelling is
// recognised.
struct Abbreviation {
    std::u16string_view mark;  // the character inside the brackets
    char16_t enclosed;         // the one-character form
    std::u16string_view full;
};

constexpr std::array<Abbreviation, 10> kAbbreviations{{
    {u"株", u'㈱', u"株式会社"},
    {u"有", u'㈲', u"有限会社"},
    {u"資", u'㈾', u"合資会社"},
    {u"名", u'㈴', u"合名会社"},
    {u"財", u'㈶', u"財団法人"},
    {u"社", u'㈳', u"社団法人"},
    {u"学", u'㈻', u"学校法人"},
    {u"医", 0, u"医療法人"},
    {u"宗", 0, u"宗教法人"},
    {u"福", 0, u"社会福祉法人"},
}};

// Names keep their final 都, 道, 府 or 県, so an address starting "京都市" does not match 京都府. No entry
// is a prefix of another, so their order doesn't matter.
constexpr std::array<std::u16string_view, 47> kPrefectures{
    u"北海道", u"青森県", u"岩手県", u"宮城県", u"秋田県", u"山形県", u"福島県", u"茨城県", u"栃木県",
    u"群馬県", u"埼玉県", u"千葉県", u"東京都", u"神奈川県", u"新潟県", u"富山県", u"石川県", u"福井県",
    u"山梨県", u"長野県", u"岐阜県", u"静岡県", u"愛知県", u"三重県", u"滋賀県", u"京都府", u"大阪府",
    u"兵庫県", u"奈良県", u"和歌山県", u"鳥取県", u"島根県", u"岡山県", u"広島県", u"山口県", u"徳島県",
    u"香川県", u"愛媛県", u"高知県", u"福岡県", u"佐賀県", u"長崎県", u"熊本県", u"大分県", u"宮崎県",
    u"鹿児島県", u"沖縄県"};

constexpr std::array<std::u16string_view, 20> kDesignatedCities{
    u"札幌市", u"仙台市", u"さいたま市", u"千葉市", u"横浜市", u"川崎市", u"相模原市", u"新潟市", u"静岡市",
    u"浜松市", u"名古屋市", u"京都市", u"大阪市", u"堺市", u"神戸市", u"岡山市", u"広島市", u"北九州市",
    u"福岡市", u"熊本市"};


bool IsCity(std::u16string_view rest)
{
    // The first place name ends in 市 before any 郡, 町 or 村.
    for (char16_t ch : rest) {
        if (ch == u'市')
            return true;
        if (ch == u'郡' || ch == u'町' || ch == u'村' || ch == u'区')
            return false;
    }
    return false;
}

std::u16string_view Trim(std::u16string_view s)
{
    while (!s.empty() && IsAddressBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsAddressBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::u16string ExpandCorporate(std::u16string_view company)
{
    std::u16string out;
    out.reserve(company.size() + 8);
    for (std::size_t i = 0; i < company.size(); ++i) {
        bool done = false;
        for (const Abbreviation& a : kAbbreviations) {
            // The zero test keeps a NUL character in the text from matching entries without an
            // enclosed form.
            if (a.enclosed && company[i] == a.enclosed) {
                out += a.full;
                done = true;
                break;
            }
            const char16_t open = company[i];
            // Opening and closing brackets are tested separately, so mixed widths such as "(株）"
            // match too. The bound on i + 2 keeps the closing bracket's index inside the text.
            if ((open == u'(' || open == u'（') && i + 2 < company.size() && company.substr(i + 1, 1) == a.mark &&
                (company[i + 2] == u')' || company[i + 2] == u'）')) {
                out += a.full;
                // Together with the loop's own increment this passes three characters: in "（株）山田"
                // the next one read is 山, at index 3.
                i += 2;
                done = true;
                break;
            }
        }
        if (!done)
            out += company[i];
    }
    return out;
}

std::u16string_view LeadingPrefecture(std::u16string_view address)
{
    address = Trim(address);
    for (std::u16string_view p : kPrefectures)
        if (address.starts_with(p))
            return address.substr(0, p.size());
    return {};
}

bool IsDesignatedCity(std::u16string_view rest)
{
    rest = Trim(rest);
    for (std::u16string_view c : kDesignatedCities)
        if (rest.starts_with(c))
            return true;
    return false;
}

// A ward settles the answer at once, while a municipality is only remembered because a ward may
// still follow it. The offsets in `places` must refer to this same `address`; ranges that are
// empty or run past its end are ignored.
MunicipalityKind MunicipalityKindOf(std::span<const qn::postal::PlaceName> places, std::u16string_view address)
{
    using qn::postal::PlaceNameKind;
    MunicipalityKind kind = MunicipalityKind::Unknown;
    for (const qn::postal::PlaceName& p : places) {
        if (p.kind == PlaceNameKind::Ward)
            return MunicipalityKind::DesignatedCity;
        if (p.kind == PlaceNameKind::Municipality && p.end <= address.size() && p.end > p.begin)
            kind = address[p.end - 1] == u'市' ? MunicipalityKind::City : MunicipalityKind::Other;
    }
    return kind;
}

std::u16string ApplyPrefectureFlags(std::u16string_view address, std::int32_t flags,
                                    std::u16string_view senderAddress, MunicipalityKind kind)
{
    const std::u16string_view trimmed = Trim(address);
    const std::u16string_view pref = LeadingPrefecture(trimmed);
    if (pref.empty())
        return std::u16string(address);
    const std::u16string_view rest = trimmed.substr(pref.size());
    // The designated cities are tested first because 横浜市 would also pass IsCity, and bits 1 and 2
    // need the two told apart.
    if (kind == MunicipalityKind::Unknown)
        kind = IsDesignatedCity(rest) ? MunicipalityKind::DesignatedCity
               : IsCity(rest)         ? MunicipalityKind::City
                                      : MunicipalityKind::Other;
    bool omit = false;
    // 0x10 overrides the conditions, and bits 1, 2 and 4 count only with 0x20. With flags 0x22,
    // "神奈川県鎌倉市" is a City and becomes "鎌倉市", while "神奈川県横浜市" stays whole.
    if (flags & 0x10) {
        omit = true;
    } else if (flags & 0x20) {
        if ((flags & 1) && kind == MunicipalityKind::DesignatedCity)
            omit = true;
        if ((flags & 2) && kind == MunicipalityKind::City)
            omit = true;
        // An empty sender address yields an empty prefecture, which can't equal `pref`, so nothing
        // is omitted.
        if ((flags & 4) && LeadingPrefecture(senderAddress) == pref)
            omit = true;
    }
    // Never leave an address that is nothing but blanks.
    if (omit && !Trim(rest).empty())
        return std::u16string(Trim(rest));
    return std::u16string(address);
}

std::u16string AddMissingPrefecture(std::u16string_view address, std::int32_t flags, std::u16string_view prefecture)
{
    const std::u16string_view trimmed = Trim(address);
    if (!(flags & 0x08) || prefecture.empty() || trimmed.empty() || !LeadingPrefecture(trimmed).empty())
        return std::u16string(address);
    return std::u16string(prefecture) + std::u16string(trimmed);
}

PersonName SplitName(std::u16string_view name, bool jointName)
{
    name = Trim(name);
    // Since the name is already trimmed, both parts are non-empty once a blank is found. Trimming
    // the remainder absorbs repeated blanks, and later blanks stay in the given name.
    for (std::size_t i = 0; i < name.size(); ++i)
        if (IsAddressBlank(name[i]))
            return {Trim(name.substr(0, i)), Trim(name.substr(i + 1))};
    return jointName ? PersonName{{}, name} : PersonName{name, {}};
}

char16_t WrapCharacter(std::int32_t code)
{
    static constexpr char16_t kWrap[] = u"　，／＊￥：；！";
    return code >= 0 && code <= 7 ? kWrap[code] : 0;
}

std::vector<std::u16string> SplitAtWrap(std::u16string_view text, std::int32_t code)
{
    // Must stay index for index parallel to kWrap, since one code selects from both.
    static constexpr char16_t kHalf[] = u" ,/*\\:;!";
    const char16_t wide = WrapCharacter(code);
    const char16_t half = code >= 0 && code <= 7 ? kHalf[code] : 0;
    std::vector<std::u16string> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The end of the text acts as a final separator and must be tested before text[i] is read.
        // With code 1, "港区，芝,1" gives "港区", "芝" and "1"; with a code outside 0-7 the whole text is
        // one piece.
        if (i == text.size() || (wide && (text[i] == wide || text[i] == half))) {
            const std::u16string_view piece = Trim(text.substr(start, i - start));
            if (!piece.empty())
                pieces.emplace_back(piece);
            start = i + 1;
        }
    }
    return pieces;
}

}  // namespace qn::pcx::text
