#include "address/assist/core/PlaceNameCandidates.h"

#include <algorithm>

#include "postal/core/ZipLookup.h"

namespace qn::assist {

namespace {

struct Suffix {
    std::u16string_view name, reading;
    bool skipWhenTyped;  // not offered again once the text before the caret has it
};
constexpr Suffix kSuffixes[] = {
    {u"", u"", false},           {u"丁目", u"ﾁｮｳﾒ", true}, {u"番", u"ﾊﾞﾝ", true}, {u"号", u"ｺﾞｳ", true},
    {u"番地", u"ﾊﾞﾝﾁ", true},    {u"の", u"ﾉ", false},      {u"－", u"-", false},
};

std::optional<char16_t> AsciiDigit(char16_t ch) {
    if (ch >= u'0' && ch <= u'9')
        return ch;
    if (ch >= u'０' && ch <= u'９')
        return static_cast<char16_t>(u'0' + (ch - u'０'));
    return std::nullopt;
}

std::vector<PlaceRow> ToRows(const std::vector<postal::PlaceEntry>& entries) {
    std::vector<PlaceRow> rows;
    rows.reserve(entries.size());
    for (const postal::PlaceEntry& e : entries)
        rows.push_back({e.name, e.reading, e.key});
    return rows;
}

// A building of the dictionary written "A（B）" goes in as "BA".
std::u16string BuildingName(const std::u16string& name) {
    const std::size_t open = name.find(u'（');
    if (open == std::u16string::npos || name.size() < open + 2)
        return name;
    return name.substr(open + 1, name.size() - open - 2) + name.substr(0, open);
}

}  // namespace

const std::vector<PlaceRow>& CPlaceNameCandidates::Rows() const {
    static const std::vector<PlaceRow> none;
    switch (shows_) {
    case PlaceListShows::Candidates: return candidates_;
    case PlaceListShows::Level: return levelRows_;
    case PlaceListShows::History: return history_;
    case PlaceListShows::Suffixes: return suffixes_;
    case PlaceListShows::Nothing: break;
    }
    return none;
}

void CPlaceNameCandidates::Clear() {
    level_ = 0;
    levelRows_.clear();
    candidates_.clear();
    suffixes_.clear();
    lastReading_.clear();
    shows_ = PlaceListShows::Nothing;
}

bool CPlaceNameCandidates::LoadBelow(const postal::CZipLookup& lookup, std::u16string_view prefix) {
    std::vector<postal::PlaceEntry> entries;
    if (prefix.empty()) {
        entries = lookup.Prefectures();
        level_ = entries.empty() ? -1 : 1;
    } else {
        const std::uint32_t key = lookup.LowestPlaceKey(prefix);
        level_ = key == 0 ? -1 : lookup.Children(key, entries);
    }
    levelRows_ = level_ > 0 ? ToRows(entries) : std::vector<PlaceRow>{};
    return level_ > 0;
}

bool CPlaceNameCandidates::ShowForRequest(const postal::CZipLookup& lookup, const PlaceRequest& request) {
    Clear();
    if (!LoadBelow(lookup, request.prefix)) {
        if (!request.reading.empty() && ShowSuffixes(request))
            return true;
        Clear();
        return false;
    }
    if (UpdateForRequest(lookup, request))
        return true;
    Clear();
    return false;
}

bool CPlaceNameCandidates::UpdateForRequest(const postal::CZipLookup& lookup, const PlaceRequest& request) {
    if (shows_ == PlaceListShows::History)
        return ShowForRequest(lookup, request);
    if (shows_ == PlaceListShows::Suffixes)
        return ShowSuffixes(request);
    if (levelRows_.empty())
        return false;
    if (request.reading.empty()) {
        lastReading_.clear();
        shows_ = PlaceListShows::Level;
        return true;
    }
    if (request.reading == lastReading_ && !candidates_.empty())
        return true;
    lastReading_ = request.reading;
    std::vector<PlaceRow> found;
    for (const PlaceRow& row : levelRows_)
        if (row.reading.starts_with(request.reading))
            found.push_back(row);
    // A reading that nothing continues keeps the last matches on screen.
    if (!found.empty())
        candidates_ = std::move(found);
    if (candidates_.empty())
        return false;
    shows_ = PlaceListShows::Candidates;
    return true;
}

bool CPlaceNameCandidates::ShowSuffixes(const PlaceRequest& request) {
    suffixes_.clear();
    std::u16string_view composition = request.composition;
    std::size_t n = 0;
    std::u16string halfDigits;
    while (n < composition.size() && AsciiDigit(composition[n]))
        halfDigits += *AsciiDigit(composition[n++]);
    const bool digitAfterText = std::any_of(composition.begin() + static_cast<std::ptrdiff_t>(n), composition.end(),
                                            [](char16_t ch) { return AsciiDigit(ch).has_value(); });
    if (n == 0 || digitAfterText) {
        shows_ = PlaceListShows::Nothing;
        return false;
    }
    const std::u16string digits(composition.substr(0, n));
    const std::u16string_view rest = request.reading.substr(std::min(n, request.reading.size()));
    for (const Suffix& suffix : kSuffixes) {
        if (suffix.skipWhenTyped && request.prefix.find(suffix.name) != std::u16string_view::npos)
            continue;
        if (!rest.empty()) {
            if (suffix.reading.empty() || suffix.reading[0] != rest[0])
                continue;
            if (suffix.name == u"番" && rest.find(u"ﾊﾞﾝﾁ") != std::u16string_view::npos)
                continue;
        }
        suffixes_.push_back({digits + std::u16string(suffix.name), halfDigits + std::u16string(suffix.reading), 0});
    }
    shows_ = suffixes_.empty() ? PlaceListShows::Nothing : PlaceListShows::Suffixes;
    return !suffixes_.empty();
}

bool CPlaceNameCandidates::ShowHistory() {
    Clear();
    if (history_.empty())
        return false;
    shows_ = PlaceListShows::History;
    return true;
}

void CPlaceNameCandidates::SetHistory(std::vector<PlaceRow> history) {
    if (history.size() > kMaxHistory)
        history.resize(kMaxHistory);
    history_ = std::move(history);
}

void CPlaceNameCandidates::Remember(const PlaceRow& prefecture) {
    std::erase_if(history_, [&](const PlaceRow& h) { return h.name == prefecture.name; });
    history_.insert(history_.begin(), {prefecture.name, prefecture.reading, 0});
    if (history_.size() > kMaxHistory)
        history_.resize(kMaxHistory);
}

std::optional<PlaceChoice> CPlaceNameCandidates::Choose(const postal::CZipLookup& lookup, std::size_t row) {
    const std::vector<PlaceRow>& rows = Rows();
    if (row >= rows.size())
        return std::nullopt;
    const PlaceRow chosen = rows[row];
    const PlaceListShows shown = shows_;
    const int level = level_;
    PlaceChoice choice{chosen.name, chosen.reading, false, false};
    if (shown == PlaceListShows::History) {
        choice.done = true;
        // On to the prefecture's cities.
        ShowForRequest(lookup, {chosen.name, u"", u""});
        return choice;
    }
    if (shown == PlaceListShows::Suffixes) {
        choice.done = true;
        choice.close = true;
        return choice;
    }
    if (level == 1)
        Remember(chosen);
    if (level == 4) {
        choice.name = BuildingName(chosen.name);
        choice.done = true;
    }
    levelRows_.clear();
    candidates_.clear();
    lastReading_.clear();
    shows_ = PlaceListShows::Nothing;
    if (level >= 4)
        return choice;  // the emptied list stays until the next request
    std::vector<postal::PlaceEntry> below;
    level_ = lookup.Children(chosen.key, below);
    if (level_ <= 0) {
        choice.close = true;
        return choice;
    }
    levelRows_ = ToRows(below);
    shows_ = PlaceListShows::Level;
    return choice;
}

}  // namespace qn::assist
