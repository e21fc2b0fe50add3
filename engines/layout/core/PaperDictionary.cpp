/*
 * Keeps two tables in memory, one from the shipped file and one of corrections, and answers
 * lookups by key and item. Load must succeed first: until then Get, Set and Behavior refuse, while
 * Find looks at whatever the tables hold. Reads try the corrections before the shipped table
 * unless defaults are asked for. Set formats the whole corrected table, writes it out, and only
 * then takes it over in memory, so file and memory stay in step. Parse and Format share one text
 * form, which lets a saved overlay be read back by the next Load.
 */
#include "layout/core/PaperDictionary.h"

#include <charconv>
#include <cstring>
#include <sstream>

#include "layout/core/FileBytes.h"
#include "misc/core/Cp932.h"
#include "viewsupport/core/AtomicFile.h"

namespace qn::pcx {

namespace {

constexpr int kMaxKey = 100000;
constexpr std::size_t kMaxFileBytes = 8u << 20;

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Accepts only a string that is a number from end to end: from_chars skips no blanks and takes no
// plus sign, and the end check turns away trailing characters. An empty string fails too.
bool ParseInt(std::string_view s, int& out)
{
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ReadTextFile(const std::filesystem::path& path, std::string& out)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, kMaxFileBytes))
        return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace

// Goes line by line and stops at the first malformed one, leaving the entries read so far in out,
// so callers must not use the table after a false result.
bool PaperDictionary::Parse(std::string_view text, Table& out)
{
    out.clear();
    Entry* entry = nullptr;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            int key = 0;
            // The closing bracket is tested first, which guarantees at least two characters for
            // the substr. A key that appears twice fails the whole text, whereas an item repeated
            // within an entry simply replaces the earlier value.
            if (line.back() != ']' || !ParseInt(line.substr(1, line.size() - 2), key) || key < 0 || key > kMaxKey ||
                out.count(key))
                return false;
            // References into a std::map stay valid as other keys are added, so this pointer holds
            // until the next header.
            entry = &out[key];
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!entry || eq == std::string_view::npos)
            return false;
        std::string_view name = Trim(line.substr(0, eq));
        std::string_view value = Trim(line.substr(eq + 1));
        bool behavior = false;
        // For "behavior31 = 2" the prefix of 8 characters is cut off, leaving 31 as the number and
        // 2 as its single answer.
        if (name.starts_with("behavior")) {
            behavior = true;
            name.remove_prefix(8);
        }
        int item = 0;
        if (!ParseInt(name, item) || item < 0 || item > 1000)
            return false;
        if (!value.empty() && value.front() == '"') {
            if (behavior || value.size() < 2 || value.back() != '"')
                return false;
            std::u16string t = misc::Utf8ToUtf16(value.substr(1, value.size() - 2));
            // The limit counts UTF-16 units after conversion, not bytes of the file. Inner quotes
            // are refused because the form has no escape for them.
            if (t.size() > kMaxTextUnits || t.find(u'"') != std::u16string::npos)
                return false;
            entry->items[item] = std::move(t);
            continue;
        }
        std::vector<std::int32_t> ints;
        while (!value.empty()) {
            const std::size_t sp = value.find(' ');
            int v = 0;
            if (!ParseInt(value.substr(0, sp), v))
                return false;
            ints.push_back(v);
            // Trimming the rest lets several spaces stand between numbers, but a tab alone does
            // not separate them: the piece holding it fails ParseInt.
            value = sp == std::string_view::npos ? std::string_view{} : Trim(value.substr(sp + 1));
        }
        if (ints.empty() || ints.size() > 16 || (behavior && ints.size() != 1))
            return false;
        if (behavior)
            entry->behaviors[item] = ints[0];
        else
            entry->items[item] = std::move(ints);
    }
    return true;
}

std::string PaperDictionary::Format(const Table& table)
{
    std::ostringstream out;
    for (const auto& [key, entry] : table) {
        out << '[' << key << "]\n";
        for (const auto& [item, value] : entry.items) {
            out << item << " =";
            if (const auto* text = std::get_if<std::u16string>(&value))
                out << " \"" << misc::Utf16ToUtf8(*text) << '"';
            else
                for (std::int32_t v : std::get<std::vector<std::int32_t>>(value))
                    out << ' ' << v;
            out << '\n';
        }
        for (const auto& [what, v] : entry.behaviors)
            out << "behavior" << what << " = " << v << '\n';
    }
    return out.str();
}

