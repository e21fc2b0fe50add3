#include "address/tools/core/OldAddressDictionary.h"

#include <algorithm>

#include "misc/core/Cp932.h"

namespace qn::tools {

namespace {

constexpr std::string_view kMagic = "#old-address 1";

// Blanks are left out and ヶ read as ケ: "三ヶ日町" and "三ケ日町" are one town.
std::u16string Key(std::u16string_view text)
{
    std::u16string key;
    for (char16_t c : text) {
        if (c == u' ' || c == u'\u3000' || c == u'\t')
            continue;
        key += c == u'ヶ' || c == u'ｹ' ? u'ケ' : c;
    }
    return key;
}

std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

bool Digits(std::string_view text)
{
    return text.size() == 7 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// How many characters of the address the entry's old names take (its key,
// with or without the prefecture); 0 when they do not begin it.
std::size_t MatchLength(const std::u16string& address, const std::u16string& pref, const std::u16string& rest)
{
    if (address.compare(0, pref.size() + rest.size(), pref + rest) == 0)
        return pref.size() + rest.size();
    if (address.compare(0, rest.size(), rest) == 0)
        return rest.size();
    return 0;
}

}  // namespace

bool COldAddressDictionary::Load(std::string_view text)
{
    m_entries.clear();
    std::vector<Entry> entries;
    bool first = true;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (first) {
            if (line != kMagic)
                return false;
            first = false;
            continue;
        }
        if (line.empty() || line.front() == '#')
            continue;
        const std::vector<std::string_view> f = Fields(line);
        if (f.size() != 9 || f[0].empty() || f[1].empty() || !Digits(f[3]) || f[4].empty() || f[5].empty() ||
            (f[7] != "1" && f[7] != "2") || (f[7] == "2") == f[8].empty())
            return false;
        const auto wide = [](std::string_view s) { return qn::misc::Utf8ToUtf16(s); };
        Entry e{wide(f[0]), wide(f[1]), wide(f[2]), {}};
        e.to.postal = wide(f[3].substr(0, 3)) + u"-" + wide(f[3].substr(3));
        e.to.parts = {wide(f[4]), wide(f[5]), wide(f[6]), u""};
        e.to.kind = f[7] == "2" ? 2 : 1;
        e.to.note = wide(f[8]);
        entries.push_back(std::move(e));
    }
    if (first)
        return false;
    m_entries = std::move(entries);
    return true;
}

std::vector<OldAddressCandidate> COldAddressDictionary::Search(std::u16string_view address,
                                                               std::u16string_view company) const
{
    const std::u16string text(address);
    const std::u16string key = Key(text);
    const std::u16string companyKey = Key(company);
    // The longest old name that begins the address decides: a town before
    // the rest of its municipality.
    std::size_t best = 0;
    std::vector<const Entry*> found;
    for (const Entry& e : m_entries) {
        // A company's own code only for that company.
        if (e.to.kind == 2 && (companyKey.empty() || (Key(e.to.note).find(companyKey) == std::u16string::npos &&
                                                          companyKey.find(Key(e.to.note)) == std::u16string::npos)))
            continue;
        const std::size_t length = MatchLength(key, Key(e.oldPref), Key(e.oldCity + e.oldTown));
        if (length == 0 || length < best)
            continue;
        if (length > best) {
            best = length;
            found.clear();
        }
        found.push_back(&e);
    }
    std::vector<OldAddressCandidate> out;
    if (found.empty())
        return out;
    // The rest as the user wrote it: the same count of non-blank characters
    // skipped, and the blanks that parted it from the town.
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\u3000' || c == u'\t'; };
    std::size_t at = 0;
    for (std::size_t taken = 0; at < text.size() && taken < best; ++at)
        if (!blank(text[at]))
            ++taken;
    while (at < text.size() && blank(text[at]))
        ++at;
    const std::u16string rest = text.substr(at);
    for (const Entry* e : found) {
        OldAddressCandidate c = e->to;
        c.parts[3] = rest;
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace qn::tools
