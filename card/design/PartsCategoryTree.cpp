/*
 * Turns a parts library into tree items and grid thumbnails. A path of indexes leads through it:
 * entry 0 is the library kind, each later entry a place within its parent category, and -1 ends
 * it. A tree level is read only when its category opens; until then a placeholder child stands in
 * for it. The path is passed by reference and rewritten on the way, so after a call it may no
 * longer hold what the caller put there.
 */
#include "card/design/PartsCategoryTree.h"

#include <string>
#include <vector>

#include "card/ScopedWaitCursor.h"
#include "controls/list/QNImageList.h"
#include "misc/win/WideText.h"
#include "services/content/PartsLibraryManager.h"
#include "services/phrases/PartsLibraryMenu.h"

namespace {

std::wstring ItemName(const PCXP_ITEMDATA& record) {
    return qn::misc::ToWide(record.name ? std::u16string(record.name) : std::u16string());
}

constexpr int kTreeImagesBitmap = 623;
constexpr COLORREF kTreeImagesBackground = RGB(192, 192, 192);

// The pictures in full colour (a list of the bitmap's own depth loses them
// to the 16 standard colours), the silver around them see-through.
HIMAGELIST LoadTreeImages() {
    auto* strip = static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kTreeImagesBitmap),
                                                    IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!strip)
        return nullptr;
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 6, 4);
    // The strip is cut into pictures 16 pixels wide, so the six indexes of SampleTreeImage take 96
    // pixels. A result of -1 means nothing was added, and the empty list is dropped.
    if (images && ImageList_AddMasked(images, strip, kTreeImagesBackground) < 0) {
        ImageList_Destroy(images);
        images = nullptr;
    }
    ::DeleteObject(strip);
    return images;
}

}  // namespace

void SetSampleTreeImages(HWND tree) {
    // Loaded at the first call and kept for the whole run. A failed load is kept too, and the
    // trees then go without pictures.
    static const HIMAGELIST images = LoadTreeImages();
    if (images)
        TreeView_SetImageList(tree, images, TVSIL_NORMAL);
}

// The entries before depth - 1 must already name the parent category. For the third category at
// depth 2 the loop writes path[1] = 2 and path[2] = -1; because path[depth] is written, depth may
// not exceed kSampleTreeDepth - 1.
bool FillPartsTreeLevel(HWND tree, CPartsLibraryManager& parts, SampleTreePath& path, int depth, HTREEITEM parent) {
    if (depth > kSampleTreeDepth - 1)
        return false;
    const int count = parts.GetCount(depth - 1, path.data());
    for (int i = 0; i < count; ++i) {
        path[static_cast<std::size_t>(depth - 1)] = i;
        path[static_cast<std::size_t>(depth)] = -1;
        PCXP_ITEMDATA record{};
        if (!parts.GetItemData(depth, path.data(), record))
            return false;
        std::wstring name = ItemName(record);
        // The name is already a copy, so the record can go before the item is inserted.
        CPartsLibraryManager::FreeItemData(record);
        const bool folder = PCXP_GetItemKind(parts.Handle(), depth, path.data(), 1) == 2;
        TVINSERTSTRUCTW insert{};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        insert.item.pszText = name.data();
        insert.item.iImage = folder ? kCategoriesImage : kPicturesImage;
        insert.item.iSelectedImage = folder ? kCategoriesSelectedImage : kPicturesSelectedImage;
        insert.item.lParam = SampleTreeItemData(depth, i);
        // A nonzero count gives the item its expand button even before its children are read, and
        // IsPartsTreeFolder reads it back later to tell folders from categories of pictures.
        insert.item.cChildren = folder ? 1 : 0;
        auto item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
        if (folder && item) {
            TVINSERTSTRUCTW dummy{};
            dummy.hParent = item;
            dummy.hInsertAfter = TVI_LAST;
            dummy.item.mask = TVIF_PARAM;
            dummy.item.lParam = kSampleTreeDummy;
            ::SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&dummy));
        }
    }
    return true;
}

