/*
 * Holds eight lists of entry texts in memory, each beside the path of its list file. The public
 * calls check the list number before using it as an index, and set and learn change the list in
 * memory first and then pass it to writeBack. A failure code from those two can therefore come
 * with a list that has already changed.
 */
#include "addressbook/core/ChoiceLists.h"

#include <algorithm>

#include "addressbook/core/AdlTypes.h"
#include "addressbook/core/ListFile.h"
#include "addressbook/core/TextCut.h"

namespace qn::adl {

uint32_t ChoiceLists::setFile(int list, const std::u16string& path)
{
    if (!Valid(list)) return kErrGeneral;
    Entries read;
    // Read into a local, so that a file that can't be read leaves the old list and path in place.
    if (!ReadListFile(path, read)) return kErrGeneral;
    if (read.size() > static_cast<size_t>(kMaxListEntries)) read.resize(kMaxListEntries);
    lists_[static_cast<size_t>(list - 1)] = std::move(read);
    files_[static_cast<size_t>(list - 1)] = path;
    return 0;
}

uint32_t ChoiceLists::entries(int list, Entries& out) const
{
    if (!Valid(list)) return kErrGeneral;
    out = lists_[static_cast<size_t>(list - 1)];
    return 0;
}

uint32_t ChoiceLists::set(int list, const Entries& entries)
{
    if (!Valid(list)) return kErrGeneral;
    Entries kept;
    for (const std::u16string& e : entries)
        if (!e.empty() && kept.size() < static_cast<size_t>(kMaxListEntries)) kept.push_back(e);
    lists_[static_cast<size_t>(list - 1)] = std::move(kept);
    return writeBack(list);
}

uint32_t ChoiceLists::learn(int list, const std::u16string& text, int maxLength)
{
    if (!Valid(list)) return kErrGeneral;
    Entries& entries = lists_[static_cast<size_t>(list - 1)];
    // A known text keeps its place, and the file isn't written.
    if (text.empty() || std::find(entries.begin(), entries.end(), text) != entries.end()) return 0;
    std::u16string entry = text;
    if (maxLength > 0) CutAtCharacter(entry, static_cast<size_t>(maxLength));
    entries.insert(entries.begin(), std::move(entry));
    if (entries.size() > static_cast<size_t>(kMaxListEntries)) entries.pop_back();
    return writeBack(list);
}

uint32_t ChoiceLists::writeBack(int list) const
{
    const std::u16string& path = files_[static_cast<size_t>(list - 1)];
    if (!path.empty() && !WriteListFile(path, lists_[static_cast<size_t>(list - 1)])) return kErrGeneral;
    return 0;
}

}  // namespace qn::adl
