/*
 * Keeps a category tree and a thumbnail grid in step with one parts library. OpenCurrent opens the
 * library and Fill builds the tree; from then on tree notifications drive everything, a selection
 * leading through OnSelChanged to FillList and an opening category to ExpandPartsTreeItem. m_open
 * tells whether the library can be read, and m_listDepth is 0 while no category of pictures is
 * listed. A failed read while filling goes to MarkLost, which empties both controls and tells the
 * owner, after which RetryWhileLost can bring the library back.
 */
#include "card/design/PartsSampleTree.h"

#include "card/design/PartsCategoryTree.h"
#include "controls/list/QNImageList.h"
#include "services/content/PartsLibraryManager.h"
#include "services/phrases/PartsLibraryMenu.h"

CPartsSampleTree::CPartsSampleTree(Owner& owner, CPartsLibraryManager* parts, int kind, Ids ids)
    : m_owner(owner), m_parts(parts), m_kind(kind), m_ids(ids) {
    m_path.fill(-1);
    m_path[0] = kind;
}

void CPartsSampleTree::Attach(HWND dialog) {
    m_dialog = dialog;
    SetSampleTreeImages(Tree());
}

CQNImageList* CPartsSampleTree::Grid() const { return CQNImageList::FromDialogItem(m_dialog, m_ids.grid); }

std::string CPartsSampleTree::LibraryName() const { return ShownPartsLibrary(::GetDlgItem(m_dialog, m_ids.name)); }

LPARAM CPartsSampleTree::SelectedData() const {
    HWND tree = m_dialog ? Tree() : nullptr;
    return tree ? PartsTreeItemData(tree, TreeView_GetSelection(tree)) : kSampleTreeDummy;
}

bool CPartsSampleTree::OpenCurrent() {
    m_libraryCount = m_parts ? m_parts->GetLibraryCount(m_kind) : 0;
    std::string name;
    if (m_parts)
        m_parts->GetCurrentLibrary(m_kind, name, false);
    // A count above 0 also proves that m_parts is not null, so this test must stay in front of the
    // call through it.
    m_open = m_libraryCount > 0 && !name.empty() && m_parts->OpenPartsSlot(m_kind, name);
    if (m_open)
        ShowPartsLibrary(*m_parts, m_kind, ::GetDlgItem(m_dialog, m_ids.name), name);
    ::EnableWindow(::GetDlgItem(m_dialog, m_ids.libraryMenu), m_open && m_libraryCount > 1);
    return m_open;
}

void CPartsSampleTree::Clear() {
    // Deleting items can move the selection and send notifications; without the flag OnSelChanged
    // would list categories of a tree that is being emptied.
    m_suppressTreeNotify = true;
    TreeView_DeleteAllItems(Tree());
    m_suppressTreeNotify = false;
    if (CQNImageList* grid = Grid())
        grid->ResetContent();
    m_listDepth = 0;
}

// m_open goes false first, so the owner already sees the library as lost when it is called, and
// the loops that follow a path stop.
void CPartsSampleTree::MarkLost() {
    m_open = false;
    Clear();
    m_owner.LibraryLost();
    m_owner.ListChanged();
}

// follow must not refer to this object's own Path(): m_path is wiped before the path is followed,
// so a caller who wants the same place again passes a copy.
void CPartsSampleTree::Fill(const SampleTreePath* follow) {
    Clear();
    if (!m_open || !m_parts) {
        m_owner.LibraryLost();
        m_owner.ListChanged();
        return;
    }
    m_path.fill(-1);
    m_path[0] = m_kind;
    if (!FillPartsTreeLevel(Tree(), *m_parts, m_path, 2, TVI_ROOT)) {
        MarkLost();
        return;
    }
    // The page's own nodes come after the categories, so a category's position among the root
    // items stays equal to its index in the library, which FollowPath counts on.
    m_owner.AddOwnNodes(Tree());
    if (follow)
        FollowPath(*follow);
    else
        FollowFirstChildren();
    m_owner.ListChanged();
}

void CPartsSampleTree::FollowFirstChildren() {
    HWND tree = Tree();
    // Each selection opens its category, so the first category of pictures
    // along the first children ends selected with its thumbnails listed.
    m_expandOnSelect = true;
    for (HTREEITEM item = TreeView_GetRoot(tree); item && m_open; item = TreeView_GetChild(tree, item)) {
        TreeView_SelectItem(tree, item);
        if (!IsPartsTreeFolder(tree, item))
            break;
        // OnSelChanged drops m_expandOnSelect after one selection, so the walk opens each folder
        // itself. Opening also swaps the placeholder for the real children before the loop asks
        // for the first child.
        TreeView_Expand(tree, item, TVE_EXPAND);
    }
    m_expandOnSelect = false;
}

