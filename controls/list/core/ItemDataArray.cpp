/*
 * Keeps the entries in one owned buffer with a size and a capacity, both changed only by SetSize.
 * Add and the typed appends go through SetAtGrow, which calls SetSize when the index lies past the
 * end. Copy empties the array and appends entry by entry, keeping this array's own growth step.
 */
#include "controls/list/core/ItemDataArray.h"

#include <algorithm>
#include <utility>

void CItemDataArray::SetSize(int size, int growBy) {
    if (growBy != -1)
        m_nGrowBy = growBy;
    if (size <= 0) {
        m_data.reset();
        m_nSize = m_nCapacity = 0;
        return;
    }
    // The first allocation is exact; spare room is added only when an existing buffer grows.
    if (!m_data) {
        m_data = std::make_unique<ItemDataEntry[]>(static_cast<size_t>(size));
        m_nSize = m_nCapacity = size;
        return;
    }
    // Slots between size and capacity hold default entries, so growing within the capacity needs
    // no clearing.
    if (size <= m_nCapacity) {
        // Entries past the new end are cleared so that their texts go now.
        for (int i = size; i < m_nSize; ++i)
            m_data[i] = ItemDataEntry{};
        m_nSize = size;
        return;
    }
    // The automatic step is an eighth of the size within 4 to 1024: 100 entries grow by 12, 10000
    // by 1024.
    int step = m_nGrowBy ? m_nGrowBy : std::clamp(m_nSize / 8, 4, 1024);
    int capacity = std::max(m_nCapacity + step, size);
    auto grown = std::make_unique<ItemDataEntry[]>(static_cast<size_t>(capacity));
    std::move(m_data.get(), m_data.get() + m_nSize, grown.get());
    m_data = std::move(grown);
    m_nCapacity = capacity;
    m_nSize = size;
}

void CItemDataArray::SetAtGrow(int index, const ItemDataEntry& entry) {
    if (index < 0)
        return;
    if (index >= m_nSize)
        SetSize(index + 1, -1);
    m_data[index] = entry;
}

int CItemDataArray::Add(const ItemDataEntry& entry) {
    int index = m_nSize;
    SetAtGrow(index, entry);
    return index;
}

CItemDataArray& CItemDataArray::Copy(const CItemDataArray& other) {
    RemoveAll();
    for (int i = 0; i < other.m_nSize; ++i)
        Add(other.m_data[i]);
    return *this;
}

int CItemDataArray::AddText(std::u16string label) {
    Add({ItemDataEntry::kText, -1, std::move(label)});
    return m_nSize;
}

int CItemDataArray::AddRuledLine(int number) {
    if (number >= 1 && number <= 15)
        Add({ItemDataEntry::kRuledLine, number, {}});
    return m_nSize;
}

int CItemDataArray::AddMarginLine(int number) {
    if (number >= 1 && number <= 7)
        Add({ItemDataEntry::kMarginLine, number, {}});
    return m_nSize;
}

int CItemDataArray::AddShading(int number) {
    if (number >= 1 && number <= 7)
        Add({ItemDataEntry::kShading, number, {}});
    return m_nSize;
}
