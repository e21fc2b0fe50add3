/*
 * Reads, checks, reorders and writes the list of kept folders. The store functions share
 * kFolderHistoryKey and take their value names from EntryName, so reading and writing agree on the
 * numbering. CheckFolderToKeep and WithFolderFirst work on plain values and never touch the store.
 */
#include "filer/core/FolderHistory.h"

#include <algorithm>
#include <string>

#include "misc/core/Text.h"

namespace filer {
namespace {

// Letters only: a full-width Ａ and a half-width ｶ name other folders than A and カ.
bool SameFolder(std::u16string_view a, std::u16string_view b)
{
    return qn::misc::CompareText(a, b, qn::misc::kCompareIgnoreCase) == 0;
}

// Index 0 is "Folder1": the stored numbers start at 1.
std::u16string EntryName(std::size_t index)
{
    std::u16string name = u"Folder";
    for (char ch : std::to_string(index + 1))
        name += char16_t(ch);
    return name;
}

// A value of another kind counts as missing, so a FolderCount not stored as a string gives the
// default capacity.
std::optional<std::u16string> ReadText(const qn::misc::IKeyStore& store, std::u16string_view name)
{
    const std::optional<qn::misc::KeyValue> value = store.GetValue(kFolderHistoryKey, name);
    if (!value || value->kind != qn::misc::ValueKind::String)
        return std::nullopt;
    return value->text;
}

}  // namespace

int FolderCapacity(const std::optional<std::u16string>& stored)
{
    if (!stored)
        return kDefaultFolderCapacity;
    int value = 0;
    bool digits = false;
    // Only leading digits count: "12abc" gives 12, while "abc", "-5" and an empty text give 0.
    for (char16_t ch : *stored) {
        if (ch < u'0' || ch > u'9')
            break;
        digits = true;
        // Capping at each step keeps the product from overflowing, however long the text: it never
        // exceeds 99999 before the cap.
        value = std::min(value * 10 + (ch - u'0'), 9999);
    }
    return digits ? value : 0;
}

std::uint32_t CheckFolderToKeep(std::u16string_view folder, std::size_t entries, int capacity)
{
    if (folder.empty())
        return kMsgNoFolderToKeep;
    // The sign is tested first, since a negative capacity cast to size_t would become huge and let
    // everything in.
    if (capacity <= 0 || entries >= std::size_t(capacity))
        return kMsgFolderHistoryFull;
    return 0;
}

// Keeping "b" in A, B, C gives b, A, C: the new spelling replaces the old one.
std::vector<std::u16string> WithFolderFirst(const std::vector<std::u16string>& entries, std::u16string_view folder)
{
    std::vector<std::u16string> list{std::u16string(folder)};
    for (const std::u16string& e : entries)
        if (!SameFolder(e, folder))
            list.push_back(e);
    return list;
}


int ReadFolderCapacity(const qn::misc::IKeyStore& store) { return FolderCapacity(ReadText(store, u"FolderCount")); }

std::vector<std::u16string> ReadFolderHistory(const qn::misc::IKeyStore& store, int limit)
{
    std::vector<std::u16string> entries;
    // An empty entry ends the list like a missing one, and a limit of 0 or less reads nothing.
    for (std::size_t i = 0; int(i) < limit; ++i) {
        std::optional<std::u16string> entry = ReadText(store, EntryName(i));
        if (!entry || entry->empty())
            break;
        entries.push_back(std::move(*entry));
    }
    return entries;
}

// On failure the entries before the failing one have already been replaced.
bool WriteFolderHistory(qn::misc::IKeyStore& store, const std::vector<std::u16string>& entries)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!store.SetValue(kFolderHistoryKey, EntryName(i), qn::misc::KeyValue::String(entries[i])))
            return false;
    return true;
}

}  // namespace filer
