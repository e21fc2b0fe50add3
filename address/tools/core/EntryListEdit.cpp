/*
 * Edits a bounded list of texts by 1-based line number and works out which buttons suit the
 * selected line. Insertion pulls its position into range, while the other edits ignore a position
 * that names no entry. Moves swap neighbours and return the entry's new line.
 */
#include "address/tools/core/EntryListEdit.h"

#include <algorithm>

namespace qn::tools {

EntryButtons EntryButtonsFor(int s, int c)
{
    EntryButtons b;
    // With c = 4 (three entries and the end line), s = 3 may move up but not down, and s = 4 may
    // do neither.
    b.top = b.up = s >= 2 && s < c;
    b.down = s >= 1 && s < c - 1;
    b.change = b.remove = s >= 1 && s != c;
    // c counts the end line, so c = 250 means 249 entries and room for one more.
    b.add = c <= kMaxListEntries;
    return b;
}

bool CEntryList::Insert(int position, std::u16string text)
{
    if (static_cast<int>(m_entries.size()) >= kMaxListEntries)
        return false;
    const int at = std::clamp(position, 1, Lines());
    m_entries.insert(m_entries.begin() + (at - 1), std::move(text));
    return true;
}

void CEntryList::Change(int position, std::u16string text)
{
    if (Real(position))
        m_entries[static_cast<std::size_t>(position - 1)] = std::move(text);
}

void CEntryList::Remove(int position)
{
    if (Real(position))
        m_entries.erase(m_entries.begin() + (position - 1));
}

int CEntryList::MoveUp(int position)
{
    if (!Real(position) || position < 2)
        return position;
    std::swap(m_entries[static_cast<std::size_t>(position - 1)], m_entries[static_cast<std::size_t>(position - 2)]);
    return position - 1;
}

int CEntryList::MoveDown(int position)
{
    if (!Real(position) || position >= static_cast<int>(m_entries.size()))
        return position;
    std::swap(m_entries[static_cast<std::size_t>(position - 1)], m_entries[static_cast<std::size_t>(position)]);
    return position + 1;
}

int CEntryList::MoveToTop(int position)
{
    while (Real(position) && position > 1)
        position = MoveUp(position);
    return position;
}

}  // namespace qn::tools
