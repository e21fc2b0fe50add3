#pragma once
// The items of a list control in display order, with their positions kept
// lazily: an insertion or removal marks the first changed place, and the
// positions from there on are renumbered once, before the next lookup.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// One item of any list. index is the item's place in the unsorted order
// (the list box's programming interface counts from it); position is its
// place in display order, valid up to the collection's marker.
class CqxListItem {
public:
    virtual ~CqxListItem() = default;
    int m_index = 0;
    int m_position = -1;
    std::uint32_t m_flags = kEnabled;

    enum : std::uint32_t { kEnabled = 0x1, kChecked = 0x2, kSelected = 0x4 };
    bool IsEnabled() const { return (m_flags & kEnabled) != 0; }
    bool IsChecked() const { return (m_flags & kChecked) != 0; }
    bool IsSelected() const { return (m_flags & kSelected) != 0; }
    void SetFlag(std::uint32_t flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
};

class CQxListItems {
public:
    CQxListItems() = default;
    CQxListItems(const CQxListItems&) = delete;
    CQxListItems& operator=(const CQxListItems&) = delete;

    int Count() const { return static_cast<int>(m_items.size()); }
    bool Empty() const { return m_items.empty(); }
    // Null outside 0 .. count - 1.
    CqxListItem* ItemAt(int position) const;
    // -1 for null or an item not held.
    int IndexOf(const CqxListItem* item) const;
    CqxListItem* First() const { return m_items.empty() ? nullptr : m_items.front().get(); }
    CqxListItem* Last() const { return m_items.empty() ? nullptr : m_items.back().get(); }

    // Appends; the new item's index is count - 1. Null adds nothing.
    CqxListItem* Add(std::unique_ptr<CqxListItem> item);
    // Inserts before position (clamped to the end) and gives the item the
    // index index, moving every other index from there up by one.
    CqxListItem* Insert(int position, int index, std::unique_ptr<CqxListItem> item);
    // Unlinks and destroys; every higher index moves down by one.
    void Remove(CqxListItem* item);
    void RemoveAll();

    // Rebuilds the display order (indices stay).
    template <class Less>
    void Reorder(Less less);
    void Reverse();

private:
    void Renumber() const;
    void MarkFrom(int position) const;

    std::vector<std::unique_ptr<CqxListItem>> m_items;
    mutable int m_marker = -1;  // first position that may be stale; -1: all valid
};

template <class Less>
void CQxListItems::Reorder(Less less) {
    std::stable_sort(m_items.begin(), m_items.end(),
                     [&](const std::unique_ptr<CqxListItem>& a, const std::unique_ptr<CqxListItem>& b) {
                         return less(*a, *b);
                     });
    MarkFrom(0);
}
