#include "postal/core/ZipLookup.h"

#include <algorithm>

namespace qn::postal {
namespace {

constexpr std::size_t kLongestName = 64;

constexpr std::u16string_view kLegalForms[] = {
    u"株式会社", u"有限会社", u"合同会社", u"合資会社", u"合名会社", u"一般社団法人", u"公益社団法人",
    u"一般財団法人", u"公益財団法人", u"社会福祉法人", u"医療法人社団", u"医療法人財団", u"医療法人",
    u"学校法人", u"宗教法人", u"独立行政法人", u"国立大学法人", u"特定非営利活動法人",
    u"（株）", u"（有）", u"(株)", u"(有)", u"㈱", u"㈲"};

struct Abbreviation {
    std::u16string_view word;
    std::u16string_view shortForm;
};
constexpr Abbreviation kAbbreviations[] = {
    {u"株式会社", u"(株)"}, {u"有限会社", u"(有)"}, {u"合同会社", u"(同)"}, {u"合資会社", u"(資)"},
    {u"合名会社", u"(名)"}, {u"社会福祉法人", u"(福)"}, {u"一般社団法人", u"(一社)"},
    {u"公益社団法人", u"(公社)"}, {u"一般財団法人", u"(一財)"}, {u"公益財団法人", u"(公財)"},
    {u"医療法人", u"(医)"}, {u"学校法人", u"(学)"}, {u"宗教法人", u"(宗)"},
    {u"独立行政法人", u"(独)"}, {u"特定非営利活動法人", u"(特非)"}};

void ReplaceAll(std::u16string& s, std::u16string_view from, std::u16string_view to)
{
    for (std::size_t at = s.find(from); at != std::u16string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
}

bool IsAsciiDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

}  // namespace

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

CZipLookup::Found CZipLookup::LongestChild(std::uint32_t firstSlot, std::uint32_t count,
                                            std::u16string_view text) const
{
    const std::size_t longest = std::min(text.size(), kLongestName);
    for (std::size_t len = longest; len > 0; --len) {
        const auto key = text.substr(0, len);
        std::uint32_t lo = FirstNotBelow(firstSlot, firstSlot + count, [&](std::uint32_t mid) { return dic_.Text(dic_.Place(dic_.ChildByName(mid)).norm) < key; });
        if (lo < firstSlot + count) {
            const std::uint32_t place = dic_.ChildByName(lo);
            if (dic_.Text(dic_.Place(place).norm) == key) {
                return {place, len};
            }
        }
    }
    return {};
}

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

void CZipLookup::MatchBelowCity(std::uint32_t city, const std::u16string& text, std::size_t pos, PlaceMatch& m) const
{
    std::uint32_t parent = city;
    for (int level = 3; level <= 4; ++level) {
        const PlaceRecord p = dic_.Place(parent);
        if (p.childCount == 0 || pos >= text.size()) {
            return;
        }
        const Found f = LongestChild(p.firstChild, p.childCount, std::u16string_view(text).substr(pos));
        if (f.place == kNoIndex) {
            return;
        }
        m.place[level - 1] = f.place;
        m.start[level - 1] = pos;
        m.end[level - 1] = pos + f.length;
        m.depth = level;
        pos += f.length;
        parent = f.place;
    }
}

PlaceMatch CZipLookup::Match(const NormalizedText& norm) const
{
    PlaceMatch best;
    if (!dic_.IsOpen()) {
        return best;
    }
    const std::u16string& t = norm.text;
    std::size_t pos = 0;
    std::uint32_t pref = kNoIndex;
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
        PlaceMatch m = best;
        m.place[1] = city;
        m.start[1] = pos;
        m.end[1] = pos + cityLength;
        m.depth = 2;
        MatchBelowCity(city, t, pos + cityLength, m);
        tries.push_back(m);
    }
    if (!tries.empty()) {
        // Municipalities of two prefectures that go equally deep cannot be told apart.
        int deepest = 0;
        for (const auto& m : tries) {
            deepest = std::max(deepest, m.depth);
        }
        int reached = 0;
        for (const auto& m : tries) {
            if (m.depth == deepest && reached++ == 0) {
                best = m;
            }
        }
        best.ambiguous = reached > 1;
    }
    if (best.depth >= 2) {
        // The prefecture follows from the municipality.
        best.place[0] = dic_.Place(best.place[1]).parentKey & 0x0FFFFFFFu;
        if (pref == kNoIndex) {
            best.start[0] = best.end[0] = 0;
        }
    }
    return best;
}

std::u16string CZipLookup::PlaceAddress(std::uint32_t place, bool withPref) const
{
    std::array<std::uint32_t, 4> chain{kNoIndex, kNoIndex, kNoIndex, kNoIndex};
    std::uint32_t at = place;
    for (int guard = 0; guard < 4 && at != kNoIndex && at < dic_.PlaceCount(); ++guard) {
        const PlaceRecord p = dic_.Place(at);
        chain[p.level - 1] = at;
        at = p.level == 1 ? kNoIndex : (p.parentKey & 0x0FFFFFFFu);
    }
    const bool cityNeedsPref = chain[1] != kNoIndex && (dic_.Place(chain[1]).flags & 1) != 0;
    std::u16string s;
    for (int level = 0; level < 4; ++level) {
        if (chain[level] == kNoIndex || (level == 0 && !withPref && !cityNeedsPref && chain[1] != kNoIndex)) {
            continue;
        }
        s += dic_.Text(dic_.Place(chain[level]).name);
    }
    return s;
}

std::pair<std::uint32_t, std::uint32_t> CZipLookup::CodeRange(std::uint32_t code) const
{
    std::uint32_t lo = FirstNotBelow(0, static_cast<std::uint32_t>(dic_.CodeCount()), [&](std::uint32_t mid) { return dic_.Code(mid).code < code; });
    std::uint32_t end = lo;
    while (end < dic_.CodeCount() && dic_.Code(end).code == code) {
        ++end;
    }
    return {lo, end};
}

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
        const CodeRecord c = dic_.Code(first);
        return PlaceAddress(c.place, withPref) + std::u16string(dic_.Text(c.remark));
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

std::vector<std::uint32_t> CZipLookup::CandidateCodes(std::u16string_view address) const
{
    std::vector<std::uint32_t> codes;
    const NormalizedText norm = NormalizeAddress(address);
    const PlaceMatch m = Match(norm);
    if (m.depth < 2 || m.ambiguous) {
        return codes;
    }
    const PlaceRecord p = dic_.Place(m.place[static_cast<std::size_t>(m.depth - 1)]);
    for (std::uint32_t i = 0; i < p.codeCount; ++i) {
        const std::uint32_t code = dic_.Code(dic_.PlaceCode(p.codeFirst + i)).code;
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) {
            codes.push_back(code);
        }
    }
    return codes;
}

