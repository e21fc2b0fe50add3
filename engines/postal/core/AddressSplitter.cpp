/*
 * Cuts an address into typed parts in two stages and packs such parts into a flat block and back.
 * SplitAddress first takes off a postal code, then lets the lookup find places in the normalised
 * text and uses its spans to cut the caller's own text. What follows the places goes to
 * SplitNumbers, which works on raw text and so has to accept both widths of digits and dashes
 * itself. Parts come out in text order, and pieces that are blank after trimming are dropped.
 */
#include "postal/core/AddressSplitter.h"

#include <array>
#include <cstring>

#include "misc/core/ByteStream.h"
#include "postal/core/AddressNormalizer.h"
#include "postal/core/ZipLookup.h"

namespace qn::postal {
namespace {

bool IsSpace(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == 0x3000; }

bool IsDigit(char16_t ch) { return (ch >= u'0' && ch <= u'9') || (ch >= 0xFF10 && ch <= 0xFF19); }

// Includes ー, which is also the long mark of katakana words, so callers take it as a dash only
// when a number follows.
bool IsDashChar(char16_t ch)
{
    return ch == u'-' || (ch >= 0x2010 && ch <= 0x2015) || ch == 0x2212 || ch == 0xFF0D || ch == 0xFF70 ||
           ch == u'ー';
}

bool IsKanjiNumberChar(char16_t ch) { return IsKanjiNumeral(ch) || IsKanjiMultiplier(ch); }

// The first match wins, so a longer word must stand before its own prefix: 丁目 before 丁, 番地 before
// 番. A position equal to the text's length gives 0; one beyond it makes substr throw.
std::size_t MatchWord(std::u16string_view text, std::size_t at, std::initializer_list<std::u16string_view> words)
{
    for (auto w : words) {
        if (text.substr(at, w.size()) == w) {
            return w.size();
        }
    }
    return 0;
}

std::size_t BlockMarker(std::u16string_view t, std::size_t at) { return MatchWord(t, at, {u"丁目", u"丁"}); }

std::size_t LotMarker(std::u16string_view t, std::size_t at)
{
    return MatchWord(t, at, {u"番地", u"番", u"号", u"地割", u"線", u"の", u"ノ"});
}

// Length of the number at `at`: digits, or kanji numerals that a block or lot word follows.
std::size_t NumberAt(std::u16string_view t, std::size_t at)
{
    std::size_t end = at;
    if (at < t.size() && IsDigit(t[at])) {
        while (end < t.size() && IsDigit(t[end])) {
            ++end;
        }
        return end - at;
    }
    while (end < t.size() && IsKanjiNumberChar(t[end])) {
        ++end;
    }
    // Kanji numerals also occur in names, so they need a marker behind them: 二十三番地 gives 3, 三田
    // gives 0. ASCII and full-width digits need none.
    if (end > at && (BlockMarker(t, end) || LotMarker(t, end))) {
        return end - at;
    }
    return 0;
}

// "階", "F" after a number: a floor.
bool FloorWord(std::u16string_view t, std::size_t at)
{
    return MatchWord(t, at, {u"階", u"F", u"Ｆ", u"f", u"ｆ", u"号室"}) > 0;
}

// 号 alone may end a house number or a room, so SplitNumbers also asks whether a building name
// stands before it; 号室 needs no such check.
bool RoomNumberWord(std::u16string_view t, std::size_t at) { return MatchWord(t, at, {u"号"}) > 0 && !MatchWord(t, at, {u"号地"}); }

// A building's name ends in katakana, a Latin letter or 館/棟/荘/舎 ("郵便ビル", "ABC", "南館").
bool EndsLikeBuilding(std::u16string_view name)
{
    if (name.empty()) {
        return false;
    }
    const char16_t ch = name.back();
    return (ch >= 0x30A1 && ch <= 0x30FA) || ch == 0x30FC || (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') ||
           (ch >= 0xFF21 && ch <= 0xFF3A) || (ch >= 0xFF41 && ch <= 0xFF5A) || ch == u'館' || ch == u'棟' ||
           ch == u'荘' || ch == u'舎';
}

bool IsOaza(std::u16string_view s) { return s == u"大字" || s == u"字"; }

std::u16string_view Trim(std::u16string_view s)
{
    while (!s.empty() && IsSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Trims the ends, then cuts into pieces of at most kMaxPartLength, the limit DecodeAddressParts
// reads with: 300 characters become parts of 255 and 45.
void AddPart(std::vector<AddressPart>& parts, std::u16string_view text, std::uint32_t kind)
{
    text = Trim(text);
    while (!text.empty()) {
        const auto piece = text.substr(0, kMaxPartLength);
        parts.push_back({std::u16string(piece), kind});
        text.remove_prefix(piece.size());
    }
}

}  // namespace

std::vector<AddressPart> SplitNumbers(std::u16string_view rest)
{
    std::vector<AddressPart> parts;
    std::size_t i = 0;
    while (i < rest.size() && IsSpace(rest[i])) {
        ++i;
    }
    // A named district before the first number.
    std::size_t first = i;
    // Tries each position until a number starts there. With no number at all, the whole text is a
    // district.
    while (first < rest.size() && NumberAt(rest, first) == 0) {
        ++first;
    }
    if (first >= rest.size()) {
        AddPart(parts, rest.substr(i), kPartDistrict);
        return parts;
    }
    const std::u16string_view district = Trim(rest.substr(i, first - i));
    AddPart(parts, district, kPartDistrict);
    i = first;

    // A floor or room right after a building name is the building's: "ミッドランドスクエア15階".
    const std::size_t n = NumberAt(rest, i);
    // Has to come before the block and lot steps, which would take the number for themselves:
    // 南館101号 gives district 南館 and building 101号.
    if (FloorWord(rest, i + n) || (RoomNumberWord(rest, i + n) && EndsLikeBuilding(district))) {
        AddPart(parts, rest.substr(i), kPartBuilding);
        return parts;
    }

    // Block: "3丁目", or "5-" when more numbers follow.
    if (const std::size_t marker = BlockMarker(rest, i + n)) {
        AddPart(parts, rest.substr(i, n + marker), kPartBlock);
        i += n + marker;
    } else if (i + n < rest.size() && IsDashChar(rest[i + n]) && NumberAt(rest, i + n + 1) > 0) {
        // The dash stays with the block, so 2-7-2 gives block "2-" and lot "7-2". A lone 5 has no
        // number after it and becomes a lot.
        AddPart(parts, rest.substr(i, n + 1), kPartBlock);
        i += n + 1;
    }

    // Lot and house numbers: numbers joined by dashes and lot words.
    while (i < rest.size() && IsSpace(rest[i])) {
        ++i;
    }
    std::size_t p = i;
    // A dash left after a block word belongs to the lot: 3丁目-5 gives block 3丁目 and lot "-5".
    while (p < rest.size() && IsDashChar(rest[p]) && p + 1 < rest.size() && NumberAt(rest, p + 1) > 0) {
        ++p;
    }
    bool anyNumber = false;
    while (p < rest.size()) {
        const std::size_t len = NumberAt(rest, p);
        if (len == 0) {
            break;
        }
        anyNumber = true;
        p += len;
        if (const std::size_t marker = LotMarker(rest, p)) {
            // A dash is taken only when a number follows, so 5-ABC gives lot 5 and building
            // "-ABC". A space ends the chain too: 2番5号 101号室 gives lot 2番5号 and building 101号室.
            p += marker;
        } else if (p < rest.size() && IsDashChar(rest[p]) && NumberAt(rest, p + 1) > 0) {
            ++p;
        } else {
            break;
        }
    }
    if (anyNumber) {
        AddPart(parts, rest.substr(i, p - i), kPartLot);
        i = p;
    }
    AddPart(parts, rest.substr(i), kPartBuilding);
    return parts;
}

std::vector<AddressPart> SplitAddress(const CZipLookup* lookup, std::u16string_view address,
                                      std::optional<std::uint32_t>* leadingCode)
{
    // A postal code written in front is not part of the address.
    std::uint32_t code = 0;
    const std::size_t skip = LeadingPostalCodeLength(address, &code);
    if (leadingCode) {
        *leadingCode = skip > 0 ? std::optional<std::uint32_t>(code) : std::nullopt;
    }
    // From here on, offsets count from behind the postal code, for the spans and for consumed
    // alike.
    address.remove_prefix(skip);

    std::vector<AddressPart> parts;
    std::size_t consumed = 0;
    bool buildingAfterNumbers = false;
    if (lookup) {
        const NormalizedText norm = NormalizeAddress(address);
        const PlaceMatch m = lookup->Match(norm);
        static constexpr std::array<std::uint32_t, 4> kinds = {kPartPrefecture, kPartCity, kPartTown, kPartDistrict};
        for (int level = 0; level < m.depth; ++level) {
            const auto l = static_cast<std::size_t>(level);
            if (m.place[l] == kNoIndex || m.end[l] <= m.start[l]) {
                continue;  // the prefecture the text leaves out
            }
            // The match counts in normalised characters, and the spans lead back to the address.
            // In "東京都 港区" the space is dropped by normalising, so a city matched at 3 to 5 is cut
            // from 4 to 6. The end is exclusive, hence the span of the character before it.
            const std::size_t begin = norm.begin[m.start[l]];
            const std::size_t end = norm.end[m.end[l] - 1];
            buildingAfterNumbers = level == 3 && m.buildingAfterNumbers;
            // Text between two places would otherwise be lost. A mere space gets here as well, but
            // AddPart trims it to nothing.
            if (begin > consumed) {
                const auto skipped = address.substr(consumed, begin - consumed);
                if (buildingAfterNumbers) {
                    // House numbers, then the building with its floor.
                    for (auto& part : SplitNumbers(skipped)) {
                        parts.push_back(std::move(part));
                    }
                } else {
                    // What the matching skipped: 大字/字, or a Kyoto street and direction.
                    AddPart(parts, skipped, IsOaza(Trim(skipped)) ? kPartOaza : kPartDistrict);
                }
            }
            if (buildingAfterNumbers) {
                // Stops at the start of the building's name, so that name and all text after it,
                // such as a floor, become building parts below.
                consumed = begin;
                break;
            }
            AddPart(parts, address.substr(begin, end - begin), kinds[l]);
            consumed = end;
        }
    }
    if (buildingAfterNumbers) {
        AddPart(parts, address.substr(consumed), kPartBuilding);
        return parts;
    }
    // Without a lookup, or when no place matched, consumed is still 0 and the whole address is
    // split by its numbers.
    for (auto& part : SplitNumbers(address.substr(consumed))) {
        parts.push_back(std::move(part));
    }
    return parts;
}

// Call with a null block to learn the size, then again with room for it. A result above capacity
// means nothing was written. One part "5-" needs 8 + 8 + 4 = 20 bytes.
std::size_t EncodeAddressParts(const std::vector<AddressPart>& parts, void* block, std::size_t capacity)
{
    std::size_t size = 8;
    for (const auto& part : parts) {
        size += 8 + part.text.size() * 2;
    }
    if (block == nullptr || capacity < size) {
        return size;
    }
    std::vector<std::uint8_t> bytes;
    qn::misc::ByteWriter w(bytes);
    w.U32(static_cast<std::uint32_t>(size));
    w.U32(static_cast<std::uint32_t>(parts.size()));
    for (const auto& part : parts) {
        w.Text(part.text);
        w.U32(part.kind);
    }
    // Copies the computed size, so the sum above must agree with what the writer puts out for each
    // part.
    std::memcpy(block, bytes.data(), size);
    return size;
}

std::optional<std::vector<AddressPart>> DecodeAddressParts(const void* block, std::size_t size)
{
    if (block == nullptr || size < 8) {
        return std::nullopt;
    }
    qn::misc::ByteReader r({static_cast<const std::uint8_t*>(block), size});
    if (r.U32() != size) {
        return std::nullopt;
    }
    const std::uint32_t count = r.U32();
    std::vector<AddressPart> parts;
    // The count comes from the block, so it reserves no memory, and the loop ends as soon as the
    // reader fails.
    for (std::uint32_t i = 0; i < count && r.Ok(); ++i) {
        AddressPart part;
        r.Text(part.text, kMaxPartLength);
        part.kind = r.U32();
        parts.push_back(std::move(part));
    }
    // Bytes left over after the last part make the block malformed, just as a failed read does.
    if (!r.Ok() || !r.AtEnd()) {
        return std::nullopt;
    }
    return parts;
}

}  // namespace qn::postal
