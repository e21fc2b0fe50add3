#pragma once
// The items a picture browser lists and their order. Sort codes are the
// viewer's: 1 name, 2 date, 3 type, 4 size, each ascending; folders come
// first and pictures whose file is gone come last; items that compare equal
// keep the order they came in.
#include <cstdint>
#include <string>
#include <vector>

namespace qn::iview {

enum ViewerSort : int { kSortName = 1, kSortDate = 2, kSortType = 3, kSortSize = 4 };

struct ViewerItem {
    std::u16string name;  // as shown: the file name
    std::u16string path;  // full path
    bool folder = false;
    bool missing = false;        // a photo-box entry whose file is gone
    std::int64_t modified = 0;   // any monotonic time value
    std::uint64_t size = 0;
};

// Unknown codes sort by name.
void SortViewerItems(std::vector<ViewerItem>& items, int code);

// A name comparison as the lists show names: ASCII letters without regard
// to case, everything else by code unit.
int CompareViewerNames(std::u16string_view a, std::u16string_view b);

// Where the auto review goes from `selected` (-1: nothing selected): the
// next file after it, folders passed over; -1 at the end of the list.
int NextFileIndex(const std::vector<ViewerItem>& items, int selected);

}  // namespace qn::iview
