#include "postal/core/ZipLookup.h"
#include "misc/core/CharForm.h"

#include <algorithm>

#include "postal/core/BusinessAddress.h"

namespace qn::postal {
namespace {

constexpr std::size_t kLongestName = 64;

constexpr std::u16string_view kLegalForms[] = {
    u"株式会社", u"有限会社", u"合同会社", u"合資会社", u"合名会社", u"一般社団法人", u"公益社団法人",
    u"一般財団法人", u"公益財団法人", u"社会福祉法人", u"医療法人社団", u"医療法人財団", u"医療法人",
    u"学校法人", u"宗教法人", u"独立行政法人", u"国立大学法人", u"特定非営利活動法人", u"社団法人", u"財団法人",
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
    std::u16string remark = u"(";
    for (char ch : std::to_string(floor)) {
        remark.push_back(static_cast<char16_t>(ch));
    }
    return remark + u"階)";
}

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

CZipLookup::Found CZipLookup::TownAfterDirection(const PlaceRecord& city, std::u16string_view text,
                                                  std::size_t& skipped) const
{
    // Kyoto writes the street and the way to go before the town: "河原町通三条上る恵比須町".
    static constexpr std::u16string_view kDirections[] = {u"東入る", u"西入る", u"東入ル", u"西入ル", u"東入",
                                                          u"西入",   u"上る",   u"下る",   u"上ル",   u"下ル"};
    auto directionAt = [&](std::size_t at) -> std::size_t {
        for (auto d : kDirections) {
            if (text.substr(at, d.size()) == d) {
                return d.size();
            }
        }
        return 0;
    };
    for (std::size_t at = 1; at < text.size(); ++at) {
        std::size_t end = at;
        while (const std::size_t n = directionAt(end)) {
            end += n;
        }
        if (end == at) {
            continue;
        }
        const Found f = LongestChild(city.firstChild, city.childCount, text.substr(end));
        if (f.place != kNoIndex) {
            skipped = end;
        }
        return f;
    }
    return {};
}

void CZipLookup::MatchBelowCity(std::uint32_t city, const std::u16string& text, std::size_t pos, PlaceMatch& m) const
{
    std::uint32_t parent = city;
    for (int level = 3; level <= 4; ++level) {
        const PlaceRecord p = dic_.Place(parent);
        if (p.childCount == 0 || pos >= text.size()) {
            return;
        }
        const std::u16string_view rest = std::u16string_view(text).substr(pos);
        Found f = LongestChild(p.firstChild, p.childCount, rest);
        std::size_t start = pos;
        if (level == 3) {
            std::size_t skipped = 0;
            const Found town = TownAfterDirection(p, rest, skipped);
            // A street that is a town's name too (竹屋町通) is not the town; a
            // town that only happens to be followed by 上る somewhere is.
            const bool beforeDirection = town.place != kNoIndex && f.length <= skipped;
            if (beforeDirection &&
                (f.place == kNoIndex || rest.substr(f.length, skipped - f.length).find(u'通') != std::u16string_view::npos)) {
                f = town;
                start = pos + skipped;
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
        pos = start + f.length;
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
        std::vector<std::uint32_t> others;
        int reached = 0;
        for (const auto& m : tries) {
            if (m.depth != deepest) {
                continue;
            }
            if (reached++ == 0) {
                best = m;
            } else {
                others.push_back(m.place[static_cast<std::size_t>(deepest - 1)]);
            }
        }
        best.ambiguous = reached > 1;
        best.others = std::move(others);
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
    auto extends = [](std::u16string_view longer, std::u16string_view shorter) {
        return longer.size() > shorter.size() + 1 && longer.substr(0, shorter.size()) == shorter &&
               longer[shorter.size()] == u'（' && longer.back() == u'）';
    };
    std::vector<std::uint32_t> buildings{building};
    for (std::uint32_t k = 0; k < town.childCount; ++k) {
        const std::uint32_t other = town.firstChild + k;
        const std::u16string_view otherName = dic_.Text(dic_.Place(other).name);
        if (other != building && (extends(otherName, name) || extends(name, otherName))) {
            buildings.push_back(other);
        }
    }
    return buildings;
}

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
    auto settle = [&answer] {
        if (answer.candidates.size() == 1) {
            answer.status = CodeStatus::Found;
            answer.code = answer.candidates.front();
        } else if (answer.candidates.size() > 1) {
            answer.status = CodeStatus::SeveralPlaces;
        }
        return answer;
    };
    if (m.ambiguous) {
        AddCodesOf(deepest, answer.candidates);
        for (std::uint32_t other : m.others) {
            AddCodesOf(other, answer.candidates);
        }
        answer.address = PlaceAddress(deepest, withPref);
        return settle();
    }
    const std::u16string_view text(norm.text);
    // A building found after the house numbers is not part of the dictionary's form.
    answer.address = PlaceAddress(m.buildingAfterNumbers ? m.place[2] : deepest, withPref);

    // A company's name comes after its address: nothing but house numbers names none.
    const std::u16string_view afterPlace = text.substr(m.end[level]);
    if (withCompanies && HouseNumberLength(afterPlace) < afterPlace.size()) {
        // The matched town and the shorter towns its name starts with.
        std::vector<BusinessPlace> towns;
        if (m.depth >= 3) {
            towns.push_back({m.place[2], text.substr(m.end[2])});
            const PlaceRecord city = dic_.Place(m.place[1]);
            for (std::size_t length = m.end[2] - m.start[2]; length > 1;) {
                const Found shorter = LongestChild(city.firstChild, city.childCount, text.substr(m.start[2], length - 1));
                if (shorter.place == kNoIndex) {
                    break;
                }
                towns.push_back({shorter.place, text.substr(m.start[2] + shorter.length)});
                length = shorter.length;
            }
        }
        answer.candidates = MatchBusinessAddress(dic_, towns, {m.place[1], text.substr(m.end[1])});
        if (!answer.candidates.empty()) {
            return settle();
        }
    }
    if (m.depth == 4 && AnswerBuilding(deepest, text.substr(m.end[3]), answer)) {
        return answer;
    }
    AddCodesOf(m.depth == 4 ? m.place[2] : deepest, answer.candidates);
    return settle();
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
    const PlaceMatch m = Match(NormalizeFullAddress(text));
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