// A null item or a failed read gives the placeholder's marker, so callers need no separate error
// check.
LPARAM PartsTreeItemData(HWND tree, HTREEITEM item) {
    TVITEMW data{};
    data.mask = TVIF_PARAM | TVIF_HANDLE;
    data.hItem = item;
    return item && ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)) ? data.lParam : kSampleTreeDummy;
}

SampleTreePath PartsTreePathOf(HWND tree, HTREEITEM item, int kind) {
    std::vector<std::intptr_t> chain;
    for (; item; item = TreeView_GetParent(tree, item))
        chain.push_back(PartsTreeItemData(tree, item));
    // The chain runs from the item up to its root and holds no kind, which is why entry 0 is set
    // afterwards.
    SampleTreePath path = SampleTreePathOf(chain);
    path[0] = kind;
    return path;
}

bool IsPartsTreeFolder(HWND tree, HTREEITEM item) {
    TVITEMW data{};
    data.mask = TVIF_CHILDREN | TVIF_HANDLE;
    data.hItem = item;
    return ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)) && data.cChildren != 0;
}

bool ExpandPartsTreeItem(HWND tree, CPartsLibraryManager& parts, SampleTreePath& path, int kind, HTREEITEM item) {
    HTREEITEM first = TreeView_GetChild(tree, item);
    // Any other first child means the level was filled before, so opening a category again reads
    // nothing.
    if (!first || PartsTreeItemData(tree, first) != kSampleTreeDummy)
        return true;
    TreeView_DeleteItem(tree, first);
    path = PartsTreePathOf(tree, item, kind);
    if (SampleTreePathLength(path) + 1 > kSampleTreeDepth - 1)
        return true;  // deeper levels are not shown; nothing is lost
    // The children go one level below the item: a top-level category has a path of length 2,
    // {kind, i}, so its children are filled at depth 3.
    return FillPartsTreeLevel(tree, parts, path, SampleTreePathLength(path) + 1, item);
}

bool FillPartsThumbnails(CQNImageList& grid, CPartsLibraryManager& parts, int kind, const std::string& library,
                         SampleTreePath& path, int depth, bool captions) {
    const ScopedWaitCursor wait;
    ::SendMessageW(grid.m_hWnd, WM_SETREDRAW, FALSE, 0);
    grid.ResetContent();
    const auto last = static_cast<std::size_t>(depth - 1);
    // The path has to end at the category itself while its entries are counted; the loop then puts
    // each thumbnail's index here.
    path[last] = -1;
    const int count = parts.GetCount(depth - 1, path.data());
    bool failed = false;
    for (int i = 0; i < count && !failed; ++i) {
        path[last] = i;
        path[last + 1] = -1;
        std::wstring thumbnail, caption;
        failed = !parts.GetItemFilePath(kind, library, path.data(), depth, false, thumbnail);
        if (!failed && captions) {
            PCXP_ITEMDATA record{};
            failed = !parts.GetItemData(depth, path.data(), record);
            if (!failed)
                caption = ItemName(record);
            CPartsLibraryManager::FreeItemData(record);
        }
        if (!failed)
            grid.AddItem(thumbnail, caption);
    }
    ::SendMessageW(grid.m_hWnd, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(grid.m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    // After a failure the thumbnails read so far are still in the grid; CPartsSampleTree empties
    // it through MarkLost.
    return !failed;
}

bool OpenShownPartsLibrary(CPartsLibraryManager& parts, int kind, std::string name, HWND field) {
    if (name.empty())
        parts.GetCurrentLibrary(kind, name, false);
    // The field is changed only once the library is open, so a failure leaves the old name
    // showing.
    if (name.empty() || !parts.OpenPartsSlot(kind, name))
        return false;
    ShowPartsLibrary(parts, kind, field, name);
    return true;
}
