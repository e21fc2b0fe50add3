#include "address/assist/core/NameDictionary.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <tuple>

#include "misc/core/Cp932.h"

namespace qn::assist {

namespace {

bool IsHalfWidthKana(char16_t ch) { return ch >= 0xFF66 && ch <= 0xFF9F; }

std::string_view NextField(std::string_view& line) {
    const std::size_t tab = line.find('\t');
    std::string_view field = line.substr(0, tab);
    line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    return field;
}

std::optional<std::uint32_t> Rank(std::string_view digits) {
    if (digits.empty() || digits.size() > 9)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(ch - '0');
    }
    return value;
}

bool Before(const NameEntry& a, const NameEntry& b) {
    return std::tie(a.kind, a.reading, a.rank, a.name) < std::tie(b.kind, b.reading, b.rank, b.name);
}

}  // namespace

CNameDictionary::OpenStatus CNameDictionary::Open(const std::filesystem::path& file) {
    Close();
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return OpenStatus::Missing;
    std::ostringstream text;
    text << in.rdbuf();
    return OpenText(text.str());
}

CNameDictionary::OpenStatus CNameDictionary::OpenText(std::string_view text) {
    Close();
    if (!text.starts_with("#pnmdb 1\n"))
        return OpenStatus::Damaged;
    std::vector<NameEntry> entries;
    std::string source;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return OpenStatus::Damaged;  // cut short
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (line.starts_with('#')) {
            if (line.starts_with("#source "))
                source = line.substr(8);
            continue;
        }
        const std::string_view kind = NextField(line), reading = NextField(line), rank = NextField(line);
        const std::string_view name = line;
        const auto rankValue = Rank(rank);
        if ((kind != "1" && kind != "2") || !rankValue || name.empty() || name.find('\t') != std::string_view::npos)
            return OpenStatus::Damaged;
        NameEntry entry{kind == "1" ? NameKind::Surname : NameKind::GivenName, misc::Utf8ToUtf16(reading),
                        *rankValue, misc::Utf8ToUtf16(name)};
        if (entry.reading.empty() || !std::all_of(entry.reading.begin(), entry.reading.end(), IsHalfWidthKana))
            return OpenStatus::Damaged;
        if (!entries.empty() && !Before(entries.back(), entry))
            return OpenStatus::Damaged;  // the search relies on the order
        entries.push_back(std::move(entry));
    }
    entries_ = std::move(entries);
    source_ = std::move(source);
    open_ = true;
    return OpenStatus::Ok;
}

void CNameDictionary::Close() {
    entries_.clear();
    source_.clear();
    open_ = false;
}

NameSearchResult CNameDictionary::Search(std::u16string_view key, NameKind kind) const {
    NameSearchResult result;
    if (!open_)
        return result;
    if (misc::Utf16ToCp932(key).size() > kMaxKeyBytes) {
        result.status = NameSearchStatus::KeyTooLong;
        return result;
    }
    const bool prefix = key.ends_with(u'*');
    if (prefix)
        key.remove_suffix(1);
    result.status = NameSearchStatus::NoMatch;
    if (key.empty())
        return result;
    auto first = std::lower_bound(entries_.begin(), entries_.end(), key, [&](const NameEntry& e, std::u16string_view k) {
        return e.kind != kind ? e.kind < kind : std::u16string_view(e.reading) < k;
    });
    for (auto it = first; it != entries_.end() && it->kind == kind; ++it) {
        if (prefix ? !it->reading.starts_with(key) : it->reading != key)
            break;
        result.names.push_back(&*it);
    }
    // The most common first, whatever their readings.
    std::stable_sort(result.names.begin(), result.names.end(), [](const NameEntry* a, const NameEntry* b) {
        return std::tie(a->rank, a->name) < std::tie(b->rank, b->name);
    });
    if (result.names.size() > kMaxResults)
        result.names.resize(kMaxResults);
    if (!result.names.empty())
        result.status = NameSearchStatus::Found;
    return result;
}

}  // namespace qn::assist
