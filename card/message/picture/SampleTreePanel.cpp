#include "card/message/picture/SampleTreePanel.h"

#include <algorithm>

#include "card/ScopedWaitCursor.h"
#include "card/message/picture/IllustPanel.h"
#include "card/message/picture/MaterialListPanel.h"
#include "card/message/samples/PartsCategoryTree.h"
#include "controls/list/QNImageList.h"
#include "misc/core/Cp932.h"
#include "misc/win/WideText.h"
#include "services/content/PartsLibraryManager.h"
#include "services/phrases/PartsLibraryMenu.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr int kFolderSound = 10;
constexpr int kCategorySound = 11;
constexpr int kSampleBottomIds[] = {CSampleTreePanel::kReview, CSampleTreePanel::kSpeed, CSampleTreePanel::kAddFavourite};

}  // namespace

CSampleTreePanel::CSampleTreePanel(CIllustPanel& owner, CPartsLibraryManager* libraries)
    : CPictureGridPage(kTemplateId, owner, CIllustPanel::kSamples, {kGrid, kLarger, kSmaller, kReview, kSpeed}),
      m_libraries(libraries) {
    m_path.fill(-1);
    m_path[0] = kKind;
}

BOOL CSampleTreePanel::OnInitDialog() {
    CPictureGridPage::OnInitDialog();
    m_treeRect = ChildRect(kTree);
    m_gridRect = ChildRect(kGrid);
    m_labelRect = ChildRect(kLabel);
    m_largerRect = ChildRect(kLarger);
    m_smallerRect = ChildRect(kSmaller);
    m_nameRect = ChildRect(kLibraryName);
    m_switchRect = ChildRect(kSwitch);
    for (int i = 0; i < 3; ++i)
        m_bottomRects[i] = ChildRect(kSampleBottomIds[i]);
    AddItemTool(::GetDlgItem(m_hWnd, kAddFavourite), qn::misc::Utf8ToCp932("お気に入りに追加").c_str(), FALSE);
    AddItemTool(::GetDlgItem(m_hWnd, kSwitch), qn::misc::Utf8ToCp932("サンプル切替").c_str(), FALSE);

    m_libraryCount = m_libraries ? m_libraries->GetLibraryCount(kKind) : 0;
    std::string name;
    if (m_libraries)
        m_libraries->GetCurrentLibrary(kKind, name, false);
    m_libraryOpen = m_libraryCount > 0 && !name.empty() && m_libraries->OpenPartsSlot(kKind, name);
    if (m_libraryOpen)
        ShowPartsLibrary(*m_libraries, kKind, ::GetDlgItem(m_hWnd, kLibraryName), name);
    ::EnableWindow(::GetDlgItem(m_hWnd, kSwitch), m_libraryOpen && m_libraryCount > 1);
    FillTree();
    LayoutGrid();
    UpdateControls();
    return TRUE;
}

std::string CSampleTreePanel::LibraryName() const { return ShownPartsLibrary(::GetDlgItem(m_hWnd, kLibraryName)); }

