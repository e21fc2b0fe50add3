/*
 * Turns postal codes into addresses and companies, and written addresses or company names into
 * codes, by binary searches over the dictionary's sorted indexes. An address is normalised first;
 * Match then walks down it from prefecture to municipality, town and building, taking the longest
 * name that fits at each step. CodeOfAddress turns the place reached into codes and narrows them
 * by company, floor or house number. Places travel as dictionary indexes, and a PlaceMatch also
 * holds positions in the normalised text, so it must be used with the same NormalizedText it was
 * made from.
 */
#include "postal/core/ZipLookup.h"
#include "misc/core/CharForm.h"

#include <algorithm>

#include "postal/core/BusinessAddress.h"

namespace qn::postal {
namespace {

// Longest key tried in the searches by shrinking prefix. Each length costs a binary search, so
// this bounds the work on a long text.
constexpr std::size_t kLongestName = 64;

// A form stands before any shorter one it contains, because they are removed in this order. Were
// 社団法人 taken out first, 一般社団法人 would leave 一般 behind.
constexpr std::u16string_view kLegalForms[] = {
    u"株式会社", u"有限会社", u"合同会社", u"合資会社", u"合名会社", u"一般社団法人", u"公益社団法人",
    u"一般財団法人", u"公益財団法人", u"社会福祉法人", u"医療法人社団", u"医療法人財団", u"医療法人",
    u"学校法人", u"宗教法人", u"独立行政法人", u"国立大学法人", u"特定非営利活動法人", u"社団法人", u"財団法人",
    u"（株）", u"（有）", u"(株)", u"(有)", u"㈱", u"㈲"};

struct Abbreviation {
    std::u16string_view word;
    std::u16string_view shortForm;
};
// 医療法人社団 has no entry of its own and becomes (医)社団.
constexpr Abbreviation kAbbreviations[] = {
    {u"株式会社", u"(株)"}, {u"有限会社", u"(有)"}, {u"合同会社", u"(同)"}, {u"合資会社", u"(資)"},
    {u"合名会社", u"(名)"}, {u"社会福祉法人", u"(福)"}, {u"一般社団法人", u"(一社)"},
    {u"公益社団法人", u"(公社)"}, {u"一般財団法人", u"(一財)"}, {u"公益財団法人", u"(公財)"},
    {u"医療法人", u"(医)"}, {u"学校法人", u"(学)"}, {u"宗教法人", u"(宗)"},
    {u"独立行政法人", u"(独)"}, {u"特定非営利活動法人", u"(特非)"}};

// The search goes on after the inserted text, so a replacement is not replaced again. from must
// not be empty, or the loop would find a match without end.
void ReplaceAll(std::u16string& s, std::u16string_view from, std::u16string_view to)
{
    for (std::size_t at = s.find(from); at != std::u16string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
}


// The normalised remark of a floor written at the start of text: "12階", "12F",
// "十二階" give "(12階)"; a basement ("地下1階", "B1F") or no floor gives nothing.
std::optional<std::u16string> FloorRemark(std::u16string_view text)
{
    if (text.substr(0, 2) == u"地下" || (text.size() > 1 && text[0] == u'B' && qn::misc::IsAsciiDigit(text[1]))) {
        return std::nullopt;
    }
    std::size_t end = 0;
    std::uint64_t floor = 0;
    if (!text.empty() && qn::misc::IsAsciiDigit(text[0])) {
        // Reading stops once the value reaches 1000. "12345階" stops after 1234, finds 5 where 階
        // should be and gives no floor.
        while (end < text.size() && qn::misc::IsAsciiDigit(text[end]) && floor < 1000) {
            floor = floor * 10 + static_cast<std::uint64_t>(text[end++] - u'0');
        }
    } else {
        while (end < text.size() && (IsKanjiNumeral(text[end]) || IsKanjiMultiplier(text[end]))) {
            ++end;
        }
        floor = KanjiNumberValue(text.substr(0, end));
    }
    if (end == 0 || end >= text.size() || (text[end] != u'階' && text[end] != u'F')) {
        return std::nullopt;
    }
    // Written with ASCII brackets and digits, because AnswerBuilding compares it with the
    // normalised remark of the dictionary.
    std::u16string remark = u"(";
    for (char ch : std::to_string(floor)) {
        remark.push_back(static_cast<char16_t>(ch));
    }
    return remark + u"階)";
}

// A text shorter than the prefix gives false, since substr is cut at the end of the text.
bool StartsWith(std::u16string_view text, std::u16string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// Gives 0 when there is no digit at that position or it lies past the end, so callers need no
// bounds check of their own.
std::size_t DigitsAt(std::u16string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && qn::misc::IsAsciiDigit(text[end])) {
        ++end;
    }
    return end - at;
}

// Takes at most six digits, so the value stays below 1,000,000 and cannot overflow. Callers pass
// digits only.
std::uint32_t NumberOf(std::u16string_view digits)
{
    std::uint32_t value = 0;
    for (char16_t ch : digits.substr(0, 6)) {
        value = value * 10 + static_cast<std::uint32_t>(ch - u'0');
    }
    return value;
}

// None is for a house number written without a unit; a range piece has one of the other two.
enum class Unit { None, Chome, Banchi };

// One piece of Japan Post's range remark: "１〜１９丁目", "１７番地", "４００−２番地", "１６５６〜１９９９".
struct RangePiece {
    Unit unit = Unit::Banchi;
    // Both ends belong to the range, and a single number sets both: "１７番地" is 17 to 17.
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    std::optional<std::uint32_t> branch;  // "４００−２番地": 番地 400, branch 2
};

struct CodeRanges {
    std::uint32_t code = 0;
    std::vector<RangePiece> pieces;
    bool elsewhere = false;  // "（その他）": the numbers no other code of the town lists
    bool known = false;      // the remark was read as ranges
};

// Splits the remark at 、 and reads each piece as a number, an optional range end or branch, and a
// unit. "（１〜１９丁目）" gives one piece, 1 to 19 in 丁目. A single piece that cannot be read makes the
// whole remark unknown, because the pieces already read would give an incomplete picture of what
// the code covers.
CodeRanges ReadRanges(std::uint32_t code, std::u16string_view remark)
{
    CodeRanges r;
    r.code = code;
    // Two brackets and at least one character between them; anything else, an empty remark
    // included, stays unknown.
    if (remark.size() < 3 || remark.front() != u'（' || remark.back() != u'）') {
        return r;
    }
    // Normalised like the remark, so that the two compare equal whatever the normaliser does to
    // the kana.
    static const std::u16string elsewhere = NormalizeKey(u"その他");
    const std::u16string key = NormalizeKey(remark.substr(1, remark.size() - 2));  // digits and dashes folded
    std::u16string_view rest(key);
    while (!rest.empty()) {
        const std::size_t cut = std::min(rest.find(u'、'), rest.size());
        std::u16string_view piece = rest.substr(0, cut);
        // Takes the separator along with the piece; the last piece has none, hence the min.
        rest.remove_prefix(std::min(cut + 1, rest.size()));
        if (piece == elsewhere) {
            r.elsewhere = true;
            continue;
        }
        RangePiece p;
        std::size_t n = DigitsAt(piece, 0);
        if (n == 0) {
            return CodeRanges{code, {}, false, false};
        }
        p.low = p.high = NumberOf(piece.substr(0, n));
        piece.remove_prefix(n);
        if (!piece.empty() && (piece.front() == u'〜' || piece.front() == u'~' || piece.front() == u'-')) {
            // A dash sets a branch and a wave a range end: "400-2番地" is number 400 with branch 2,
            // while "1〜19丁目" has 19 as its high end.
            const bool branch = piece.front() == u'-';
            n = DigitsAt(piece, 1);
            if (n == 0) {
                return CodeRanges{code, {}, false, false};
            }
            const std::uint32_t value = NumberOf(piece.substr(1, n));
            if (branch) {
                p.branch = value;
            } else {
                p.high = value;
            }
            piece.remove_prefix(1 + n);
        }
        if (piece == u"丁目") {
            p.unit = Unit::Chome;
        } else if (piece.empty() || piece == u"番地" || piece == u"番") {
            p.unit = Unit::Banchi;
        } else {
            return CodeRanges{code, {}, false, false};
        }
        r.pieces.push_back(p);
    }
    // Reached once every piece was read, so known also covers a remark that says その他 and nothing
    // more.
    r.known = true;
    return r;
}

// The first number written after a town, its unit when written, and the number after it.
struct HouseNumber {
    std::optional<std::uint32_t> first;
    Unit unit = Unit::None;
    std::optional<std::uint32_t> second;
};

// Reads at most two numbers: "2丁目5番" gives 2 in 丁目 and then 5, "400-2" gives 400 without a unit
// and then 2, and "2-3-5" stops after 3. Text that does not start with a digit gives no number at
// all.
HouseNumber ReadHouseNumber(std::u16string_view rest)
{
    HouseNumber h;
    std::size_t n = DigitsAt(rest, 0);
    if (n == 0) {
        return h;
    }
    h.first = NumberOf(rest.substr(0, n));
    rest.remove_prefix(n);
    if (StartsWith(rest, u"丁目")) {
        h.unit = Unit::Chome;
        rest.remove_prefix(2);
    } else if (StartsWith(rest, u"番地")) {
        // 番地 is tested before 番, or the 地 left over would hide the number after it: "400番地2" has 2
        // as its second number.
        h.unit = Unit::Banchi;
        rest.remove_prefix(2);
    } else if (StartsWith(rest, u"番")) {
        h.unit = Unit::Banchi;
        rest.remove_prefix(1);
    } else if (StartsWith(rest, u"-") || StartsWith(rest, u"ノ")) {
        rest.remove_prefix(1);
    } else {
        return h;
    }
    if ((n = DigitsAt(rest, 0)) > 0) {
        h.second = NumberOf(rest.substr(0, n));
    }
    return h;
}

}  // namespace

// Legal forms are cut out before normalising, since the table holds them as people write them. The
// result is comparable with normName of the dictionary.
std::u16string CompanyKey(std::u16string_view name)
{
    std::u16string s(name);
    for (auto form : kLegalForms) {
        ReplaceAll(s, form, u"");
    }
    return NormalizeKey(s);
}

std::u16string AbbreviateLegalForms(std::u16string_view name)
{
    std::u16string s(name);
    for (const auto& a : kAbbreviations) {
        ReplaceAll(s, a.word, a.shortForm);
    }
    return s;
}

// Tries the text's first len characters as a key, from the longest length down, so the first hit
// is the longest name. firstSlot counts in the name-ordered index, not in the places themselves.
// For "本町通5" with just 本町 listed, lengths 4 and 3 fail and 2 is returned. Without a hit the
// default Found comes back, which callers recognise by kNoIndex.
CZipLookup::Found CZipLookup::LongestChild(std::uint32_t firstSlot, std::uint32_t count,
                                            std::u16string_view text) const
{
    const std::size_t longest = std::min(text.size(), kLongestName);
    for (std::size_t len = longest; len > 0; --len) {
        const auto key = text.substr(0, len);
        std::uint32_t lo = FirstNotBelow(firstSlot, firstSlot + count, [&](std::uint32_t mid) { return dic_.Text(dic_.Place(dic_.ChildByName(mid)).norm) < key; });
        if (lo < firstSlot + count) {
            const std::uint32_t place = dic_.ChildByName(lo);
            // The search lands on the first key not below the wanted one, so equality still has to
            // be tested.
            if (dic_.Text(dic_.Place(place).norm) == key) {
                return {place, len};
            }
        }
    }
    return {};
}

// Works through the aliases, where one key can lead to several municipalities, and returns all of
// those for the longest key that has any. With a known prefecture, municipalities of other
// prefectures do not count and shorter keys are tried on. length is written on a hit alone, so the
// caller must initialise it.
std::vector<std::uint32_t> CZipLookup::CityCandidates(std::u16string_view text, std::uint32_t pref,
                                                      std::size_t& length) const
{
    std::vector<std::uint32_t> found;
    const auto count = static_cast<std::uint32_t>(dic_.AliasCount());
    const std::size_t longest = std::min(text.size(), kLongestName);
    for (std::size_t len = longest; len > 0 && found.empty(); --len) {
        const auto key = text.substr(0, len);
        std::uint32_t lo = FirstNotBelow(0, count, [&](std::uint32_t mid) { return dic_.Text(dic_.Alias(mid).norm) < key; });
        for (std::uint32_t i = lo; i < count && dic_.Text(dic_.Alias(i).norm) == key; ++i) {
            const std::uint32_t place = dic_.Alias(i).place;
            const std::uint32_t parent = dic_.Place(place).parentKey & 0x0FFFFFFFu;
            // Several alias rows of one key may name the same municipality, which is listed once.
            if ((pref == kNoIndex || parent == pref) && std::find(found.begin(), found.end(), place) == found.end()) {
                found.push_back(place);
            }
        }
        if (!found.empty()) {
            length = len;
        }
    }
    return found;
}

CZipLookup::Found CZipLookup::TownAfterDirection(const PlaceRecord& city, std::u16string_view text,
                                                  std::size_t& skipped) const
{
    // Kyoto writes the street and the way to go before the town: "河原町通三条上る恵比須町".
    // The key writes every spelling of a direction one way (上がる, 上る: 上ル; 東入る: 東入).
    static constexpr std::u16string_view kDirections[] = {u"東入", u"西入", u"上ル", u"下ル"};
    auto directionAt = [&](std::size_t at) -> std::size_t {
        for (auto d : kDirections) {
            if (text.substr(at, d.size()) == d) {
                return d.size();
            }
        }
        return 0;
    };
    // Starts at 1, as a street has to stand before the direction. In "河原町通三条上ル恵比須町" the direction
    // is at 6, end becomes 8, and the town is looked up from there.
    for (std::size_t at = 1; at < text.size(); ++at) {
        std::size_t end = at;
        // Directions in a row, such as 上ル東入, are passed over together.
        while (const std::size_t n = directionAt(end)) {
            end += n;
        }
        if (end == at) {
            continue;
        }
        // The first run of directions decides: if no town follows it, later runs are not tried and
        // skipped keeps its value.
        const Found f = LongestChild(city.firstChild, city.childCount, text.substr(end));
        if (f.place != kNoIndex) {
            skipped = end;
        }
        return f;
    }
    return {};
}

// In name order the keys equal to key, or starting with it, stand together, so the loop begins at
// the first one not below it and ends at the first that no longer fits.
std::vector<std::uint32_t> CZipLookup::ChildrenByKey(const PlaceRecord& parent, std::u16string_view key,
                                                     bool prefix) const
{
    const std::uint32_t last = parent.firstChild + parent.childCount;
    std::vector<std::uint32_t> children;
    for (std::uint32_t slot = FirstNotBelow(parent.firstChild, last, [&](std::uint32_t mid) {
             return dic_.Text(dic_.Place(dic_.ChildByName(mid)).norm) < key;
         });
         slot < last; ++slot) {
        const std::u16string_view norm = dic_.Text(dic_.Place(dic_.ChildByName(slot)).norm);
        if (prefix ? !StartsWith(norm, key) : norm != key) {
            break;
        }
        children.push_back(dic_.ChildByName(slot));
    }
    return children;
}

std::size_t CZipLookup::ChomeTowns(const PlaceRecord& city, std::u16string_view text, std::size_t from,
                                   std::vector<std::uint32_t>& towns) const
{
    // 丁目 written as the first number of "N-M-K" after a town whose rows are
    // per 丁目: "本町2-226" is in 本町二丁目, "本町1-5" in 本町一丁目上 or 本町一丁目下.
    for (std::size_t k = std::max<std::size_t>(from, 1); k < text.size(); ++k) {
        // Looks at the start of a number alone; later digits of the same number are passed over. k
        // is at least 1, so text[k - 1] exists.
        if (!qn::misc::IsAsciiDigit(text[k]) || qn::misc::IsAsciiDigit(text[k - 1])) {
            continue;
        }
        const std::size_t digits = DigitsAt(text, k);
        const std::size_t after = k + digits;
        if (after < text.size() && text[after] != u'-') {
            // 北1条西: a number inside a name goes on; 2番地 or 3号 is no 丁目.
            if (text[after] == u'番' || text[after] == u'号' || text[after] == u'ノ' || text[after] == u'丁') {
                return 0;
            }
            continue;
        }
        if (digits > 3) {
            return 0;
        }
        // For "本町2-226" k is 2 and the search is for keys starting with 本町2丁目, so halves such as 上
        // and 下 are found too. The returned k is where the number begins: the match ends before
        // it, and the number stays in the text for the house-number step. 0 can mean "none"
        // because k is never below 1.
        towns = ChildrenByKey(city, std::u16string(text.substr(0, after)) + u"丁目", true);
        return towns.empty() ? 0 : k;
    }
    return 0;
}

std::vector<std::uint32_t> CZipLookup::TownsOfOneKey(const PlaceRecord& city, std::uint32_t town,
                                                     const NormalizedText& norm, std::size_t start,
                                                     std::size_t length) const
{
    // Towns of one municipality whose keys fold together (榴ケ岡 and 榴岡,
    // 日の出 and 日之出): the one spelled as written, else all of them.
    std::vector<std::uint32_t> towns = ChildrenByKey(city, dic_.Text(dic_.Place(town).norm), false);
    if (towns.size() > 1 && length > 0 && start + length <= norm.begin.size() && norm.end[start + length - 1] <= norm.input.size()) {
        // begin and end tell where each normalised character came from in the input. The span from
        // the first character's begin to the last one's end is therefore the town as it was
        // written.
        const std::size_t from = norm.begin[start];
        const std::u16string written = StrictKey(std::u16string_view(norm.input).substr(from, norm.end[start + length - 1] - from));
        std::vector<std::uint32_t> same;
        for (std::uint32_t t : towns) {
            if (StrictKey(dic_.Text(dic_.Place(t).name)) == written) {
                same.push_back(t);
            }
        }
        // Exactly one town with that spelling settles it; with none or several, all towns of the
        // key are kept.
        if (same.size() == 1) {
            return same;
        }
    }
    // The list is never returned empty, since the caller takes its front.
    if (towns.empty()) {
        towns.push_back(town);
    }
    return towns;
}

// Fills in the town, then the building, and stops at the first level where nothing fits, so depth
// tells how far the text was understood. Positions stored in m count from the start of norm.text,
// while the searches work on the rest from pos.
void CZipLookup::MatchBelowCity(std::uint32_t city, const NormalizedText& norm, std::size_t pos, PlaceMatch& m) const
{
    const std::u16string& text = norm.text;
    std::uint32_t parent = city;
    for (int level = 3; level <= 4; ++level) {
        const PlaceRecord p = dic_.Place(parent);
        if (p.childCount == 0 || pos >= text.size()) {
            return;
        }
        const std::u16string_view rest = std::u16string_view(text).substr(pos);
        Found f = LongestChild(p.firstChild, p.childCount, rest);
        std::size_t start = pos;
        std::vector<std::uint32_t> towns;
        if (level == 3) {
            std::size_t skipped = 0;
            const Found town = TownAfterDirection(p, rest, skipped);
            // A street that is a town's name too (竹屋町通) is not the town; a
            // town that only happens to be followed by 上る somewhere is.
            const bool beforeDirection = town.place != kNoIndex && f.length <= skipped;
            // For 竹屋町通烏丸西入 with a town after it, 竹屋町 matches 3 characters and skipped is 8. The 通
            // between them shows that 竹屋町 was a street, so the town after the direction replaces
            // it.
            if (beforeDirection &&
                (f.place == kNoIndex || rest.substr(f.length, skipped - f.length).find(u'通') != std::u16string_view::npos)) {
                f = town;
                start = pos + skipped;
            }
            // Cut again from start, which may have moved, so that the lengths found below count
            // from the town chosen.
            const std::u16string_view named = std::u16string_view(text).substr(start);
            std::vector<std::uint32_t> chome;
            const std::size_t k = ChomeTowns(p, named, f.place == kNoIndex ? 0 : f.length, chome);
            if (k > 0 && (f.place == kNoIndex || f.length <= k)) {
                towns = std::move(chome);
                // The length leaves out the number, so what follows the match still begins with
                // it.
                f = {towns.front(), k};
            } else if (f.place != kNoIndex) {
                towns = TownsOfOneKey(p, f.place, norm, start, f.length);
                f.place = towns.front();
            }
        } else if (f.place == kNoIndex) {
            // A building after the house numbers: "霞が関3-2-5霞が関ビル".
            const std::size_t numbers = HouseNumberLength(rest);
            if (numbers > 0 && numbers < rest.size()) {
                f = LongestChild(p.firstChild, p.childCount, rest.substr(numbers));
                start = pos + numbers;
                m.buildingAfterNumbers = f.place != kNoIndex;
            }
        }
        if (f.place == kNoIndex) {
            return;
        }
        m.place[level - 1] = f.place;
        m.start[level - 1] = start;
        m.end[level - 1] = start + f.length;
        m.depth = level;
        if (towns.size() > 1) {
            // Several towns answer to what is written: no building below them is looked for.
            m.ambiguous = true;
            m.others.assign(towns.begin() + 1, towns.end());
            return;
        }
        pos = start + f.length;
        // The building is searched among the children of the town just found.
        parent = f.place;
    }
}

// The prefecture is optional. When it is written, it limits the municipalities; when not, each
// municipality of that name is followed downwards and the one that explains most of the text wins.
// A closed dictionary or an unknown text gives depth 0.
PlaceMatch CZipLookup::Match(const NormalizedText& norm) const
{
    PlaceMatch best;
    if (!dic_.IsOpen()) {
        return best;
    }
    const std::u16string& t = norm.text;
    std::size_t pos = 0;
    std::uint32_t pref = kNoIndex;
    // The prefectures take the first slots of the name index, so they can be searched like the
    // children of a common parent.
    const Found p = LongestChild(0, static_cast<std::uint32_t>(dic_.PrefectureCount()), t);
    if (p.place != kNoIndex) {
        pref = p.place;
        best.place[0] = pref;
        best.start[0] = 0;
        best.end[0] = p.length;
        best.depth = 1;
        pos = p.length;
    }
    std::size_t cityLength = 0;
    const auto cities = CityCandidates(std::u16string_view(t).substr(pos), pref, cityLength);
    std::vector<PlaceMatch> tries;
    for (std::uint32_t city : cities) {
        // Each try starts from the prefecture found above, so the tries do not influence one
        // another.
        PlaceMatch m = best;
        m.place[1] = city;
        m.start[1] = pos;
        m.end[1] = pos + cityLength;
        m.depth = 2;
        MatchBelowCity(city, norm, pos + cityLength, m);
        tries.push_back(m);
    }
    if (!tries.empty()) {
        // Municipalities of two prefectures that go equally deep cannot be told apart.
        int deepest = 0;
        for (const auto& m : tries) {
            deepest = std::max(deepest, m.depth);
        }
        std::vector<std::uint32_t> others;
        int reached = 0;
        for (const auto& m : tries) {
            // For 府中市, which exists in Tokyo and in Hiroshima, a town listed in one of them takes
            // that try to depth 3; the other stays at 2 and is dropped.
            if (m.depth != deepest) {
                continue;
            }
            if (reached++ == 0) {
                best = m;
            } else {
                // The places of the other equally deep tries are kept, so that CodeOfAddress can
                // offer the codes of all of them.
                others.push_back(m.place[static_cast<std::size_t>(deepest - 1)]);
                others.insert(others.end(), m.others.begin(), m.others.end());
            }
        }
        best.ambiguous = best.ambiguous || reached > 1;
        best.others.insert(best.others.end(), others.begin(), others.end());
    }
    if (best.depth >= 2) {
        // The prefecture follows from the municipality.
        best.place[0] = dic_.Place(best.place[1]).parentKey & 0x0FFFFFFFu;
        if (pref == kNoIndex) {
            // Equal ends mark a prefecture that was worked out and not written.
            best.start[0] = best.end[0] = 0;
        }
    }
    return best;
}

// Climbs from the place to its prefecture, files each name under its level, and then joins them
// from the top down. An index outside the places gives just the text in after.
std::u16string CZipLookup::PlaceAddress(std::uint32_t place, bool withPref, std::u16string_view after) const
{
    // Each level read once and the text given its room once: the card looks
    // an address up for every postal code typed or imported.
    std::array<std::u16string_view, 4> names;
    std::uint32_t at = place;
    std::uint8_t cityFlags = 0;
    bool hasCity = false;
    for (int guard = 0; guard < 4 && at != kNoIndex && at < dic_.PlaceCount(); ++guard) {
        const PlaceRecord p = dic_.Place(at);
        // Levels were checked at open to be 1 to 4, so the index stays inside names.
        names[p.level - 1] = dic_.Text(p.name);
        if (p.level == 2) {
            hasCity = true;
            cityFlags = p.flags;
        }
        at = p.level == 1 ? kNoIndex : (p.parentKey & 0x0FFFFFFFu);
    }
    // A municipality name shared by two prefectures keeps its prefecture even when the caller
    // wants none. A place that is itself a prefecture keeps its name as well.
    const bool cityNeedsPref = hasCity && (cityFlags & 1) != 0;
    if (!withPref && !cityNeedsPref && hasCity) {
        names[0] = {};
    }
    std::u16string s;
    s.reserve(names[0].size() + names[1].size() + names[2].size() + names[3].size() + after.size());
    for (const std::u16string_view name : names) {
        s += name;
    }
    s += after;
    return s;
}

// Searches among the codes of the same five-digit prefix, then runs over the equal ones. An
// unknown code gives two equal ends.
std::pair<std::uint32_t, std::uint32_t> CZipLookup::CodeRange(std::uint32_t code) const
{
    const auto [first, last] = dic_.CodeSlotsOfPrefix(code);
    std::uint32_t lo = FirstNotBelow(first, last, [&](std::uint32_t mid) { return dic_.Code(mid).code < code; });
    std::uint32_t end = lo;
    while (end < dic_.CodeCount() && dic_.Code(end).code == code) {
        ++end;
    }
    return {lo, end};
}

// No value means that the text is no code, the code is not listed or the dictionary is closed. An
// empty string means that the code exists but its places do not even share a prefecture.
std::optional<std::u16string> CZipLookup::AddressOfCode(std::u16string_view codeText, bool withPref) const
{
    const auto code = ParsePostalCode(codeText);
    if (!code || !dic_.IsOpen()) {
        return std::nullopt;
    }
    const auto [first, last] = CodeRange(*code);
    if (first == last) {
        return std::nullopt;
    }
    if (last - first == 1) {
        // A code with one row has its address stored whole, with the remark. Where the
        // municipality needs its prefecture, prefLength is 0 and nothing is cut off.
        const CodeRecord c = dic_.Code(first);
        std::u16string_view address = dic_.Text(c.address);
        if (!withPref) {
            address.remove_prefix(c.prefLength);
        }
        return std::u16string(address);
    }
    // Several places: keep the levels they all share.
    std::uint32_t shared = dic_.Code(first).place;
    for (std::uint32_t i = first + 1; i < last; ++i) {
        std::uint32_t other = dic_.Code(i).place;
        while (shared != other) {
            const PlaceRecord a = dic_.Place(shared);
            const PlaceRecord b = dic_.Place(other);
            if (a.level == 1 && b.level == 1) {
                return std::u16string();
            }
            // The deeper place climbs, and at equal levels both do. Two towns of one municipality
            // meet there after one step; a building and a town first come to the same level. As
            // each row can only move shared upwards, the result covers all rows.
            if (a.level >= b.level && a.level > 1) {
                shared = a.parentKey & 0x0FFFFFFFu;
            }
            if (b.level >= a.level && b.level > 1) {
                other = b.parentKey & 0x0FFFFFFFu;
            }
        }
    }
    // A prefecture alone is still worth showing even without checkPref.
    const bool prefOnly = dic_.Place(shared).level == 1;
    return PlaceAddress(shared, withPref || prefOnly);
}

// Appends to the list it is given and skips codes already there, so calls for several places can
// collect into one list in order of discovery.
void CZipLookup::AddCodesOf(std::uint32_t place, std::vector<std::uint32_t>& codes) const
{
    const PlaceRecord p = dic_.Place(place);
    for (std::uint32_t i = 0; i < p.codeCount; ++i) {
        const std::uint32_t code = dic_.Code(dic_.PlaceCode(p.codeFirst + i)).code;
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) {
            codes.push_back(code);
        }
    }
}

std::vector<std::uint32_t> CZipLookup::BuildingsOfOneName(std::uint32_t building) const
{
    // "ミッドランドスクエア" and "ミッドランドスクエア（高層棟）" are one building: its own row and its floors.
    const PlaceRecord b = dic_.Place(building);
    const PlaceRecord town = dic_.Place(b.parentKey & 0x0FFFFFFFu);
    const std::u16string_view name = dic_.Text(b.name);
    // The longer name has to be the shorter one plus a bracketed ending, so a name that merely
    // starts the same is not taken for the same building.
    auto extends = [](std::u16string_view longer, std::u16string_view shorter) {
        return longer.size() > shorter.size() + 1 && longer.substr(0, shorter.size()) == shorter &&
               longer[shorter.size()] == u'（' && longer.back() == u'）';
    };
    // The building asked for comes first, so its own rows are preferred when another building has
    // the same remark.
    std::vector<std::uint32_t> buildings{building};
    for (std::uint32_t k = 0; k < town.childCount; ++k) {
        // Goes through the children by place index, as order does not matter here, and not through
        // the name index.
        const std::uint32_t other = town.firstChild + k;
        const std::u16string_view otherName = dic_.Text(dic_.Place(other).name);
        if (other != building && (extends(otherName, name) || extends(name, otherName))) {
            buildings.push_back(other);
        }
    }
    return buildings;
}

// Looks for the wanted remarks in turn, each over all the buildings: for "12階" the remark (12階) is
// tried everywhere before a row without a remark is accepted. Returns false and leaves answer
// alone when neither exists, and the caller then falls back on the town's codes.
bool CZipLookup::AnswerBuilding(std::uint32_t building, std::u16string_view rest, CodeAnswer& answer) const
{
    // The floor's code, else the building's own (basement, no floor, a floor the data does not list).
    std::vector<std::u16string> wanted;
    if (auto floor = FloorRemark(rest)) {
        wanted.push_back(std::move(*floor));
    }
    wanted.push_back(u"");
    const auto buildings = BuildingsOfOneName(building);
    for (const auto& remark : wanted) {
        for (std::uint32_t place : buildings) {
            const PlaceRecord p = dic_.Place(place);
            for (std::uint32_t k = 0; k < p.codeCount; ++k) {
                const CodeRecord c = dic_.Code(dic_.PlaceCode(p.codeFirst + k));
                if (NormalizeKey(dic_.Text(c.remark)) == remark) {
                    answer.status = CodeStatus::Found;
                    answer.code = c.code;
                    answer.candidates.assign(1, c.code);
                    return true;
                }
            }
        }
    }
    return false;
}

// True means that the text after the match may name a place the dictionary lacks, so its code
// would be a guess. The match must have reached a municipality at least, since the tests read its
// place and end.
bool CZipLookup::NamesAnUnknownPlace(const PlaceMatch& m, const NormalizedText& norm) const
{
    // After the deepest place recognised, what may follow without naming a
    // place of its own: nothing, house numbers, a lot's prefix, a 字 (小字) name
    // marked as such, a remark; after a building, anything (floor, room).
    const auto level = static_cast<std::size_t>(m.depth - 1);
    if (m.depth >= 4 || m.buildingAfterNumbers) {
        return false;
    }
    if (m.depth == 2 && dic_.Place(m.place[1]).childCount == 0) {
        return false;  // a municipality whose every address has its one code
    }
    const std::size_t at = m.end[level];
    const std::u16string_view rest = std::u16string_view(norm.text).substr(at);
    if (rest.empty() || HouseNumberLength(rest) > 0) {
        return false;
    }
    const char16_t first = rest.front();
    const bool digitNext = rest.size() > 1 && (qn::misc::IsAsciiDigit(rest[1]) || rest[1] == u'-');
    if (digitNext && std::u16string_view(u"甲乙丙丁イロハニホヘト第-").find(first) != std::u16string_view::npos) {
        return false;  // 甲123, イ-12, 第1地割
    }
    if (first == u'(' || first == u'（' || StartsWith(rest, u"番地") || StartsWith(rest, u"無番地") ||
        StartsWith(rest, u"番外地") || StartsWith(rest, u"地内")) {
        return false;
    }
    if (IsKanjiNumeral(first) || first == u'十' || first == u'百' || first == u'千') {
        std::size_t end = 0;
        while (end < rest.size() && (IsKanjiNumeral(rest[end]) || IsKanjiMultiplier(rest[end]))) {
            ++end;
        }
        // Numerals count as a house number when they end the text or a dash or ノ follows. A name
        // such as 三本松 starts with a numeral, goes on with other characters and falls through.
        if (end == rest.size() || rest[end] == u'-' || rest[end] == u'ノ') {
            return false;  // 二二六, 五ノ三
        }
    }
    // A name the dictionary does not list: after a town, a 小字 or a lot's
    // name that the writer set apart with 字 or a blank ("龍岡町下條南割 韮崎400");
    // glued to the town's name it makes a longer name (本町通), and after a
    // municipality it is the town itself.
    if (m.depth == 3 && (first == u'、' || first == u',')) {
        return false;
    }
    if (m.depth == 3 && at > 0 && at < norm.begin.size()) {
        // Normalising drops some characters; the gap between the end of the town and the start of
        // the next character shows what stood there in the input.
        const std::size_t gapBegin = norm.end[at - 1];
        const std::size_t gapEnd = norm.begin[at];
        if (gapEnd > gapBegin && gapEnd <= norm.input.size()) {
            const std::u16string_view gap = std::u16string_view(norm.input).substr(gapBegin, gapEnd - gapBegin);
            if (gap.find_first_of(u"字 \t\u3000") != std::u16string_view::npos) {
                return false;
            }
        }
    }
    return true;
}

// Narrows codes in place. It leaves the list as it was when the town has fewer than two codes, no
// range could be read or no number was written.
void CZipLookup::ChooseByHouseNumber(std::uint32_t town, std::u16string_view rest, std::vector<std::uint32_t>& codes) const
{
    // A town of several codes whose rows give Japan Post's 丁目 or 番地 ranges:
    // the code whose range holds the first number written (北一条西 1-19丁目
    // 060-0001, 20-28丁目 064-0821).
    const PlaceRecord p = dic_.Place(town);
    if (p.codeCount < 2) {
        return;
    }
    std::vector<CodeRanges> ranges;
    bool anyPieces = false;
    bool anyChome = false;
    for (std::uint32_t k = 0; k < p.codeCount; ++k) {
        const CodeRecord c = dic_.Code(dic_.PlaceCode(p.codeFirst + k));
        ranges.push_back(ReadRanges(c.code, dic_.Text(c.remark)));
        for (const RangePiece& piece : ranges.back().pieces) {
            anyPieces = true;
            anyChome = anyChome || piece.unit == Unit::Chome;
        }
    }
    const HouseNumber number = ReadHouseNumber(rest);
    if (!anyPieces || !number.first) {
        return;  // the data cannot decide: every code of the town
    }
    // Without a written unit the number is taken for a 丁目 if any row of the town uses that unit,
    // otherwise for a 番地: after 北一条西, "5-3" is read as 5丁目.
    const Unit unit = number.unit != Unit::None ? number.unit : (anyChome ? Unit::Chome : Unit::Banchi);
    const std::uint32_t value = *number.first;
    std::vector<std::uint32_t> branchMatches, matches, elsewhere;
    for (const CodeRanges& r : ranges) {
        auto add = [](std::vector<std::uint32_t>& to, std::uint32_t code) {
            if (std::find(to.begin(), to.end(), code) == to.end()) {
                to.push_back(code);
            }
        };
        for (const RangePiece& piece : r.pieces) {
            if (piece.unit != unit || value < piece.low || value > piece.high) {
                continue;
            }
            if (!piece.branch) {
                // A piece without a branch takes any number from low to high.
                add(matches, r.code);
            } else if (number.second == piece.branch) {
                // With a branch, the second number must be the same: "400-2" fits "４００−２番地", while
                // "400" alone or "400-3" does not.
                add(branchMatches, r.code);
            }
        }
        // A code whose remark could not be read cannot be ruled out, so it waits with the その他
        // codes.
        if (r.elsewhere || !r.known) {
            add(elsewhere, r.code);
        }
    }
    // The most exact group wins: "400-2" takes the code listing that branch over one listing 390
    // to 410. If no range fits, the その他 and unread codes are taken, and if there are none either,
    // the list ends up empty.
    codes = !branchMatches.empty() ? branchMatches : !matches.empty() ? matches : elsewhere;
}

// The order of the attempts matters. Companies come first, because a company name after the town
// would look like an unknown place to the test that follows. Then come ambiguous places, a
// building and its floor, and finally the town's codes narrowed by house number. The address is
// filled in even when no code is found.
CodeAnswer CZipLookup::CodeOfAddress(std::u16string_view address, bool withPref, bool withCompanies) const
{
    CodeAnswer answer;
    const NormalizedText norm = NormalizeFullAddress(address);
    const PlaceMatch m = Match(norm);
    if (m.depth < 2) {
        return answer;
    }
    const auto level = static_cast<std::size_t>(m.depth - 1);
    const std::uint32_t deepest = m.place[level];
    // One candidate is an answer, several are offered as a choice, and with none the status stays
    // as it was.
    auto settle = [&answer] {
        if (answer.candidates.size() == 1) {
            answer.status = CodeStatus::Found;
            answer.code = answer.candidates.front();
        } else if (answer.candidates.size() > 1) {
            answer.status = CodeStatus::SeveralPlaces;
        }
        return answer;
    };
    const std::u16string_view text(norm.text);
    // A building found after the house numbers is not part of the dictionary's form.
    answer.address = PlaceAddress(m.buildingAfterNumbers ? m.place[2] : deepest, withPref);

    // A company's name comes after its address: nothing but house numbers names none.
    const std::u16string_view afterPlace = text.substr(m.end[level]);
    if (withCompanies && !m.ambiguous && HouseNumberLength(afterPlace) < afterPlace.size()) {
        // The matched town and the shorter towns its name starts with.
        std::vector<BusinessPlace> towns;
        if (m.depth >= 3) {
            towns.push_back({m.place[2], text.substr(m.end[2])});
            const PlaceRecord city = dic_.Place(m.place[1]);
            // Each round searches with one character less than the last match, so the length keeps
            // falling and the loop ends. After 本町通 it can find 本町, and the text handed on then
            // begins with 通.
            for (std::size_t length = m.end[2] - m.start[2]; length > 1;) {
                const Found shorter = LongestChild(city.firstChild, city.childCount, text.substr(m.start[2], length - 1));
                if (shorter.place == kNoIndex) {
                    break;
                }
                towns.push_back({shorter.place, text.substr(m.start[2] + shorter.length)});
                length = shorter.length;
            }
        }
        // The municipality goes along separately, so a company can also be found when no town was
        // recognised.
        answer.candidates = MatchBusinessAddress(dic_, towns, {m.place[1], text.substr(m.end[1])});
        if (!answer.candidates.empty()) {
            return settle();
        }
    }
    // A town the dictionary does not know is not answered by the municipality's
    // code (…-0000) or by a shorter town's.
    if (NamesAnUnknownPlace(m, norm)) {
        return answer;
    }
    if (m.ambiguous) {
        AddCodesOf(deepest, answer.candidates);
        for (std::uint32_t other : m.others) {
            AddCodesOf(other, answer.candidates);
        }
        return settle();
    }
    if (m.depth == 4 && AnswerBuilding(deepest, text.substr(m.end[3]), answer)) {
        return answer;
    }
    // A building without a fitting row is answered by the codes of its town.
    AddCodesOf(m.depth == 4 ? m.place[2] : deepest, answer.candidates);
    if (m.depth == 3) {
        ChooseByHouseNumber(deepest, text.substr(m.end[2]), answer.candidates);
    }
    return settle();
}

// Builds the address from the company's own texts and uses the residential tree just to see
// whether the municipality's name needs its prefecture. Without a linked place, withPref alone
// decides.
std::u16string CZipLookup::CorpAddress1(const CorpRecord& corp, bool withPref) const
{
    bool needPref = withPref;
    if (!needPref && corp.place != kNoIndex) {
        std::uint32_t at = corp.place;
        while (dic_.Place(at).level > 2) {
            at = dic_.Place(at).parentKey & 0x0FFFFFFFu;
        }
        needPref = dic_.Place(at).level == 2 && (dic_.Place(at).flags & 1) != 0;
    }
    std::u16string s;
    if (needPref) {
        s += dic_.Text(corp.pref);
    }
    s += dic_.Text(corp.city);
    s += dic_.Text(corp.town);
    return s;
}

CorpAnswer CZipLookup::MakeCorpAnswer(const CorpRecord& corp, bool withPref, bool abbreviate) const
{
    CorpAnswer a;
    a.code = corp.code;
    a.name = abbreviate ? AbbreviateLegalForms(dic_.Text(corp.name)) : std::u16string(dic_.Text(corp.name));
    a.address1 = CorpAddress1(corp, withPref);
    a.address2 = dic_.Text(corp.address2);
    return a;
}

// Companies are sorted by code, so the first row not below the code is either the company or proof
// that there is none. When several rows have the code, the first is returned.
std::optional<CorpAnswer> CZipLookup::CorpOfCode(std::u16string_view codeText, bool withPref, bool abbreviate) const
{
    const auto code = ParsePostalCode(codeText);
    if (!code || !dic_.IsOpen()) {
        return std::nullopt;
    }
    std::uint32_t lo = FirstNotBelow(0, static_cast<std::uint32_t>(dic_.CorpCount()), [&](std::uint32_t mid) { return dic_.Corp(mid).code < *code; });
    if (lo >= dic_.CorpCount() || dic_.Corp(lo).code != *code) {
        return std::nullopt;
    }
    return MakeCorpAnswer(dic_.Corp(lo), withPref, abbreviate);
}

std::optional<CorpAnswer> CZipLookup::CodeOfCorp(std::u16string_view name, bool withPref) const
{
    const std::u16string key = CompanyKey(name);
    if (key.empty() || !dic_.IsOpen()) {
        return std::nullopt;
    }
    std::uint32_t lo = FirstNotBelow(0, static_cast<std::uint32_t>(dic_.CorpCount()), [&](std::uint32_t mid) { return dic_.Text(dic_.Corp(dic_.CorpByName(mid)).normName) < key; });
    std::optional<CorpRecord> found;
    for (std::uint32_t i = lo; i < dic_.CorpCount(); ++i) {
        const CorpRecord corp = dic_.Corp(dic_.CorpByName(i));
        if (dic_.Text(corp.normName) != key) {
            break;
        }
        // Companies of one key may have several rows, but they must agree on the code. Two
        // different codes give no answer rather than an arbitrary one.
        if (found && found->code != corp.code) {
            return std::nullopt;
        }
        if (!found) {
            found = corp;
        }
    }
    if (!found) {
        return std::nullopt;
    }
    return MakeCorpAnswer(*found, withPref, false);
}

std::vector<PlaceEntry> CZipLookup::Prefectures() const
{
    std::vector<PlaceEntry> out;
    for (std::uint32_t i = 0; i < dic_.PrefectureCount(); ++i) {
        const PlaceRecord p = dic_.Place(i);
        out.push_back({std::u16string(dic_.Text(p.name)), std::u16string(dic_.Text(p.reading)), p.key});
    }
    return out;
}

// Gives 0 when nothing was recognised or several places fit; no place has that key, as the level
// in its top bits is at least 1.
std::uint32_t CZipLookup::LowestPlaceKey(std::u16string_view text) const
{
    const PlaceMatch m = Match(NormalizeFullAddress(text));
    if (m.depth == 0 || m.ambiguous) {
        return 0;
    }
    return dic_.Place(m.place[static_cast<std::size_t>(m.depth - 1)]).key;
}

// Returns the level of the entries listed, so a municipality's key gives 3. An unknown key and a
// place without children both give -1, with out already emptied.
int CZipLookup::Children(std::uint32_t key, std::vector<PlaceEntry>& out) const
{
    out.clear();
    const std::uint32_t index = dic_.PlaceIndexOfKey(key);
    if (index == kNoIndex) {
        return -1;
    }
    const PlaceRecord p = dic_.Place(index);
    if (p.childCount == 0) {
        return -1;
    }
    for (std::uint32_t i = 0; i < p.childCount; ++i) {
        const PlaceRecord c = dic_.Place(p.firstChild + i);
        out.push_back({std::u16string(dic_.Text(c.name)), std::u16string(dic_.Text(c.reading)), c.key});
    }
    return p.level + 1;
}

}  // namespace qn::postal
