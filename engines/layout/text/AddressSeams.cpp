#include "layout/text/AddressSeams.h"

#include <algorithm>
#include <array>
#include <deque>
#include <mutex>
#include <string>
#include <utility>

#include "layout/core/Engine.h"
#include "layout/text/AddressRules.h"
#include "layout/text/NumeralConversion.h"
#include "layout/text/VerticalForms.h"

namespace qn::pcx::text {
namespace {

// Counters written after a number, longest first; a number in kanji takes
// only the house-number ones (三条 and 四条 in Kyoto are street names).
constexpr std::array<std::u16string_view, 11> kCounters{u"丁目", u"番地", u"号室", u"号棟", u"地割", u"丁",
                                                         u"番",   u"号",   u"条",   u"線",   u"階"};
constexpr std::size_t kHouseCounters = 8;  // the first eight, up to 号
// The direction words that tie a Kyoto street to the town after it.
constexpr std::array<std::u16string_view, 10> kKyotoDirections{u"上がる", u"下がる", u"上る", u"上ル", u"下る",
                                                                u"下ル",   u"東入",   u"西入", u"東いる", u"西いる"};


bool IsKanjiNumeral(char16_t ch) { return std::u16string_view(u"〇一二三四五六七八九十百千").find(ch) != std::u16string_view::npos; }

std::size_t CounterAt(std::u16string_view s, std::size_t i, bool kanji)
{
    const std::size_t count = kanji ? kHouseCounters : kCounters.size();
    for (std::size_t c = 0; c < count; ++c)
        if (s.substr(i).starts_with(kCounters[c]))
            return kCounters[c].size();
    return 0;
}

// End of the figure at i (digits, or kanji numerals before a house-number
// counter); i when none starts there.
std::size_t FigureEnd(std::u16string_view s, std::size_t i)
{
    std::size_t j = i;
    while (j < s.size() && DigitValue(s[j]) >= 0)
        ++j;
    if (j > i)
        return j;
    while (j < s.size() && IsKanjiNumeral(s[j]))
        ++j;
    return j > i && CounterAt(s, j, true) > 0 ? j : i;
}

// End of the house number at i: figures joined by dashes, の or counters
// ("3丁目15番地", "1番地の2", "3-1-1234"), with a few Latin letters stuck
// to them ("B604", "10F"); i when none starts there.
std::size_t NumberEnd(std::u16string_view s, std::size_t i)
{
    const std::size_t n = s.size();
    std::size_t k = i;
    while (k < n && k - i < 3 && IsLatinLetter(s[k]))
        ++k;
    std::size_t end = FigureEnd(s, k);
    if (end == k)
        return i;
    for (;;) {
        const std::size_t counter = CounterAt(s, end, DigitValue(s[end - 1]) < 0);
        end += counter;
        std::size_t next = end;
        if (next < n && (IsHyphenLike(s[next]) || s[next] == u'の'))
            ++next;
        const std::size_t more = next < n ? FigureEnd(s, next) : next;
        if (more == next || (next == end && counter == 0))
            break;
        end = more;
    }
    if (end < n && IsLatinLetter(s[end]) && !(end + 1 < n && IsLatinLetter(s[end + 1])))
        ++end;
    return end;
}

// The prefecture's seam and those of the city (and its ward) or the county
// (and its town) after it; returns where the town's name starts.
std::size_t MunicipalitySeams(std::u16string_view s, std::vector<std::size_t>& seams)
{
    std::size_t pos = 0;
    while (pos < s.size() && IsAddressBlank(s[pos]))
        ++pos;
    const std::size_t prefecture = LeadingPrefecture(s).size();
    if (prefecture > 0) {
        pos += prefecture;
        seams.push_back(pos);
    }
    // The first name after it ends in 市, 郡 or (Tokyo's wards) 区 within a few characters.
    auto findEnd = [&](std::size_t from, std::size_t span, std::u16string_view marks) -> std::size_t {
        for (std::size_t k = from; k < std::min(s.size(), from + span); ++k) {
            if (DigitValue(s[k]) >= 0 || IsAddressBlank(s[k]))
                return 0;
            const char16_t next = k + 1 < s.size() ? s[k + 1] : 0;
            // 四日市市, 余市郡: the first 市 belongs to the name.
            if (marks.find(s[k]) != std::u16string_view::npos && !(s[k] == u'市' && (next == u'市' || next == u'郡')))
                return k + 1;
        }
        return 0;
    };
    const std::size_t first = findEnd(pos + 1, 8, u"市郡区");
    if (first == 0)
        return pos;
    seams.push_back(first);
    std::size_t second = 0;
    if (s[first - 1] == u'郡')
        second = findEnd(first + 1, 7, u"町村");
    else if (s[first - 1] == u'市' && IsDesignatedCity(s.substr(pos)))
        second = findEnd(first + 1, 6, u"区");
    if (second == 0)
        return first;
    seams.push_back(second);
    return second;
}

// Drops the seams inside a Kyoto street and between it and its town
// ("河原町通三条上る恵比須町").
void KeepKyotoStreetsWhole(std::u16string_view s, std::size_t from, std::vector<std::size_t>& seams)
{
    for (std::size_t street = s.find(u'通', from); street != std::u16string_view::npos;
         street = s.find(u'通', street + 1)) {
        std::size_t direction = std::u16string_view::npos, length = 0;
        for (std::u16string_view word : kKyotoDirections) {
            const std::size_t at = s.find(word, street + 1);
            if (at < direction) {
                direction = at;
                length = word.size();
            }
        }
        if (direction == std::u16string_view::npos)
            return;
        std::size_t end = direction + length;
        if (end < s.size() && (s[end] == u'ル' || s[end] == u'る'))
            ++end;
        // The town after the direction word runs to the next number or blank.
        while (end < s.size() && !IsAddressBlank(s[end]) && NumberEnd(s, end) == end)
            ++end;
        std::erase_if(seams, [&](std::size_t p) { return p > street && p < end; });
    }
}

// The seams of the dictionary's place names at the start of the address: a
// line may end after each (the blanks between two go with the first); returns
// where the text after them starts, or npos when they name no municipality.
// Names after a gap of more than blanks (a building the dictionary lists,
// after the house numbers) are left to the rules.
std::size_t DictionarySeams(std::u16string_view s, std::span<const qn::postal::PlaceName> places,
                            std::vector<std::size_t>& seams)
{
    using qn::postal::PlaceNameKind;
    const bool municipality = std::any_of(places.begin(), places.end(), [](const qn::postal::PlaceName& p) {
        return p.kind == PlaceNameKind::Municipality || p.kind == PlaceNameKind::Ward;
    });
    if (!municipality)
        return std::u16string_view::npos;
    std::size_t end = 0;
    for (const qn::postal::PlaceName& p : places) {
        if (p.begin < end || p.end > s.size())
            break;
        bool blanksOnly = true;
        for (std::size_t k = end; k < p.begin; ++k)
            blanksOnly = blanksOnly && IsAddressBlank(s[k]);
        if (!blanksOnly && end > 0)
            break;
        if (end > 0)
            seams.push_back(p.begin);
        end = p.end;
    }
    if (end > 0 && end < s.size())
        seams.push_back(end);
    return end;
}

}  // namespace

std::vector<qn::postal::PlaceName> KnownPlaceNames(std::u16string_view address)
{
    // The dictionary lies beside the program unless the program named its folder.
    static std::once_flag defaultFolder;
    std::call_once(defaultFolder, [] {
        if (!qn::postal::HasPlaceNameDictionaryFolder())
            qn::postal::SetPlaceNameDictionaryFolder(ProgramFolder());
    });
    const qn::postal::CZipLookup* lookup = qn::postal::PlaceNameDictionary();
    if (!lookup || address.empty())
        return {};
    // A frame is laid out at several sizes while it is fitted: the same
    // addresses are asked again and again.
    struct Memo {
        std::mutex mutex;
        std::deque<std::pair<std::u16string, std::vector<qn::postal::PlaceName>>> entries;
        const qn::postal::CZipLookup* lookup = nullptr;
    };
    static Memo memo;
    {
        std::lock_guard lock(memo.mutex);
        if (memo.lookup != lookup) {
            memo.entries.clear();
            memo.lookup = lookup;
        }
        for (const auto& [text, names] : memo.entries)
            if (text == address)
                return names;
    }
    std::vector<qn::postal::PlaceName> names = qn::postal::PlaceNamesOfAddress(*lookup, address);
    std::lock_guard lock(memo.mutex);
    if (memo.lookup == lookup) {
        memo.entries.emplace_front(std::u16string(address), names);
        if (memo.entries.size() > 32)
            memo.entries.pop_back();
    }
    return names;
}

std::vector<std::size_t> AddressSeams(std::u16string_view s, std::span<const qn::postal::PlaceName> places)
{
    std::vector<std::size_t> seams;
    const std::size_t n = s.size();
    std::size_t town = DictionarySeams(s, places, seams);
    if (town == std::u16string_view::npos) {
        seams.clear();
        town = MunicipalitySeams(s, seams);
    }
    std::size_t last = town;  // the latest seam
    auto add = [&](std::size_t p) {
        if (p > 0 && p < n && (seams.empty() || seams.back() < p))
            seams.push_back(p);
        last = p;
    };
    for (std::size_t i = town; i < n;) {
        if (IsAddressBlank(s[i])) {
            while (i < n && IsAddressBlank(s[i]))
                ++i;
            add(i);
            continue;
        }
        const std::size_t end = NumberEnd(s, i);
        if (end == i) {
            ++i;
            continue;
        }
        // A name of two or more characters may stand apart from the number after it.
        if (i - last >= 2)
            add(i);
        std::size_t name = end;
        while (name < n && !IsAddressBlank(s[name]) && NumberEnd(s, name) == name)
            ++name;
        if (name - end >= 2)
            add(end);
        i = end;
    }
    KeepKyotoStreetsWhole(s, town, seams);
    std::erase_if(seams, [&](std::size_t p) { return p == 0 || p >= n; });
    return seams;
}

}  // namespace qn::pcx::text
