/*
 * Keeps lists of backup files in the settings store, one binary value per kind, each a run of
 * zero-terminated UTF-16 texts in which backup path and origin alternate. ReadTexts and WriteTexts
 * handle the raw block, and Stored and Store turn it into entries and back. Add and Forget read
 * the whole list, change it and write it again, so nothing is cached in the object. List hides
 * entries whose file is gone without changing what is stored. The lines about work without a
 * backup share the same key and block format, but are single texts rather than pairs.
 */
#include "app/frame/UnfinishedWork.h"

#include <algorithm>
#include <windows.h>

#include <filesystem>

#include "services/settings/ProfileStore.h"

namespace {

// Clear deletes this key as a whole, so the three lists and the NotBackedUp lines go together.
constexpr char kKey[] = "USER\\System\\Backup\\Unfinished";
// One list per kind, named as the documents' libraries are.
constexpr const char* kKinds[] = {"QN PostCardOmote", "QN PostCardUra", "QN Address"};
// The lines naming the work no backup holds.
constexpr char kNotBackedUp[] = "NotBackedUp";
constexpr UnfinishedKind kAllKinds[] = {UnfinishedKind::FrontCard, UnfinishedKind::BackCard,
                                        UnfinishedKind::AddressBook};
// Paths are stored as UTF-16, each ended by a zero: names outside code page
// 932 (𠮷田) must come back whole.
constexpr std::uint32_t kMaxBytes = 64 * 1024;

// Indexes by the enum's value, so kKinds must stay in the order of UnfinishedKind.
const char* NameOf(UnfinishedKind kind) { return kKinds[static_cast<int>(kind)]; }

// Ignores case but does not normalize: two spellings of one file, such as a short and a long path,
// count as different.
bool SamePath(const std::wstring& a, const std::wstring& b) {
    return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The error_code overload makes an unreachable path count as absent instead of throwing.
bool Exists(const std::wstring& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

}  // namespace

std::vector<std::wstring> CUnfinishedWork::ReadTexts(const char* value) const {
    std::vector<wchar_t> buffer(kMaxBytes / sizeof(wchar_t));
    const int got = m_store.GetBinary(kKey, value, buffer.data(), kMaxBytes);
    std::vector<std::wstring> texts;
    if (got > 0) {
        // Bytes become whole characters, and the count is capped at the buffer so that the loop
        // stays inside it.
        const std::size_t chars =
            std::min<std::size_t>(static_cast<std::size_t>(got) / sizeof(wchar_t), buffer.size());
        std::size_t start = 0;
        for (std::size_t i = 0; i < chars; ++i) {
            if (buffer[i] != L'\0')
                continue;
            // Two zeros in a row give an empty text, which must be kept: an empty origin still
            // holds its place in the pair. Characters after the last zero are dropped, so "a",
            // zero, "b" gives only "a".
            texts.emplace_back(buffer.data() + start, i - start);
            start = i + 1;
        }
    }
    return texts;
}

void CUnfinishedWork::WriteTexts(const char* value, const std::vector<std::wstring>& texts) {
    std::wstring block;
    for (const std::wstring& text : texts) {
        block += text;
        block += L'\0';
    }
    m_store.SetBinary(kKey, value, block.data(), static_cast<std::uint32_t>(block.size() * sizeof(wchar_t)));
}

std::vector<UnfinishedEntry> CUnfinishedWork::Stored(UnfinishedKind kind) const {
    const std::vector<std::wstring> texts = ReadTexts(NameOf(kind));
    // Backup and origin in turn; a list cut short loses its last pair.
    std::vector<UnfinishedEntry> entries;
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2) {
        // A pair without a backup path is skipped whole; the step of two keeps later pairs
        // aligned.
        if (!texts[i].empty())
            entries.push_back({texts[i], texts[i + 1]});
    }
    return entries;
}

void CUnfinishedWork::Store(UnfinishedKind kind, const std::vector<UnfinishedEntry>& entries) {
    std::vector<std::wstring> texts;
    std::size_t units = 0;
    for (const UnfinishedEntry& entry : entries) {
        // The 2 counts the terminators: paths of 10 and 20 characters take 32 units, or 64 bytes.
        // The limit is the size of the buffer ReadTexts uses, so what is written can be read back
        // in full. An entry that would pass it is left out, while a shorter one after it may still
        // fit.
        const std::size_t more = entry.backup.size() + entry.origin.size() + 2;
        if (entry.backup.empty() || (units + more) * sizeof(wchar_t) > kMaxBytes)
            continue;
        units += more;
        texts.push_back(entry.backup);
        texts.push_back(entry.origin);
    }
    WriteTexts(NameOf(kind), texts);
}

void CUnfinishedWork::Add(UnfinishedKind kind, const std::wstring& backupPath, const std::wstring& origin) {
    if (backupPath.empty())
        return;
    // Works on Stored, not List, so entries whose file is absent at the moment survive the
    // rewrite.
    std::vector<UnfinishedEntry> entries = Stored(kind);
    const auto same = std::find_if(entries.begin(), entries.end(),
                                   [&](const UnfinishedEntry& e) { return SamePath(e.backup, backupPath); });
    // A known backup is updated in place, which keeps its position; an unchanged origin saves the
    // write to the store.
    if (same != entries.end()) {
        if (same->origin == origin)
            return;
        same->origin = origin;
    } else {
        entries.push_back({backupPath, origin});
    }
    Store(kind, entries);
}

std::vector<UnfinishedEntry> CUnfinishedWork::List(UnfinishedKind kind) const {
    std::vector<UnfinishedEntry> entries = Stored(kind);
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const UnfinishedEntry& e) { return !Exists(e.backup); }),
                  entries.end());
    return entries;
}

// Counts only backups that still exist; NotBackedUp lines alone do not make this true.
bool CUnfinishedWork::Any() const {
    return std::any_of(std::begin(kAllKinds), std::end(kAllKinds),
                       [this](UnfinishedKind kind) { return !List(kind).empty(); });
}

void CUnfinishedWork::Clear() { m_store.DeleteKey(kKey); }

void CUnfinishedWork::RemoveAll() {
    for (UnfinishedKind kind : kAllKinds) {
        for (const UnfinishedEntry& entry : List(kind)) {
            std::error_code ec;
            // A file that cannot be deleted does not stop the others, and its entry goes with the
            // lists all the same.
            std::filesystem::remove(std::filesystem::path(entry.backup), ec);
        }
    }
    Clear();
}

void CUnfinishedWork::Forget(UnfinishedKind kind, const std::wstring& backupPath) {
    std::vector<UnfinishedEntry> entries = Stored(kind);
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const UnfinishedEntry& e) { return SamePath(e.backup, backupPath); }),
                  entries.end());
    Store(kind, entries);
}

void CUnfinishedWork::SetNotBackedUp(const std::vector<std::wstring>& lines) {
    std::vector<std::wstring> kept;
    std::size_t units = 0;
    for (const std::wstring& line : lines) {
        // The same limit as in Store, with one terminator per line.
        if (line.empty() || (units + line.size() + 1) * sizeof(wchar_t) > kMaxBytes)
            continue;
        units += line.size() + 1;
        kept.push_back(line);
    }
    WriteTexts(kNotBackedUp, kept);
}

std::vector<std::wstring> CUnfinishedWork::NotBackedUp() const { return ReadTexts(kNotBackedUp); }
