/*
 * Sorts the entries in place by the chosen key; FolderSort::None leaves them in the order they
 * came.
 */
#include "filer/core/FolderEntries.h"

#include <algorithm>

#include "misc/core/Text.h"

namespace filer {

void SortFolderEntries(std::vector<FolderEntry>& entries, FolderSort sort, bool descending)
{
    if (sort == FolderSort::Name) {
        std::stable_sort(entries.begin(), entries.end(), [descending](const FolderEntry& a, const FolderEntry& b) {
            const int c = qn::misc::CompareFileName(a.name, b.name);
            // Descending turns the comparison round instead of reversing the result, so equal
            // entries keep their incoming order both ways.
            return descending ? c > 0 : c < 0;
        });
    } else if (sort == FolderSort::Time) {
        std::stable_sort(entries.begin(), entries.end(), [descending](const FolderEntry& a, const FolderEntry& b) {
            return descending ? a.writeTime > b.writeTime : a.writeTime < b.writeTime;
        });
    }
}

}  // namespace filer
