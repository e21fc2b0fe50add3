#pragma once
// The folder tree pane: a tree-view control of the dialog, subclassed. It
// starts with the drives, learns a folder's subfolders when the folder is
// first expanded (read on a worker thread) and follows the listing: the
// folder listed is shown selected with its ancestors open. Choosing a folder
// lists it, at once for a click, 500 ms after the last keyboard move.
// Folders can be renamed in place and dragged onto other folders or out to
// other programs; files dropped from other programs land in the folder
// under the cursor.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "filer/FilerFolder.h"
#include "filer/FilerNotify.h"

namespace filer {

class CFilerDropTarget;
class CFilerEnumWnd;
struct PaneSubclass;
class CFolderChildLoader;
struct FolderChildrenPayload;

class CFilerFolderTree {
public:
    static constexpr UINT kBrowseDelayMs = 500;

    CFilerFolderTree();
    ~CFilerFolderTree();
    CFilerFolderTree(const CFilerFolderTree&) = delete;
    CFilerFolderTree& operator=(const CFilerFolderTree&) = delete;

    bool Attach(CFilerEnumWnd* listing, int controlId, HWND parent);
    void Detach();
    HWND GetSafeHwnd() const { return m_hwnd; }

    // The listing went to path: it is shown selected, its ancestors open.
    void ShowFolder(const std::wstring& path);
    // The subfolders of path are read again when they were known.
    void ReloadFolder(const std::wstring& path);
    // -1 when the tree does not hold it.
    int FindFolder(const std::wstring& path) const;
    std::wstring FolderPath(int folder) const;
    int FolderCount() const { return static_cast<int>(m_folders.size()); }
    const FilerFolder& Folder(int folder) const { return m_folders[static_cast<std::size_t>(folder)]; }
    // The subfolder names shown under folder, in tree order.
    std::vector<std::wstring> ShownChildren(int folder) const;
    int SelectedFolder() const;
    // The folder under a screen point, for drops; -1 when none.
    int FolderAt(POINT screen) const;
    // folder -1 removes the highlight.
    void HighlightDrop(int folder);
    bool BeginRename();
    // The target other programs drop files on; null when OLE is not running.
    IDropTarget* DropTarget() const;

private:
    static PaneSubclass Subclass();
    static LRESULT CALLBACK TreeProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    static LRESULT CALLBACK ParentProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT OnTreeMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnNotify(NMHDR* header, bool& handled);
    static int CALLBACK CompareFolders(LPARAM a, LPARAM b, LPARAM self);

    void AddDrives();
    int AddFolder(const std::wstring& name, int parent, int image);
    void RemoveFolder(int folder);
    int FindChild(int parent, const std::wstring& name) const;
    // The folder of path, added with its ancestors when missing; -1 for a
    // path that has no root.
    int EnsureChain(const std::wstring& path);
    void LoadChildren(int folder);
    void OnChildren(std::unique_ptr<FolderChildrenPayload> payload);
    void SetHasChildren(int folder, bool has);
    int FolderOfItem(HTREEITEM item) const;
    void Browse(int folder);
    void BrowseSelected();
    bool AutoScrollStep();
    void EndDrag(POINT client, bool drop);
    LRESULT NotifyParent(FilerNotify& record, int code);

    HWND m_hwnd = nullptr;
    HWND m_parent = nullptr;
    int m_controlId = 0;
    CFilerEnumWnd* m_listing = nullptr;
    std::unique_ptr<CFolderChildLoader> m_loader;
    std::vector<FilerFolder> m_folders;
    bool m_programmatic = false;  // the selection is the listing's, not the user's
    bool m_browsePending = false;
    int m_dragFolder = -1;
    bool m_labelEditOpen = false;  // a folder's name is being edited
    int m_dropHighlight = -1;
    CFilerDropTarget* m_dropTarget = nullptr;
};

}  // namespace filer