void CSampleTreePanel::AddRecentNode() {
    TVINSERTSTRUCTW insert{};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(L"最近使ったサンプル");
    insert.item.lParam = kRecentNode;
    ::SendMessageW(Tree(), TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
}

void CSampleTreePanel::FillTree() {
    HWND tree = Tree();
    m_suppressTreeNotify = true;
    TreeView_DeleteAllItems(tree);
    m_suppressTreeNotify = false;
    if (CQNImageList* grid = Grid())
        grid->ResetContent();
    m_listDepth = 0;
    if (!m_libraryOpen || !m_libraries) {
        ShowLost();
        return;
    }
    m_path.fill(-1);
    m_path[0] = kKind;
    if (!FillPartsTreeLevel(tree, *m_libraries, m_path, 2, TVI_ROOT)) {
        MarkLost();
        return;
    }
    AddRecentNode();
    // Down through the first children to the first category of pictures.
    m_expandOnSelect = true;
    for (HTREEITEM item = TreeView_GetRoot(tree); item && m_libraryOpen; item = TreeView_GetChild(tree, item)) {
        TreeView_SelectItem(tree, item);
        if (!IsPartsTreeFolder(tree, item))
            break;
        TreeView_Expand(tree, item, TVE_EXPAND);
    }
    m_expandOnSelect = false;
    UpdateControls();
    m_owner.RefreshButtons(false);
}

bool CSampleTreePanel::IsRecentNodeSelected() const {
    HWND tree = m_hWnd ? Tree() : nullptr;
    return tree && PartsTreeItemData(tree, TreeView_GetSelection(tree)) == kRecentNode;
}

void CSampleTreePanel::OnTreeSelChanged(HTREEITEM item) {
    HWND tree = Tree();
    if (m_suppressTreeNotify || !item || !TreeView_GetRoot(tree))
        return;
    if (PartsTreeItemData(tree, item) == kRecentNode) {
        Sound(kCategorySound);
        m_listDepth = 0;
        ReloadRecentList();
    } else if (IsPartsTreeFolder(tree, item)) {
        Sound(kFolderSound);
        if (CQNImageList* grid = Grid())
            grid->ResetContent();
        m_listDepth = 0;
        if (m_expandOnSelect)
            TreeView_Expand(tree, item, TVE_EXPAND);
        UpdateControls();
    } else {
        Sound(kCategorySound);
        m_path = PartsTreePathOf(tree, item, kKind);
        FillList(SampleTreePathLength(m_path) + 1);
    }
    m_expandOnSelect = false;
    m_owner.RefreshButtons(false);
}

void CSampleTreePanel::FillList(int depth) {
    CQNImageList* grid = Grid();
    if (!grid || !m_libraries || depth < 2 || depth >= kSampleTreeDepth)
        return;
    if (!FillPartsThumbnails(*grid, *m_libraries, kKind, LibraryName(), m_path, depth, false)) {
        MarkLost();
        return;
    }
    m_listDepth = depth;
    SelectFirst();
    UpdateControls();
}

void CSampleTreePanel::ReloadRecentList() {
    CQNImageList* grid = Grid();
    if (!grid)
        return;
    const ScopedWaitCursor wait;
    grid->ResetContent();
    CRecentPictures& recent = m_owner.Recent();
    for (int i = 0; i < recent.Count();) {
        const std::wstring file = recent.At(i);
        if (::GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
            recent.RemoveAt(i);  // the same place holds the next one now
            continue;
        }
        grid->AddItem(file);
        ++i;
    }
    SelectFirst();
    UpdateControls();
}

std::wstring CSampleTreePanel::CurrentFile() {
    CQNImageList* grid = Grid();
    const int current = grid ? grid->AccessCurSel() : 0;
    if (current < 1)
        return {};
    if (IsRecentNodeSelected())
        return grid->GetPath(current);
    if (!m_libraryOpen || !m_libraries || m_listDepth < 2)
        return {};
    const auto last = static_cast<std::size_t>(m_listDepth - 1);
    m_path[last] = current - 1;
    m_path[last + 1] = -1;
    std::wstring file;
    if (!m_libraries->GetItemFilePath(kKind, LibraryName(), m_path.data(), m_listDepth, true, file)) {
        MarkLost();
        return {};
    }
    return file;
}

void CSampleTreePanel::UpdateControls() {
    CPictureGridPage::UpdateControls();
    CQNImageList* grid = Grid();
    ::EnableWindow(::GetDlgItem(m_hWnd, kAddFavourite), grid && grid->GetCount() > 0 && !IsRecentNodeSelected());
}

void CSampleTreePanel::MarkLost() {
    m_libraryOpen = false;
    ShowLost();
}

void CSampleTreePanel::ShowLost() {
    // Only the recent samples remain; a click in the empty space tries the
    // library again.
    HWND tree = Tree();
    m_suppressTreeNotify = true;
    TreeView_DeleteAllItems(tree);
    if (CQNImageList* grid = Grid())
        grid->ResetContent();
    m_listDepth = 0;
    AddRecentNode();
    m_suppressTreeNotify = false;
    TreeView_SelectItem(tree, TreeView_GetRoot(tree));
    UpdateControls();
    m_owner.RefreshButtons(false);
}

void CSampleTreePanel::ReopenLibrary() {
    if (!m_hWnd || m_libraryOpen || !m_libraries || m_libraryCount == 0)
        return;
    if (OpenShownPartsLibrary(*m_libraries, kKind, LibraryName(), ::GetDlgItem(m_hWnd, kLibraryName))) {
        m_libraryOpen = true;
        FillTree();
    }
}

void CSampleTreePanel::ChooseLibrary(int index) {
    if (!m_libraries)
        return;
    const std::string name = PartsLibraryOfMenuItem(*m_libraries, kKind, index);
    if (name.empty())
        return;
    m_libraryOpen = OpenShownPartsLibrary(*m_libraries, kKind, name, ::GetDlgItem(m_hWnd, kLibraryName));
    FillTree();
}

void CSampleTreePanel::AddToFavourites() {
    if (IsRecentNodeSelected())
        return;
    const std::wstring sample = CurrentFile();
    std::wstring folder;
    if (sample.empty() || !CMaterialListPanel::GetFavoritesFolder(folder))
        return;
    const std::size_t slash = sample.find_last_of(L"\\/");
    const std::wstring copy = folder + (slash == std::wstring::npos ? sample : sample.substr(slash + 1));
    if (::CopyFileW(sample.c_str(), copy.c_str(), FALSE)) {
        ::SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
        ShowMessageCode(kCopied);
        return;
    }
    const DWORD error = ::GetLastError();
    ShowErrorCode(error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? kSampleMissing : kCopyFailed);
}

void CSampleTreePanel::RemoveCurrentRecent() {
    CQNImageList* grid = Grid();
    const int current = grid ? grid->AccessCurSel() : 0;
    if (current < 1 || !IsRecentNodeSelected())
        return;
    const int top = grid->AccessTopIndex();
    m_owner.Recent().RemoveAt(current - 1);
    ReloadRecentList();
    const int count = grid->GetCount();
    if (count > 0) {
        grid->AccessSetTopIndex(std::min(top, count));
        grid->AccessSetCurSel(std::min(current, count));
    }
    ::InvalidateRect(grid->m_hWnd, nullptr, TRUE);
    m_owner.RefreshButtons(false);
}

void CSampleTreePanel::LayOut(int dx, int dy) {
    MoveChild(kTree, m_treeRect, 0, 0, 0, dy);
    MoveChild(kGrid, m_gridRect, 0, 0, dx, dy);
    MoveChild(kLarger, m_largerRect, dx, 0, 0, 0);
    MoveChild(kSmaller, m_smallerRect, dx, 0, 0, 0);
    MoveChild(kLibraryName, m_nameRect, 0, 0, dx, 0);
    MoveChild(kSwitch, m_switchRect, dx, 0, 0, 0);
    for (int i = 0; i < 3; ++i)
        MoveChild(kSampleBottomIds[i], m_bottomRects[i], 0, dy, 0, 0);
}

BOOL CSampleTreePanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kAddFavourite: AddToFavourites(); return TRUE;
        case kSwitch:
            if (m_libraries) {
                const int chosen = ChoosePartsLibraryFromMenu(*m_libraries, kKind, m_hWnd, ::GetDlgItem(m_hWnd, kSwitch),
                                                              kFirstLibraryCommand);
                if (chosen >= 0)
                    ChooseLibrary(chosen);
            }
            return TRUE;
        default: break;
        }
    }
    return CPictureGridPage::OnCommand(wParam, lParam);
}