std::optional<CodeAnswer> CZipLookup::CodeOfAddress(std::u16string_view address, bool withPref,
                                                    bool withCompanies) const
{
    const NormalizedText norm = NormalizeAddress(address);
    const PlaceMatch m = Match(norm);
    if (m.depth < 2 || m.ambiguous) {
        return std::nullopt;
    }
    const std::uint32_t placeIndex = m.place[static_cast<std::size_t>(m.depth - 1)];
    const std::u16string_view rest = std::u16string_view(norm.text).substr(m.end[static_cast<std::size_t>(m.depth - 1)]);
    CodeAnswer answer;
    answer.address = PlaceAddress(placeIndex, withPref);

    if (withCompanies && !rest.empty()) {
        // Companies of this place whose remaining address the text continues with.
        std::uint32_t lo = FirstNotBelow(0, static_cast<std::uint32_t>(dic_.CorpCount()), [&](std::uint32_t mid) { return dic_.Corp(dic_.CorpByPlace(mid)).place < placeIndex; });
        std::optional<std::uint32_t> corpCode;
        bool several = false;
        for (std::uint32_t i = lo; i < dic_.CorpCount(); ++i) {
            const CorpRecord corp = dic_.Corp(dic_.CorpByPlace(i));
            if (corp.place != placeIndex) {
                break;
            }
            const std::u16string a2 = NormalizeKey(dic_.Text(corp.address2));
            if (a2.empty() || rest.substr(0, a2.size()) != a2) {
                continue;
            }
            if (rest.size() > a2.size() && (IsAsciiDigit(rest[a2.size()]) || rest[a2.size()] == u'-')) {
                continue;
            }
            if (corpCode && *corpCode != corp.code) {
                several = true;
            }
            corpCode = corp.code;
        }
        if (corpCode && !several) {
            answer.code = *corpCode;
            return answer;
        }
    }

    const PlaceRecord p = dic_.Place(placeIndex);
    std::vector<CodeRecord> own;
    for (std::uint32_t i = 0; i < p.codeCount; ++i) {
        own.push_back(dic_.Code(dic_.PlaceCode(p.codeFirst + i)));
    }
    if (p.level == 4) {
        // A building: the floor picks the code; without one, the "floor unknown" code.
        std::size_t digits = 0;
        while (digits < rest.size() && IsAsciiDigit(rest[digits])) {
            ++digits;
        }
        std::u16string wanted = u"(地階・階層不明)";
        if (digits > 0 && digits < rest.size() && rest[digits] == u'階') {
            wanted = u"(" + std::u16string(rest.substr(0, digits)) + u"階)";
        }
        for (const CodeRecord& c : own) {
            if (NormalizeKey(dic_.Text(c.remark)) == wanted) {
                answer.code = c.code;
                return answer;
            }
        }
        return std::nullopt;
    }
    if (own.empty()) {
        return std::nullopt;
    }
    for (const CodeRecord& c : own) {
        if (c.code != own.front().code) {
            return std::nullopt;
        }
    }
    answer.code = own.front().code;
    return answer;
}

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

std::uint32_t CZipLookup::LowestPlaceKey(std::u16string_view text) const
{
    const PlaceMatch m = Match(NormalizeAddress(text));
    if (m.depth == 0 || m.ambiguous) {
        return 0;
    }
    return dic_.Place(m.place[static_cast<std::size_t>(m.depth - 1)]).key;
}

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
