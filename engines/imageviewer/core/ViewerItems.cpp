#include "imageviewer/core/ViewerItems.h"

#include <algorithm>

#include "imageviewer/core/PictureFilter.h"

namespace qn::iview {

namespace {

char16_t FoldNameUnit(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// Folders first, then present files, then missing ones.
int ItemRank(const ViewerItem& item) { return item.folder ? 0 : item.missing ? 2 : 1; }

}  // namespace

int CompareViewerNames(std::u16string_view a, std::u16string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t x = FoldNameUnit(a[i]), y = FoldNameUnit(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

void SortViewerItems(std::vector<ViewerItem>& items, int code)
{
    std::stable_sort(items.begin(), items.end(), [code](const ViewerItem& a, const ViewerItem& b) {
        if (ItemRank(a) != ItemRank(b))
            return ItemRank(a) < ItemRank(b);
        switch (code) {
        case kSortDate:
            return a.modified < b.modified;
        case kSortType:
            return CompareViewerNames(LowerExtension(a.name), LowerExtension(b.name)) < 0;
        case kSortSize:
            return a.size < b.size;
        default:
            return CompareViewerNames(a.name, b.name) < 0;
        }
    });
}

int NextFileIndex(const std::vector<ViewerItem>& items, int selected)
{
    for (std::size_t i = selected < 0 ? 0 : static_cast<std::size_t>(selected) + 1; i < items.size(); ++i)
        if (!items[i].folder)
            return static_cast<int>(i);
    return -1;
}

}  // namespace qn::iview