// With {kind, 2, 0, -1} the first round steps over two siblings, selects the third root item and
// opens it; the second selects its first child and stops at the -1. An index beyond the last
// sibling ends the walk with the parent still selected.
void CPartsSampleTree::FollowPath(const SampleTreePath& follow) {
    HWND tree = Tree();
    HTREEITEM level = TreeView_GetRoot(tree);
    m_expandOnSelect = true;
    for (std::size_t d = 1; d + 1 < follow.size() && level && m_open; ++d) {
        if (follow[d] < 0)
            break;
        HTREEITEM item = level;
        for (std::int32_t i = 0; item && i < follow[d]; ++i)
            item = TreeView_GetNextSibling(tree, item);
        if (!item || !TreeView_SelectItem(tree, item))
            break;
        // A path may end in a thumbnail's index. The category of pictures before it is no folder,
        // so the walk stops there and that index is not taken for a tree item.
        if (!IsPartsTreeFolder(tree, item) || follow[d + 1] < 0)
            break;
        TreeView_Expand(tree, item, TVE_EXPAND);
        level = TreeView_GetChild(tree, item);
    }
    m_expandOnSelect = false;
}

void CPartsSampleTree::OnSelChanged(HTREEITEM item) {
    HWND tree = Tree();
    if (m_suppressTreeNotify || !item || !TreeView_GetRoot(tree))
        return;
    const LPARAM data = PartsTreeItemData(tree, item);
    // Data below the placeholder's marker belongs to nodes the page added itself; they have no
    // path in the library, so the page handles them and no category counts as listed.
    if (data < kSampleTreeDummy) {
        m_owner.Sound(kCategorySound);
        m_listDepth = 0;
        m_owner.SelectOwnNode(data);
        m_owner.ListChanged();
    } else if (IsPartsTreeFolder(tree, item)) {
        m_owner.Sound(kFolderSound);
        if (CQNImageList* grid = Grid())
            grid->ResetContent();
        m_listDepth = 0;
        if (m_expandOnSelect)
            TreeView_Expand(tree, item, TVE_EXPAND);
        m_owner.ListChanged();
    } else {
        m_owner.Sound(kCategorySound);
        m_path = PartsTreePathOf(tree, item, m_kind);
        FillList(SampleTreePathLength(m_path) + 1);
    }
    // The flag serves one selection only; the next click or key sets it again.
    m_expandOnSelect = false;
}

// depth is one more than the length of the category's path, since the thumbnail's index takes the
// entry after it. The upper limit keeps the -1 behind that index inside the path.
void CPartsSampleTree::FillList(int depth) {
    CQNImageList* grid = Grid();
    if (!grid || !m_parts || depth < 2 || depth >= kSampleTreeDepth)
        return;
    if (!FillPartsThumbnails(*grid, *m_parts, m_kind, LibraryName(), m_path, depth, false)) {
        MarkLost();
        return;
    }
    // Set only after the grid is filled, because a nonzero depth lets ItemFile and ItemRecord
    // answer for its thumbnails.
    m_listDepth = depth;
    if (grid->GetCount() > 0)
        grid->AccessSetCurSel(1);
    m_owner.ListFilled();
    m_owner.ListChanged();
}

// Thumbnails count from 1 and path entries from 0: thumbnail 3 at list depth 3 gives m_path[2] = 2
// and m_path[3] = -1.
void CPartsSampleTree::SetListPosition(int thumbnail) {
    if (m_listDepth < 2 || thumbnail < 1)
        return;
    const auto last = static_cast<std::size_t>(m_listDepth - 1);
    m_path[last] = thumbnail - 1;
    m_path[last + 1] = -1;
}

// An empty result has two causes. A bad number or no listed category changes nothing, while a
// failed read marks the library lost, and tree and grid are empty when this returns.
std::wstring CPartsSampleTree::ItemFile(int thumbnail, bool dataFile) {
    if (!m_open || !m_parts || m_listDepth < 2 || thumbnail < 1)
        return {};
    SetListPosition(thumbnail);
    std::wstring file;
    if (!m_parts->GetItemFilePath(m_kind, LibraryName(), m_path.data(), m_listDepth, dataFile, file)) {
        MarkLost();
        return {};
    }
    return file;
}