bool PaperDictionary::Load(const std::filesystem::path& shipped, const std::filesystem::path& overlay)
{
    // Everything is reset before reading, so a failed reload leaves the dictionary unloaded rather
    // than answering from the previous tables.
    loaded_ = false;
    count_ = -1;
    shipped_.clear();
    overlay_.clear();
    overlayPath_ = overlay;
    std::string text;
    if (!ReadTextFile(shipped, text) || !Parse(text, shipped_) || shipped_.empty())
        return false;
    // Corrections of keys or items the shipped table lacks are dropped.
    Table corrections;
    // Parsing into a separate table keeps a half-read overlay out of overlay_. Find works here
    // although loaded_ is still false, since it does not check it. Dropped corrections also vanish
    // from the file at the next successful save.
    if (!overlay.empty() && ReadTextFile(overlay, text) && Parse(text, corrections))
        for (auto& [key, entry] : corrections)
            for (auto& [item, value] : entry.items)
                if (IsWritableItem(item) && Find(key, item, true))
                    overlay_[key].items[item] = std::move(value);
    // One past the highest key, not the number of entries: keys 0, 3 and 7 give 8. Gaps are
    // therefore possible below the count.
    count_ = shipped_.rbegin()->first + 1;
    loaded_ = true;
    return true;
}

int PaperDictionary::Count() const { return loaded_ ? count_ : -1; }

// The result points into one of the tables, so a later Load or a successful Set can leave it
// dangling.
const PaperDictionary::Value* PaperDictionary::Find(int key, int item, bool defaultsOnly) const
{
    if (!defaultsOnly) {
        const auto e = overlay_.find(key);
        if (e != overlay_.end()) {
            const auto it = e->second.items.find(item);
            if (it != e->second.items.end())
                return &it->second;
        }
    }
    const auto e = shipped_.find(key);
    if (e == shipped_.end())
        return nullptr;
    const auto it = e->second.items.find(item);
    return it == e->second.items.end() ? nullptr : &it->second;
}

int PaperDictionary::IntCountOfItem(int item) { return item == 5 ? 2 : (item >= 6 && item <= 9) ? 9 : 1; }

bool PaperDictionary::IsWritableItem(int item)
{
    return (item >= 6 && item <= 9) || item == 22 || item == 24 || item == 37;
}

bool PaperDictionary::Get(int key, int item, void* out, bool defaultsOnly) const
{
    if (!loaded_ || !out || key < 0 || key >= count_)
        return false;
    const Value* value = Find(key, item, defaultsOnly);
    // Reached for a gap in the keys as well as for an item its entry lacks; both read as 0 for
    // items 20 and 21.
    if (!value) {
        // Entries that are not offered anywhere.
        if (item == 20 || item == 21) {
            const std::int32_t zero = 0;
            std::memcpy(out, &zero, sizeof zero);
            return true;
        }
        return false;
    }
    if (const auto* text = std::get_if<std::u16string>(value)) {
        // The extra unit copies the terminator, so a text of 100 units fills 101.
        std::memcpy(out, text->c_str(), (text->size() + 1) * sizeof(char16_t));
        return true;
    }
    const auto& ints = std::get<std::vector<std::int32_t>>(*value);
    std::memcpy(out, ints.data(), ints.size() * sizeof(std::int32_t));
    return true;
}

bool PaperDictionary::Set(int key, int item, const void* value)
{
    if (!loaded_ || !value || !IsWritableItem(item) || key < 0 || key >= count_)
        return false;
    // Only an item the shipped table holds as integers can be corrected, the same rule Load
    // applies to missing items.
    const Value* shipped = Find(key, item, true);
    if (!shipped || !std::holds_alternative<std::vector<std::int32_t>>(*shipped))
        return false;
    const int n = IntCountOfItem(item);
    std::vector<std::int32_t> ints(static_cast<std::size_t>(n));
    // The caller's buffer must hold the full count for the item: nine integers, or 36 bytes, for
    // item 7.
    std::memcpy(ints.data(), value, ints.size() * sizeof(std::int32_t));
    // Changing a copy leaves overlay_ as it was if the save fails.
    Table next = overlay_;
    next[key].items[item] = ints;
    if (!overlayPath_.empty()) {
        std::error_code ec;
        // The error code is not examined; if the directory is still missing, the write below
        // reports the failure.
        std::filesystem::create_directories(overlayPath_.parent_path(), ec);
        const std::string text = Format(next);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        if (vda::WriteFileAtomically(overlayPath_, {bytes, text.size()}) != vda::ContainerError::Ok)
            return false;
    }
    overlay_ = std::move(next);
    return true;
}

std::int32_t PaperDictionary::Behavior(int key, int what) const
{
    // Reads the shipped table alone, because Load and Set put only items into the overlay.
    const auto e = shipped_.find(key);
    if (!loaded_ || key < 0 || e == shipped_.end())
        return 0;
    const auto it = e->second.behaviors.find(what);
    return it == e->second.behaviors.end() ? 0 : it->second;
}

}  // namespace qn::pcx
