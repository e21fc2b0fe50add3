#pragma once
// The items of an item view, in order; the list owns them.
#include <memory>
#include <vector>

#include "controls/dialog/views/QxViewItem.h"

class CQxItemList {
public:
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Null outside the list.
    CQxViewItem* GetAt(int index) const {
        return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)].get() : nullptr;
    }
    // -1 when the item is not in the list (or null).
    int IndexOf(const CQxViewItem* item) const {
        for (size_t i = 0; item && i < m_items.size(); ++i)
            if (m_items[i].get() == item)
                return static_cast<int>(i);
        return -1;
    }
    CQxViewItem* Add(std::unique_ptr<CQxViewItem> item) {
        m_items.push_back(std::move(item));
        return m_items.back().get();
    }
    void RemoveAt(int index) {
        if (GetAt(index))
            m_items.erase(m_items.begin() + index);
    }
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<CQxViewItem>> m_items;
};
