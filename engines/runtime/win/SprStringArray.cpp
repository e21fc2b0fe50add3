/*
 * Keeps a resizable array of engine strings that can be filled from an engine list. SetFromList
 * sizes the array first and then converts each element to text, so earlier contents are replaced.
 */
#include "runtime/win/SprStringArray.h"

#include <algorithm>

#include "runtime/win/SprStringOps.h"

void CSprStringArray::SetSize(int n) {
    n = std::max(n, 0);
    if (n > capacity_) {
        const int size = GetSize();
        const int grow = std::clamp(size / 8, 4, 1024);
        // The margin matters for small steps: 40 elements grown to 100 get exactly 100, since 40 +
        // 5 is less. Shrinking leaves capacity_ unchanged.
        capacity_ = std::max(n, size + grow);
        items_.reserve(static_cast<std::size_t>(capacity_));
    }
    items_.resize(static_cast<std::size_t>(n));
}

int CSprStringArray::SetFromList(const CSprData& list) {
    const int count = list.Count();
    SetSize(count);
    for (int i = 1; i <= count; ++i) {
        const CSprData* element = list.Find(i);
        if (element) {
            SprDataToString(*element, items_[static_cast<std::size_t>(i - 1)]);
        } else {
            // The slot may still hold text from an earlier fill, so a missing element must empty
            // it.
            items_[static_cast<std::size_t>(i - 1)].Release();
        }
    }
    return count;
}

void CSprStringArray::GetAt(CSprString& out, int index) const {
    if (index < 0 || index >= GetSize()) {
        out.Release();
        return;
    }
    out.CopyFrom(items_[static_cast<std::size_t>(index)]);
}

void CSprStringArray::SetAt(int index, const CSprString& s) {
    if (index < 0 || index >= GetSize()) {
        // An index outside the array is ignored; SetAt does not grow it.
        return;
    }
    items_[static_cast<std::size_t>(index)].CopyFrom(s);
}
