#include "address/assist/core/NameDictionary.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "address/assist/core/FieldLineText.h"
#include "misc/core/Cp932.h"

namespace qn::assist {

namespace {

bool IsHalfWidthKana(char16_t ch) { return ch >= 0xFF66 && ch <= 0xFF9F; }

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
    const std::optional<std::string> text = ReadDictionaryFile(file);
    return text ? OpenText(*text) : OpenStatus::Missing;
}

CNameDictionary::OpenStatus CNameDictionary::OpenText(std::string_view text) {
    Close();
    std::vector<NameEntry> entries;
    std::string source;
    const auto take = [&](const std::vector<std::string_view>& fields) {
        // kind, reading, rank, name
        if (fields.size() != 4)
            return false;
        const auto rank = Rank(fields[2]);
        if ((fields[0] != "1" && fields[0] != "2") || !rank || fields[3].empty())
            return false;
        NameEntry entry{fields[0] == "1" ? NameKind::Surname : NameKind::GivenName, misc::Utf8ToUtf16(fields[1]),
                        *rank, misc::Utf8ToUtf16(fields[3])};
        if (entry.reading.empty() || !std::all_of(entry.reading.begin(), entry.reading.end(), IsHalfWidthKana))
            return false;
        if (!entries.empty() && !Before(entries.back(), entry))
            return false;  // the search relies on the order
        entries.push_back(std::move(entry));
        return true;
    };
    if (!ReadFieldLines(text, {"#pnmdb 1", "#source "}, take, source))
        return OpenStatus::Damaged;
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