BOOL CSampleTreePanel::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->idFrom != static_cast<UINT_PTR>(kTree))
        return CPictureGridPage::OnNotify(wParam, lParam, result);
    switch (header->code) {
    case TVN_SELCHANGEDW:
    case TVN_SELCHANGEDA: OnTreeSelChanged(reinterpret_cast<const NMTREEVIEWW*>(lParam)->itemNew.hItem); break;
    case TVN_ITEMEXPANDINGW:
    case TVN_ITEMEXPANDINGA: {
        const auto* change = reinterpret_cast<const NMTREEVIEWW*>(lParam);
        if ((change->action & TVE_EXPAND) && m_libraries) {
            m_suppressTreeNotify = true;
            const bool read = ExpandPartsTreeItem(Tree(), *m_libraries, m_path, kKind, change->itemNew.hItem);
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
    *result = 0;
    return TRUE;
}

BOOL CSampleTreePanel::PreTranslateMessage(MSG* msg) {
    HWND grid = ::GetDlgItem(m_hWnd, kGrid);
    const bool gridMessage = msg->hwnd == grid;
    if (!m_libraryOpen && m_libraryCount > 0 && msg->message == WM_LBUTTONDOWN && (gridMessage || msg->hwnd == Tree())) {
        const POINT point{static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam))};
        bool onItem = false;
        if (gridMessage) {
            CQNImageList* list = Grid();
            onItem = list && list->IndexAtPoint(point, false) > 0;
        } else {
            TVHITTESTINFO hit{};
            hit.pt = point;
            onItem = TreeView_HitTest(Tree(), &hit) != nullptr;
        }
        if (!onItem) {
            m_libraries->RequestRecheck(kKind);
            ReopenLibrary();
            return TRUE;
        }
    }
    if (gridMessage && msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE) {
        if (::GetKeyState(VK_SHIFT) & 0x8000)
            RemoveCurrentRecent();
        return TRUE;
    }
    return CPictureGridPage::PreTranslateMessage(msg);
}

LRESULT CSampleTreePanel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY && m_libraries && m_libraryOpen) {
        const std::string name = LibraryName();
        if (!name.empty())
            m_libraries->SetCurrentLibrary(kKind, name);
    }
    return CPictureGridPage::WindowProc(msg, wParam, lParam);
}
