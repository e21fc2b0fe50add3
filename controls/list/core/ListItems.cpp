/*
 * Owns a list's items in display order and keeps their two numberings apart: an insertion or
 * removal corrects m_index at once, but only marks positions as stale through m_marker. IndexOf
 * has Renumber settle the marked tail before it relies on a position, so a run of insertions costs
 * one renumbering. Reversing changes positions and leaves every index alone.
 */
#include "controls/list/core/ListItems.h"

#include <algorithm>

void CQxListItems::MarkFrom(int position) const {
    // The marker only moves down here, so one Renumber covers all changes since the last: marks at
    // 5 and then 2 leave 2.
    if (m_marker < 0 || position < m_marker)
        m_marker = position;
}

void CQxListItems::Renumber() const {
    if (m_marker < 0)
        return;
    for (int i = m_marker; i < Count(); ++i)
        m_items[static_cast<size_t>(i)]->m_position = i;
    m_marker = -1;
}

CqxListItem* CQxListItems::ItemAt(int position) const {
    if (position < 0 || position >= Count())
        return nullptr;
    return m_items[static_cast<size_t>(position)].get();
}

int CQxListItems::IndexOf(const CqxListItem* item) const {
    if (!item)
        return -1;
    Renumber();
    int position = item->m_position;
    // An item of another list can carry a position that fits here, so the pointer itself is
    // compared.
    if (position < 0 || position >= Count() || m_items[static_cast<size_t>(position)].get() != item)
        return -1;
    return position;
}

CqxListItem* CQxListItems::Add(std::unique_ptr<CqxListItem> item) {
    if (!item)
        return nullptr;
    Renumber();
    item->m_index = Count();
    item->m_position = Count();
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

CqxListItem* CQxListItems::Insert(int position, int index, std::unique_ptr<CqxListItem> item) {
    if (!item)
        return nullptr;
    position = std::clamp(position, 0, Count());
    index = std::clamp(index, 0, Count());
    if (index < Count())
        for (auto& other : m_items)
            if (other->m_index >= index)
                ++other->m_index;
    item->m_index = index;
    auto it = m_items.insert(m_items.begin() + position, std::move(item));
    MarkFrom(position);
    return it->get();
}

void CQxListItems::Remove(CqxListItem* item) {
    int position = IndexOf(item);
    if (position < 0)
        return;
    // Read before the erase, which destroys the item.
    int index = item->m_index;
    m_items.erase(m_items.begin() + position);
    for (auto& other : m_items)
        if (other->m_index > index)
            --other->m_index;
    MarkFrom(position);
}

void CQxListItems::RemoveAll() {
    m_items.clear();
    m_marker = -1;
}

void CQxListItems::Reverse() {
    std::reverse(m_items.begin(), m_items.end());
    MarkFrom(0);
}
