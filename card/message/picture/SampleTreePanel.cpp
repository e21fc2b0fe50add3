/*
 * Fills the page's grid from one of two sources, chosen by the node selected in the tree: a
 * library category, handled by m_tree, or the panel's list of recent pictures, handled here.
 * CurrentFile, Whereabouts and the favourites button all ask which node is selected, so they
 * follow the tree without a flag of their own. m_tree calls back through its Owner interface for
 * the extra node and for changes of the list. The splitter's position feeds LayOut and is stored
 * when the window is destroyed.
 */
#include "card/message/picture/SampleTreePanel.h"

#include <algorithm>

#include "card/ScopedWaitCursor.h"
#include "card/message/picture/IllustPanel.h"
#include "card/message/picture/MaterialListPanel.h"
#include "card/message/picture/SampleTreePanelProfile.h"
#include "card/message/samples/CatalogCodeSearchDialog.h"
#include "card/design/PartsCategoryTree.h"
#include "controls/list/QNImageList.h"
#include "misc/core/Cp932.h"
#include "misc/win/WideText.h"
#include "services/content/PartsLibraryManager.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// In the order of m_bottomRects; the loops over both count to three.
constexpr int kSampleBottomIds[] = {CSampleTreePanel::kReview, CSampleTreePanel::kSpeed, CSampleTreePanel::kAddFavourite};

}  // namespace

CSampleTreePanel::CSampleTreePanel(CIllustPanel& owner, CPartsLibraryManager* libraries)
    : CPictureGridPage(kTemplateId, owner, CIllustPanel::kSamples, {kGrid, kLarger, kSmaller, kReview, kSpeed},
                       kSampleTreeGridRule),
      m_libraries(libraries), m_tree(*this, libraries, kKind, {kTree, kGrid, kLibraryName, kSwitch}) {}

BOOL CSampleTreePanel::OnInitDialog() {
    CPictureGridPage::OnInitDialog();
    // The places are read before anything moves, since LayOut works from these rectangles and the
    // splitter is captured from two of them.
    m_treeRect = ChildRect(kTree);
    m_gridRect = ChildRect(kGrid);
    m_labelRect = ChildRect(kLabel);
    m_largerRect = ChildRect(kLarger);
    m_smallerRect = ChildRect(kSmaller);
    m_nameRect = ChildRect(kLibraryName);
    m_switchRect = ChildRect(kSwitch);
    m_searchRect = ChildRect(kCatalogSearch);
    for (int i = 0; i < 3; ++i)
        m_bottomRects[i] = ChildRect(kSampleBottomIds[i]);
    AddItemTool(::GetDlgItem(m_hWnd, kAddFavourite), qn::misc::Utf8ToCp932("お気に入りに追加").c_str(), FALSE);
    AddItemTool(::GetDlgItem(m_hWnd, kSwitch), qn::misc::Utf8ToCp932("サンプル切替").c_str(), FALSE);
    AddItemTool(::GetDlgItem(m_hWnd, kCatalogSearch), qn::misc::Utf8ToCp932("冊子のコードからイラストを選択").c_str(),
                FALSE);
    CSampleTreePanelProfile profile;
    // The stored bar position has to be loaded before Capture takes it; 0 means the user never
    // moved the bar.
    profile.Load(kExchangeLoad);
    m_splitter.Capture(m_hWnd, m_treeRect, m_gridRect, profile.splitter);
    m_splitter.Create();

    // The tree helper needs the page's window first, then an open library, and only then can the
    // nodes be filled in.
    m_tree.Attach(m_hWnd);
    m_tree.OpenCurrent();
    FillTree();
    LayoutGrid();
    UpdateControls();
    return TRUE;
}

void CSampleTreePanel::AddOwnNodes(HWND tree) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<wchar_t*>(L"最近使ったサンプル");
    insert.item.iImage = kRecentImage;
    insert.item.iSelectedImage = kRecentSelectedImage;
    // This value marks the node as the page's own; SelectOwnNode and IsRecentNodeSelected
    // recognise it by that.
    insert.item.lParam = kRecentNode;
    ::SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
}

