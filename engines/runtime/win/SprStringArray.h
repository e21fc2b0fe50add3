#pragma once
// An array of engine strings, filled from engine lists.
#include <cstdint>
#include <vector>

#include "runtime/core/SprData.h"
#include "runtime/core/SprString.h"

class CSprStringArray {
public:
    int GetSize() const noexcept { return static_cast<int>(items_.size()); }
    int GetCapacity() const noexcept { return capacity_; }
    // Growing beyond the capacity adds size/8 more (at least 4, at most 1024):
    // growing 40 elements to 41 gives room for 45.
    void SetSize(int n);
    // Element i of the list (from 1) as text at index i - 1; returns the count.
    int SetFromList(const CSprData& list);
    // Kind 1 shares, kind 2 duplicates. Outside the array out becomes empty.
    void GetAt(CSprString& out, int index) const;
    // The element's own old buffer is released; it gets a copy of s.
    void SetAt(int index, const CSprString& s);

private:
    std::vector<CSprString> items_;
    int capacity_ = 0;
};
