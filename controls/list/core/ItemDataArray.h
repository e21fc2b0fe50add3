#pragma once
// CItemDataArray: the rows of a decoration-pattern list or select. Each
// entry names one thing the row draws: a text, a ruled line, a margin line
// or a shading pattern. Dialogs build an array and hand it to the control,
// which keeps a copy of its own.
#include <memory>
#include <string>

struct ItemDataEntry {
    enum Kind : int { kText = 0, kRuledLine = 1, kMarginLine = 2, kShading = 3 };
    int kind = kText;
    int value = 0;         // pattern number; -1 for a text entry
    std::u16string text;   // the label of a text entry
    bool operator==(const ItemDataEntry& other) const = default;
};

class CItemDataArray {
public:
    CItemDataArray() = default;
    CItemDataArray(const CItemDataArray& other) { Copy(other); }
    CItemDataArray& operator=(const CItemDataArray& other) {
        if (this != &other)
            Copy(other);
        return *this;
    }

    int GetSize() const { return m_nSize; }
    int GetCapacity() const { return m_nCapacity; }
    int GetUpperBound() const { return m_nSize - 1; }
    // growBy -1 keeps the present step; 0 lets the array choose it.
    void SetSize(int size, int growBy = -1);
    // No bounds check: callers size the array first.
    ItemDataEntry GetAt(int index) const { return m_data[index]; }
    const ItemDataEntry& operator[](int index) const { return m_data[index]; }
    void SetAt(int index, const ItemDataEntry& entry) { m_data[index] = entry; }
    void SetAtGrow(int index, const ItemDataEntry& entry);
    int Add(const ItemDataEntry& entry);
    void RemoveAll() { SetSize(0, -1); }
    CItemDataArray& Copy(const CItemDataArray& other);

    // The typed appends return the size afterwards; a number out of range
    // (ruled lines 1-15, margin lines and shading 1-7) adds nothing.
    int AddText(std::u16string label);
    int AddRuledLine(int number);
    int AddMarginLine(int number);
    int AddShading(int number);

private:
    std::unique_ptr<ItemDataEntry[]> m_data;
    int m_nSize = 0;
    int m_nCapacity = 0;
    int m_nGrowBy = 0;
};
