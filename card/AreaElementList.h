#pragma once
// CAreaElementList: edits the element list of an inserted-item or message
// frame in place. The engine owns the memory (malloc'ed, freed with free()).
#include <string_view>

#include "layout/Pcx.h"

class CAreaElementList {
public:
    // Points at the record's list; the frame's text comes from the list from now on.
    void Attach(PcxAreaRecord* record);
    int GetCount() const { return m_record ? m_record->elementList.elementCount : 0; }
    // A copy of element i (its texts still the list's); false outside the list.
    bool GetElement(int i, PcxListElement& out) const;
    // Appends a deep copy; false when memory runs out (the list is unchanged).
    bool AddElement(int source, int item, int format, std::u16string_view trailing, std::u16string_view extra);
    bool SetPrefix(std::u16string_view text);
    bool SetSuffix(std::u16string_view text);
    // For inserted-item frames: the characters that become line breaks.
    void SetSeparatorClass(int separatorClass);
    void Clear();

private:
    PcxAreaRecord* m_record = nullptr;
};
