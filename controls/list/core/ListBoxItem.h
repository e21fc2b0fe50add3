#pragma once
// A list-box row: one UTF-16 text per column, columns without a text empty.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/list/core/ListItems.h"

class CQxListBoxItem : public CqxListItem {
public:
    CQxListBoxItem() = default;
    explicit CQxListBoxItem(std::u16string_view text) { SetText(0, text); }

    // Null past the texts or for a column without one.
    const std::u16string* Text(int column) const;
    // Column 0's text, empty when none.
    std::u16string_view Label() const;
    void SetText(int column, std::u16string_view text);
    // The number of leading columns that have a text.
    int TextCount() const;
    void ClearExtraColumns();

private:
    std::vector<std::optional<std::u16string>> m_texts;
};

// The list box's order of rows: column 0 by UTF-16 code units, case
// sensitive; descending swaps the operands.
bool ListBoxLess(const CqxListItem& a, const CqxListItem& b, int order);
// Where a new item goes in a list sorted by order: before the first item not
// ordered before it (equal texts: the new item first).
int SortedInsertPosition(const CQxListItems& items, std::u16string_view text, int order);
