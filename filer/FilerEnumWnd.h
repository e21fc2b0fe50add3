#pragma once
// The listing window: an invisible window that owns the folder view, takes
// its reports as posted messages on the user-interface thread, keeps the
// items reported and fills the file list pane; it tells the owning dialog
// what happened with FilerNotify records.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "filer/FilerNotify.h"
#include "filer/core/OperationErrors.h"
#include "filer/core/SearchSpec.h"
#include "viewsupport/win/FilerView.h"

namespace filer {

class CFilerEnumSink;
class CFilerFileList;
class CFilerFolderCombo;
class CFilerFolderTree;
struct ItemBatchPayload;
struct StatusPayload;

class CFilerEnumWnd {
public:
    enum PaneType { kPaneList = 0, kPaneTree = 1, kPaneCombo = 2 };

    // Null when the window cannot be made.
    static CFilerEnumWnd* Create(DWORD flags, const wchar_t* initialFolder);

    HWND GetSafeHwnd() const { return m_hwnd; }
    void AddPaneRef() { ++m_paneRefs; }
    // The last pane's release destroys the window and the object.
    void ReleasePaneRef();
    void AttachPane(PaneType type, CFilerFileList* pane);
    void AttachPane(PaneType type, CFilerFolderTree* pane);
    void AttachPane(PaneType type, CFilerFolderCombo* pane);
    void SetOwner(HWND dialog);
    HWND Owner() const { return m_owner; }
    // Events flow from here on; the initial folder is listed.
    bool Advise();
    LRESULT NotifyOwner(FilerNotify& record, int code);

    // Browsing.
    bool BrowsePath(const std::wstring& folder);
    bool BrowseUp();
    bool Refresh();
    // Files listed from now on must match one of the patterns (none: all);
    // folders always show. Takes effect with the next listing.
    void SetFilter(std::vector<std::u16string> patterns) { m_filter = std::move(patterns); }
    // Lists what matches the conditions in the folder listed (and below it
    // when asked); Stop keeps what was found so far.
    bool Search(const SearchSpec& spec);
    // A finder's answer listed in place of the folder (full paths).
    bool ShowFoundFiles(std::vector<std::wstring> paths) { return m_view.ShowFound(std::move(paths)); }
    void Stop();
    std::wstring CurrentFolder() const { return m_view.CurrentFolder(); }
    // Double-click: a folder is listed, the up entry goes up, a file is
    // handed to the owner (kNotifyAccept).
    bool OpenItem(int index);
    // Enter: the same for the selection (one folder, or files).
    bool OpenItems();

    // A click on a column heading: the list in that column's order, the
    // same column again turns it round. The order holds for the folders
    // listed after, until another column is chosen.
    void SortByColumn(int columnId);
    // From the menus: the list in a column's order (a column chosen anew
    // starts ascending; the current one stays), or the order turned round.
    void SortBy(int columnId);
    void ReverseSort();
    int SortColumn() const { return m_sortColumn; }
    bool SortDescending() const { return m_sortDescending; }
    // Folders in name order whatever the sort (the list is sorted again).
    void SetFoldersByName(bool on);
    bool FoldersByName() const { return m_foldersByName; }

    // How the list shows (qn::vda::FilerViewMode: a mode, or the tree
    // shown or hidden); the change comes back as kNotifyViewChanged.
    bool SetViewMode(std::uint32_t code) { return m_view.SetViewMode(code); }
    int ViewMode() const { return m_viewMode; }
    // While on, the owner is told the item the list's focus settles on
    // (kNotifyItemReady); switching on tells it the item focused now.
    void SetFollowFocus(bool on);
    bool FollowFocus() const { return m_followFocus; }
    void ShowFocusedItem();

    // The items reported, by list index.
    int ItemCount() const { return static_cast<int>(m_items.size()); }
    const qn::vda::FilerItem* Item(int index) const;
    // flags: 1 leaves the up entry out.
    std::vector<qn::vda::FilerItemPtr> GetSelectedItems(int flags = 1) const;
    qn::vda::FilerItemPtr GetFocusedItem() const;
    std::uint32_t StateBits() const { return m_state; }
    const std::wstring& StatusText() const { return m_statusText; }

