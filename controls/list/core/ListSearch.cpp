/*
 * Compares list texts character by character, folding both sides unless case counts, and walks a
 * list's rows with that test. FindListText tries each row at most once, beginning at the given
 * one.
 */
#include "controls/list/core/ListSearch.h"

#include "controls/list/core/ListBoxItem.h"

char16_t FoldListChar(char16_t ch) {
    if (ch >= u'A' && ch <= u'Z')
        return static_cast<char16_t>(ch + (u'a' - u'A'));
    if (ch >= u'Ａ' && ch <= u'Ｚ')
        return static_cast<char16_t>(ch + (u'ａ' - u'Ａ'));
    return ch;
}

bool IsTypeAheadChar(unsigned ch) { return ch > 0x20 && ch < 0x7F; }

bool ListTextMatches(std::u16string_view text, std::u16string_view prefix, bool exact, bool caseSensitive) {
    // The length test also keeps text[i] in range in the loop below.
    if (exact ? text.size() != prefix.size() : text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char16_t a = text[i], b = prefix[i];
        if (caseSensitive ? a != b : FoldListChar(a) != FoldListChar(b))
            return false;
    }
    return true;
}

int FindListText(const CQxListItems& items, int start, std::u16string_view text, bool exact, bool caseSensitive) {
    int count = items.Count();
    if (count == 0)
        return -1;
    if (start < 0 || start >= count)
        start = 0;
    // With 5 rows and start 3 the order is 3, 4, 0, 1, 2.
    for (int step = 0; step < count; ++step) {
        int position = (start + step) % count;
        // The cast is unchecked, so the list must hold CQxListBoxItem objects.
        auto* item = static_cast<const CQxListBoxItem*>(items.ItemAt(position));
        if (ListTextMatches(item->Label(), text, exact, caseSensitive))
            return position;
    }
    return -1;
}
