#pragma once
// The categories of a parts library in a tree view, shared by the sample
// screens: a level filled on demand (a category with sub-categories gets a
// placeholder child until it is opened), and the parts path of an item.
#include <windows.h>
#include <commctrl.h>

#include "card/core/SampleTreePath.h"

#include <string>

class CPartsLibraryManager;
class CQNImageList;

// The item images of the sample trees (bitmap 623, drawn at build time), by
// their place in the list: each kind of item unselected, then selected.
enum SampleTreeImage : int {
    kCategoriesImage = 0, kCategoriesSelectedImage = 1, kPicturesImage = 2, kPicturesSelectedImage = 3,
    kRecentImage = 4, kRecentSelectedImage = 5,
};
// Gives the tree the sample trees' images; one list serves every tree of
// the program (a tree view never frees its list).
void SetSampleTreeImages(HWND tree);

// Fills the items under parent at depth (2 for the library's top level)
// from the entries path names; false when an entry could not be read (the
// library is lost) or the depth is too deep.
bool FillPartsTreeLevel(HWND tree, CPartsLibraryManager& parts, SampleTreePath& path, int depth, HTREEITEM parent);
// The parts path of an item, entry 0 the library kind.
SampleTreePath PartsTreePathOf(HWND tree, HTREEITEM item, int kind);
// Whether the item is a category of sub-categories.
bool IsPartsTreeFolder(HWND tree, HTREEITEM item);
// The item's data (its place, or one of the markers).
LPARAM PartsTreeItemData(HWND tree, HTREEITEM item);
// An item about to open: its placeholder (if still there) replaced by its
// sub-categories. Deleting the placeholder may notify: the caller keeps its
// selection handler quiet around this.
bool ExpandPartsTreeItem(HWND tree, CPartsLibraryManager& parts, SampleTreePath& path, int kind, HTREEITEM item);
// The grid emptied and filled with the thumbnails of the category path
// names (depth its entries), with the items' names as captions when asked;
// false when one could not be read (the library is lost).
bool FillPartsThumbnails(CQNImageList& grid, CPartsLibraryManager& parts, int kind, const std::string& library,
                         SampleTreePath& path, int depth, bool captions);
// Opens the library name of kind (the kind's current one when name is
// empty) and shows it in field; false when it could not be opened.
bool OpenShownPartsLibrary(CPartsLibraryManager& parts, int kind, std::string name, HWND field);