    // Verbs; each asks the owner first (kNotifyMayRun) and needs the list focused.
    bool IsOperationAllowed(int operation);
    bool CopySelection();
    bool CutSelection();
    bool Paste(bool into);
    bool DeleteSelection();
    bool NewFolder();
    bool BeginRename();
    bool RenameItem(int index, const std::wstring& newName);
    // A drop of the list's selection on a folder of the list.
    bool DropOnFolder(const std::vector<qn::vda::FilerItemPtr>& items, int folderIndex, bool copy);
    // A drop of paths into a folder; a folder never goes into itself or below it.
    bool DropPaths(std::vector<std::wstring> paths, const std::wstring& target, bool copy);
    // The paths of items, the up entry left out.
    std::vector<std::wstring> Paths(const std::vector<qn::vda::FilerItemPtr>& items) const;
    // Where a drop at a screen point lands: a folder of the list (or the
    // folder listed, over the list's free space) or of the tree; empty for none.
    std::wstring ListFolderAt(POINT screen) const;
    std::wstring TreeFolderAt(POINT screen) const;
    void HighlightTreeDrop(POINT screen, bool on);
    // A folder of the tree renamed in place.
    bool RenameFolderPath(const std::wstring& path, const std::wstring& newName);
    // The name the last rename started from (what its failure names).
    const std::wstring& RenamedName() const { return m_renamedName; }
    void ClearCutMarks();

    // Command state.
    int GetDisabledOps() const;
    int GetCommandState(DWORD& word) const;

    // "合計%d個(%s)" / "%d個(%s)選択".
    std::wstring FormatTotalText() const;
    std::wstring FormatSelectionText() const;
    void SendSelectionText();
    int RowHeight() const;

private:
    CFilerEnumWnd() = default;
    ~CFilerEnumWnd();
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool Current(WPARAM generation) const { return static_cast<std::uint32_t>(generation) == m_view.Generation(); }
    void OnClearItems(WPARAM generation);
    void OnItemBatch(WPARAM generation, std::unique_ptr<ItemBatchPayload> batch);
    void OnStatus(WPARAM generation, std::unique_ptr<StatusPayload> status);
    void OnImageList(HIMAGELIST images);
    void OnOperationDone(WPARAM kind, HRESULT result);
    // Operations are reported to the owner by what the user was doing.
    static ListOperation ReportedOperationKind(qn::vda::FilerOperation kind);
    void OnViewMode(std::uint32_t bits);
    // Frees every report still queued, so that no payload outlives the window.
    void DrainPending();
    void SendStatusText(int kind, const std::wstring& text);
    bool ListFocused() const;
    bool SortedOwnWay() const { return m_sortColumn != qn::vda::kColumnName || m_sortDescending; }
    // The items in the chosen order, selection and focus kept on their items.
    void ApplySort();

    HWND m_hwnd = nullptr;
    HWND m_owner = nullptr;
    CFilerFileList* m_list = nullptr;
    CFilerFolderTree* m_tree = nullptr;
    CFilerFolderCombo* m_combo = nullptr;
    // Folders whose subfolders the tree reads again when the operation under way ends.
    std::vector<std::wstring> m_reloadAfterOperation;
    std::wstring m_browseAfterOperation;
    std::wstring m_renamedName;
    int m_paneRefs = 0;
    std::wstring m_initialFolder;
    qn::vda::FilerView m_view;
    std::unique_ptr<CFilerEnumSink> m_sink;
    std::vector<qn::vda::FilerItemPtr> m_items;
    HIMAGELIST m_images = nullptr;
    std::uint32_t m_state = 0;
    std::wstring m_statusText;
    std::vector<std::u16string> m_filter;
    int m_sortColumn = qn::vda::kColumnName;
    bool m_sortDescending = false;
    bool m_foldersByName = false;
    int m_viewMode = qn::vda::kViewList;
    bool m_followFocus = false;
};

}  // namespace filer