void CSampleTreePanel::LibraryLost() {
    // Only the recent samples remain; a click in the empty space tries the
    // library again.
    HWND tree = m_tree.Tree();
    AddOwnNodes(tree);
    TreeView_SelectItem(tree, TreeView_GetRoot(tree));
}

bool CSampleTreePanel::SelectOwnNode(LPARAM data) {
    // False tells the tree helper that the node is not one of the page's own.
    if (data != kRecentNode)
        return false;
    ReloadRecentList();
    return true;
}

void CSampleTreePanel::ListChanged() {
    UpdateControls();
    m_owner.RefreshButtons(false);
}

void CSampleTreePanel::FillTree() { m_tree.Fill(); }

bool CSampleTreePanel::IsRecentNodeSelected() const { return m_hWnd && m_tree.SelectedData() == kRecentNode; }

// Files that are gone leave the recent list while the grid is filled. The two therefore stay in
// step, thumbnail n being entry n - 1, and RemoveCurrentRecent relies on this.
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
    // A recent thumbnail carries its own path, while a library item is looked up by the tree
    // helper from its number.
    if (IsRecentNodeSelected())
        return grid->GetPath(current);
    return m_tree.ItemFile(current, true);
}

void CSampleTreePanel::UpdateControls() {
    // The base sets the shared buttons. A recent picture cannot be added to the favourites, so
    // that button also depends on the node.
    CPictureGridPage::UpdateControls();
    CQNImageList* grid = Grid();
    ::EnableWindow(::GetDlgItem(m_hWnd, kAddFavourite), grid && grid->GetCount() > 0 && !IsRecentNodeSelected());
}

void CSampleTreePanel::ReopenLibrary() {
    if (m_hWnd)
        m_tree.Reopen();
}

void CSampleTreePanel::ChooseLibrary(int index) { m_tree.ChooseLibrary(index); }

void CSampleTreePanel::AddToFavourites() {
    if (IsRecentNodeSelected())
        return;
    const std::wstring sample = CurrentFile();
    std::wstring folder;
    if (sample.empty() || !CMaterialListPanel::GetFavoritesFolder(folder))
        return;
    const std::size_t slash = sample.find_last_of(L"\\/");
    // Only the file name is kept: C:\Set\rose.png becomes rose.png in the favourites folder, which
    // already ends in a backslash. A path without a separator is used whole.
    const std::wstring copy = folder + (slash == std::wstring::npos ? sample : sample.substr(slash + 1));
    // FALSE lets the copy replace a file of the same name. CopyFile carries the attributes over,
    // so they are reset afterwards; a read-only copy could be neither replaced nor deleted later.
    if (::CopyFileW(sample.c_str(), copy.c_str(), FALSE)) {
        ::SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
        ShowMessageCode(kCopied);
        return;
    }
    // Read straight after the failed copy, before another call can overwrite it. A missing sample
    // gets its own message, other failures a general one.
    const DWORD error = ::GetLastError();
    ShowErrorCode(error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? kSampleMissing : kCopyFailed);
}

void CSampleTreePanel::RemoveCurrentRecent() {
    CQNImageList* grid = Grid();
    const int current = grid ? grid->AccessCurSel() : 0;
    if (current < 1 || !IsRecentNodeSelected())
        return;
    // Taken before the reload, which empties the grid and puts the first picture in front.
    const int top = grid->AccessTopIndex();
    m_owner.Recent().RemoveAt(current - 1);
    ReloadRecentList();
    const int count = grid->GetCount();
    if (count > 0) {
        grid->AccessSetTopIndex(std::min(top, count));
        // The picture that moved up becomes current. After the last of five is removed, min(5, 4)
        // picks the fourth.
        grid->AccessSetCurSel(std::min(current, count));
    }
    ::InvalidateRect(grid->m_hWnd, nullptr, TRUE);
    m_owner.RefreshButtons(false);
}

