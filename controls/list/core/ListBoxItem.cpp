/*
 * Stores a row's column texts as optionals, so that a column without a text differs from one with
 * an empty text. Ordering and insertion look at column 0 alone, through Label.
 */
#include "controls/list/core/ListBoxItem.h"

const std::u16string* CQxListBoxItem::Text(int column) const {
    if (column < 0 || column >= static_cast<int>(m_texts.size()) || !m_texts[static_cast<size_t>(column)])
        return nullptr;
    return &*m_texts[static_cast<size_t>(column)];
}

std::u16string_view CQxListBoxItem::Label() const {
    const std::u16string* text = Text(0);
    return text ? std::u16string_view(*text) : std::u16string_view();
}

void CQxListBoxItem::SetText(int column, std::u16string_view text) {
    if (column < 0)
        return;
    // Columns skipped over stay without a text, and TextCount stops at the first of them: texts in
    // columns 0 and 2 count as 1.
    if (column >= static_cast<int>(m_texts.size()))
        m_texts.resize(static_cast<size_t>(column) + 1);
    m_texts[static_cast<size_t>(column)] = std::u16string(text);
}

int CQxListBoxItem::TextCount() const {
    int count = 0;
    while (count < static_cast<int>(m_texts.size()) && m_texts[static_cast<size_t>(count)])
        ++count;
    return count;
}

void CQxListBoxItem::ClearExtraColumns() {
    if (m_texts.size() > 1)
        m_texts.resize(1);
}

// Both items must be CQxListBoxItem objects, as the casts are unchecked; any order other than 2
// sorts ascending.
bool ListBoxLess(const CqxListItem& a, const CqxListItem& b, int order) {
    std::u16string_view left = static_cast<const CQxListBoxItem&>(a).Label();
    std::u16string_view right = static_cast<const CQxListBoxItem&>(b).Label();
    return order == 2 ? right.compare(left) < 0 : left.compare(right) < 0;
}

int SortedInsertPosition(const CQxListItems& items, std::u16string_view text, int order) {
    CQxListBoxItem probe(text);
    int count = items.Count();
    for (int i = 0; i < count; ++i)
        if (!ListBoxLess(*items.ItemAt(i), probe, order))
            return i;
    return count;
}
