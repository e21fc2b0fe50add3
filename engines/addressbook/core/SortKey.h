#pragma once
#include <compare>

namespace qn::adl {

// One key of the book's stored sort order.
struct SortKey {
    int item = 0;
    int order = 1;   // 1 ascending, 2 descending
    int blanks = 0;  // where empty values go
    friend bool operator==(const SortKey&, const SortKey&) = default;
};

}  // namespace qn::adl