void CSampleTreePanel::LayOut(int dx, int dy) {
    // The tree reaches to the bar, the grid and its label start after it.
    m_splitter.Place(dx, dy);
    // Shift is how far the bar stands from its template place, valid once Place has run. With dx
    // 100 and shift 30 the tree grows by 30, and the grid moves 30 and grows by 70, so its right
    // edge still follows the page by 100.
    const int shift = m_splitter.Shift();
    MoveChild(kTree, m_treeRect, 0, 0, shift, dy);
    MoveChild(kGrid, m_gridRect, shift, 0, dx - shift, dy);
    MoveChild(kLabel, m_labelRect, shift, 0, 0, 0);
    MoveChild(kLarger, m_largerRect, dx, 0, 0, 0);
    MoveChild(kSmaller, m_smallerRect, dx, 0, 0, 0);
    MoveChild(kLibraryName, m_nameRect, 0, 0, dx, 0);
    MoveChild(kSwitch, m_switchRect, dx, 0, 0, 0);
    MoveChild(kCatalogSearch, m_searchRect, dx, 0, 0, 0);
    // The bottom buttons keep their left edge and follow the page's height only.
    for (int i = 0; i < 3; ++i)
        MoveChild(kSampleBottomIds[i], m_bottomRects[i], 0, dy, 0, 0);
}

BOOL CSampleTreePanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kAddFavourite: AddToFavourites(); return TRUE;
        case kSwitch: m_tree.ChooseFromMenu(kFirstLibraryCommand); return TRUE;
        case kCatalogSearch:
            // An illustration found is a new frame: the panel's buttons follow the selection.
            if (CCatalogCodeSearchDialog(m_hWnd, 1).Run() == IDOK)
                m_owner.RefreshButtons(false);
            return TRUE;
        default: break;
        }
    }
    return CPictureGridPage::OnCommand(wParam, lParam);
}

// Moving the bar does not resize the page, so no WM_SIZE arrives and the differences are worked
// out from the present client area.
void CSampleTreePanel::LayOutAgain() {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    LayOut(std::max(0, static_cast<int>(client.right - m_initial.cx)), std::max(0, static_cast<int>(client.bottom - m_initial.cy)));
    LayoutGrid();
    UpdateControls();
}

BOOL CSampleTreePanel::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // The splitter sees the notification first, then the tree, and what neither takes goes to the
    // base page.
    switch (m_splitter.OnNotify(reinterpret_cast<const NMHDR*>(lParam), result)) {
    case CTreeGridSplitter::Notice::kMoved: LayOutAgain(); return TRUE;
    case CTreeGridSplitter::Notice::kTaken: return TRUE;
    case CTreeGridSplitter::Notice::kOther: break;
    }
    if (!m_tree.OnNotify(reinterpret_cast<const NMHDR*>(lParam)))
        return CPictureGridPage::OnNotify(wParam, lParam, result);
    *result = 0;
    return TRUE;
}

BOOL CSampleTreePanel::PreTranslateMessage(MSG* msg) {
    // Asked before anything else, so that a click used to retry a lost library is not also handled
    // as a click on a thumbnail.
    if (m_tree.RetryWhileLost(msg))
        return TRUE;
    // Delete is swallowed in the grid with or without Shift, but only Shift+Delete removes an
    // entry, and only from the recent list; the picture file itself stays. 0x8000 is the bit for a
    // key held down.
    if (msg->hwnd == ::GetDlgItem(m_hWnd, kGrid) && msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE) {
        if (::GetKeyState(VK_SHIFT) & 0x8000)
            RemoveCurrentRecent();
        return TRUE;
    }
    return CPictureGridPage::PreTranslateMessage(msg);
}

LRESULT CSampleTreePanel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The system is cancelling modes such as mouse capture, so a drag of the bar must not go on.
    if (msg == WM_CANCELMODE)
        m_splitter.CancelDrag();
    if (msg == WM_DESTROY) {
        // The library's name is stored only while one is open, so a lost library does not replace
        // the remembered choice.
        if (m_libraries && m_tree.IsOpen()) {
            const std::string name = m_tree.LibraryName();
            if (!name.empty())
                m_libraries->SetCurrentLibrary(kKind, name);
        }
        CSampleTreePanelProfile profile;
        // The mode decides the direction of Load: stored values are read first, the bar's position
        // is replaced, and the second call writes them back.
        profile.Load(kExchangeLoad);
        profile.splitter = m_splitter.Left();
        profile.Load(kExchangeSave);
    }
    // The base still has to see WM_DESTROY, as it stops the review there.
    return CPictureGridPage::WindowProc(msg, wParam, lParam);
}