bool CPartsSampleTree::ItemRecord(int thumbnail, PCXP_ITEMDATA& record) {
    if (!m_open || !m_parts || m_listDepth < 2)
        return false;
    // Works on a copy, so asking for a record does not move the current position, and a failure
    // here does not mark the library lost. At list depth 3, thumbnail 0 reads the category itself
    // at depth 2.
    SampleTreePath path = m_path;
    const auto last = static_cast<std::size_t>(m_listDepth - 1);
    path[last] = thumbnail > 0 ? thumbnail - 1 : -1;
    path[last + 1] = -1;
    return m_parts->GetItemData(thumbnail > 0 ? m_listDepth : m_listDepth - 1, path.data(), record);
}

bool CPartsSampleTree::OnNotify(const NMHDR* header) {
    if (!header || header->idFrom != static_cast<UINT_PTR>(m_ids.tree))
        return false;
    switch (header->code) {
    case TVN_SELCHANGEDW:
    // The ANSI and wide structures differ only in the type of their text pointers, so one cast
    // serves both codes.
    case TVN_SELCHANGEDA: OnSelChanged(reinterpret_cast<const NMTREEVIEWW*>(header)->itemNew.hItem); break;
    case TVN_ITEMEXPANDINGW:
    case TVN_ITEMEXPANDINGA: {
        const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
        if ((change->action & TVE_EXPAND) && m_parts) {
            // Removing the placeholder may move the selection, which must not reach OnSelChanged
            // halfway through.
            m_suppressTreeNotify = true;
            const bool read = ExpandPartsTreeItem(Tree(), *m_parts, m_path, m_kind, change->itemNew.hItem);
            m_suppressTreeNotify = false;
            if (!read)
                MarkLost();
        }
        m_expandOnSelect = false;
        break;
    }
    case NM_CLICK:
    case TVN_KEYDOWN: m_expandOnSelect = true; break;
    default: break;
    }
    return true;
}

bool CPartsSampleTree::RetryWhileLost(const MSG* msg) {
    if (m_open || !m_parts || !m_dialog)
        return false;
    HWND tree = Tree();
    HWND gridWindow = ::GetDlgItem(m_dialog, m_ids.grid);
    if (msg->hwnd != tree && msg->hwnd != gridWindow)
        return false;
    CQNImageList* grid = Grid();
    bool retry = false;
    if (msg->message == WM_LBUTTONDOWN) {
        // The coordinates are signed 16-bit values; the casts keep negative ones negative.
        const POINT point{static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam))};
        if (msg->hwnd == gridWindow) {
            retry = !grid || grid->IndexAtPoint(point, false) < 1;
        } else {
            TVHITTESTINFO hit{};
            hit.pt = point;
            retry = TreeView_HitTest(tree, &hit) == nullptr;
        }
    } else if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        retry = msg->hwnd == gridWindow ? !grid || grid->AccessCurSel() < 1 : TreeView_GetSelection(tree) == nullptr;
    }
    // Only input that hits no item starts a retry. It then counts as taken even if the library
    // stays lost.
    if (!retry)
        return false;
    m_parts->RequestRecheck(m_kind);
    Reopen();
    return true;
}

void CPartsSampleTree::Reopen() {
    if (!m_dialog || m_open || !m_parts)
        return;
    // A library put back since is counted again.
    m_libraryCount = m_parts->GetLibraryCount(m_kind);
    if (m_libraryCount == 0)
        return;
    if (OpenShownPartsLibrary(*m_parts, m_kind, LibraryName(), ::GetDlgItem(m_dialog, m_ids.name))) {
        // Must be set before Fill, which treats a closed library as lost and would leave the tree
        // empty.
        m_open = true;
        Fill();
    }
}

void CPartsSampleTree::ChooseFromMenu(UINT firstCommand) {
    if (!m_parts)
        return;
    const int chosen = ChoosePartsLibraryFromMenu(*m_parts, m_kind, m_dialog, ::GetDlgItem(m_dialog, m_ids.libraryMenu),
                                                  firstCommand);
    if (chosen >= 0)
        ChooseLibrary(chosen);
}

void CPartsSampleTree::ChooseLibrary(int index) {
    const std::string name = m_parts ? PartsLibraryOfMenuItem(*m_parts, m_kind, index) : std::string();
    // An empty name has to stop here, as OpenShownPartsLibrary would take it to mean the kind's
    // current library.
    if (name.empty())
        return;
    m_open = OpenShownPartsLibrary(*m_parts, m_kind, name, ::GetDlgItem(m_dialog, m_ids.name));
    // Runs after a failed opening too: Fill then empties the controls and reports the loss.
    Fill();
}
