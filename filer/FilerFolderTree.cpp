/*
 * Shows drives and folders in a subclassed tree-view and keeps it in step with the listing window.
 * Each tree item carries as lParam the index of its record in m_folders; records are cleared in
 * place rather than erased, so an index keeps its meaning. A loader reads subfolders and answers
 * with kMsgChildren, which OnChildren merges into the tree. A selection goes through OnNotify to
 * Browse, which asks the listing to change folder. ShowFolder works the other way and sets
 * m_programmatic so that its own selection is not sent back. Drags and renames end in calls to the
 * listing.
 */
#include "filer/FilerFolderTree.h"

#include <shellapi.h>
#include "misc/win/WindowsX.h"

#include "filer/FileDropData.h"
#include "filer/FilerDropTarget.h"
#include "filer/FilerEnumWnd.h"
#include "filer/FolderChildLoader.h"
#include "filer/LabelEditKeys.h"
#include "filer/PaneWindow.h"
#include "filer/core/PathTexts.h"
#include "viewsupport/core/DocPath.h"
#include "misc/win/FileFunctions.h"
#include "misc/win/WideText.h"

namespace filer {
namespace {

using qn::misc::ToWide;
using qn::misc::ToU16;

// Its lParam carries a FolderChildrenPayload that the receiver owns; OnTreeMessage wraps it in a
// unique_ptr at once.
constexpr UINT kMsgChildren = WM_USER + 66;
// Timer ids on the tree window: the first delays the listing after a keyboard move, the second
// repeats the scrolling while a folder is dragged.
constexpr UINT_PTR kTimerBrowse = 1;
constexpr UINT_PTR kTimerScroll = 2;
// One row per step, so at most 1000 / 80 = 12.5 rows a second.
constexpr UINT kScrollStepMs = 80;

// Compares ordinally and without regard to case, so "Docs" and "DOCS" are one folder whatever the
// user's locale.
bool SameName(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_EQUAL;
}

// "C:\", "\\server\share", then one name per folder below it.
std::vector<std::wstring> Components(const std::wstring& path)
{
    std::u16string text = qn::vda::NormalizePath(ToU16(path));
    std::vector<std::u16string> parts = SplitPathComponents(text);
    std::vector<std::wstring> names;
    if (parts.empty())
        return names;
    std::size_t first = 1;
    std::u16string root = parts[0];
    // A share's root takes two parts: "\\server\" and "share\" are joined and lose the last
    // separator, giving "\\server\share". A drive's root is left as it is, so "C:\" keeps its
    // backslash.
    if (root.size() >= 2 && root[0] == u'\\' && root[1] == u'\\' && parts.size() > 1) {
        root += parts[1];
        first = 2;
        StripTrailingSeparators(root);
    }
    names.push_back(ToWide(root));
    for (std::size_t i = first; i < parts.size(); ++i) {
        StripTrailingSeparators(parts[i]);
        if (!parts[i].empty())
            names.push_back(ToWide(parts[i]));
    }
    return names;
}

int FolderImage(const wchar_t* path)
{
    SHFILEINFOW info{};
    // By attributes only: a drive that is slow to answer is not touched.
    SHGetFileInfoW(path, FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                   SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES);
    return info.iIcon;
}

}  // namespace

CFilerFolderTree::CFilerFolderTree() = default;
CFilerFolderTree::~CFilerFolderTree() { Detach(); }

PaneSubclass CFilerFolderTree::Subclass() { return {&TreeProc, 0x46694C33, &ParentProc, 0x46694C34}; }

bool CFilerFolderTree::Attach(CFilerEnumWnd* listing, int controlId, HWND parent)
{
    HWND tree = SubclassPane(parent, controlId, Subclass(), this);
    if (!tree)
        return false;
    m_hwnd = tree;
    m_parent = parent;
    m_controlId = controlId;
    // BeginRename depends on TVS_EDITLABELS, without which a tree-view edits no labels.
    // TVS_SHOWSELALWAYS keeps the selected folder marked while another pane has the focus.
    SetWindowLongPtrW(tree, GWL_STYLE, GetWindowLongPtrW(tree, GWL_STYLE) | TVS_HASBUTTONS | TVS_HASLINES |
                                           TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS);
    SHFILEINFOW info{};
    auto images = reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(L"C:\\", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                                                              SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES));
    if (images)
        TreeView_SetImageList(tree, images, TVSIL_NORMAL);
    m_loader = std::make_unique<CFolderChildLoader>(tree, kMsgChildren);
    m_listing = listing;
    listing->AddPaneRef();
    listing->AttachPane(CFilerEnumWnd::kPaneTree, this);
    listing->SetOwner(parent);
    AddDrives();
    // Tells the drop target which folder lies under a point. A null point becomes index -1, which
    // clears the highlight and gives an empty path. The callback captures this, so Detach revokes
    // the target before anything else.
    m_dropTarget = new CFilerDropTarget(*listing, [this](const POINT* screen) {
        const int folder = screen ? FolderAt(*screen) : -1;
        HighlightDrop(folder);
        return FolderPath(folder);
    });
    // Without registration the tree still works, only without this drop target, and DropTarget
    // returns null.
    if (!m_dropTarget->Register(tree)) {
        m_dropTarget->Release();
        m_dropTarget = nullptr;
    }
    return true;
}

IDropTarget* CFilerFolderTree::DropTarget() const { return m_dropTarget; }

void CFilerFolderTree::Detach()
{
    if (m_dropTarget) {
        m_dropTarget->Revoke();
        m_dropTarget->Release();
        m_dropTarget = nullptr;
    }
    // The loader is shut down while TreeProc is still installed, as that is where payloads sent
    // with kMsgChildren find their owner. Each block tests a member that is cleared in the end, so
    // the destructor can call Detach again after WM_DESTROY.
    if (m_loader) {
        m_loader->Stop();
        m_loader->Drain();
        m_loader.reset();
    }
    if (m_hwnd) {
        KillTimer(m_hwnd, kTimerBrowse);
        KillTimer(m_hwnd, kTimerScroll);
        UnsubclassPane(m_hwnd, m_parent, Subclass());
        // The image list is the system's: the control must not keep it.
        TreeView_SetImageList(m_hwnd, nullptr, TVSIL_NORMAL);
    }
    if (m_listing) {
        m_listing->AttachPane(CFilerEnumWnd::kPaneTree, static_cast<CFilerFolderTree*>(nullptr));
        CFilerEnumWnd* listing = m_listing;
        m_listing = nullptr;
        listing->ReleasePaneRef();
    }
    m_hwnd = nullptr;
}

void CFilerFolderTree::AddDrives()
{
    for (const std::wstring& root : qn::misc::DriveRoots()) {
        const int folder = AddFolder(root, -1, FolderImage(root.c_str()));
        SetHasChildren(folder, true);
    }
}

int CFilerFolderTree::AddFolder(const std::wstring& name, int parent, int image)
{
    // The index is fixed before the insert because the item carries it as lParam, and push_back
    // below puts the record at just that place. Growing m_folders can move the records, so callers
    // must not hold a reference to one across this call.
    const int index = static_cast<int>(m_folders.size());
    FilerFolder folder;
    folder.name = name;
    folder.parent = parent;
    folder.image = image;
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent >= 0 ? m_folders[std::size_t(parent)].item : TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
    // The tree asks for the text through TVN_GETDISPINFOW, so the name is kept in the record
    // alone.
    insert.item.pszText = LPSTR_TEXTCALLBACKW;
    insert.item.lParam = index;
    insert.item.iImage = insert.item.iSelectedImage = image;
    insert.item.cChildren = 1;  // unknown until read
    folder.item = TreeView_InsertItem(m_hwnd, &insert);
    m_folders.push_back(std::move(folder));
    return index;
}

void CFilerFolderTree::RemoveFolder(int folder)
{
    FilerFolder& record = m_folders[std::size_t(folder)];
    if (record.item) {
        // Deleting the selected item moves the selection; that move is not the
        // user's, so it must not list another folder (a rename follows the list).
        const bool programmatic = m_programmatic;
        m_programmatic = true;
        TreeView_DeleteItem(m_hwnd, record.item);
        m_programmatic = programmatic;
    }
    for (int i = 0; i < FolderCount(); ++i)
        if (m_folders[std::size_t(i)].parent == folder)
            RemoveFolder(i);
    // The slot is emptied, not erased: tree items and pending loader requests refer to folders by
    // index, and erasing would shift the ones behind it. A parent of -2 sets it apart from a
    // root's -1; FolderPath gives an empty path for it and OnChildren drops a late answer.
    record = FilerFolder{};
    record.parent = -2;  // no longer in the tree
}

int CFilerFolderTree::FindChild(int parent, const std::wstring& name) const
{
    for (int i = 0; i < FolderCount(); ++i) {
        const FilerFolder& f = m_folders[std::size_t(i)];
        if (f.parent == parent && f.item && SameName(f.name, name))
            return i;
    }
    return -1;
}

std::wstring CFilerFolderTree::FolderPath(int folder) const
{
    if (folder < 0 || folder >= FolderCount() || m_folders[std::size_t(folder)].parent < -1)
        return {};
    std::vector<int> chain;
    // Climbs to the root, then joins in reverse: a chain of "b", "a", "C:\" becomes "C:\a\b".
    for (int f = folder; f >= 0; f = m_folders[std::size_t(f)].parent)
        chain.push_back(f);
    std::u16string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        path = path.empty() ? ToU16(m_folders[std::size_t(*it)].name)
                            : qn::vda::JoinPath(path, ToU16(m_folders[std::size_t(*it)].name));
    return ToWide(path);
}

int CFilerFolderTree::FindFolder(const std::wstring& path) const
{
    const std::vector<std::wstring> names = Components(path);
    int folder = -1;
    // Each level's result is the parent for the next search, beginning with -1 for the roots.
    // Unlike EnsureChain, this adds nothing.
    for (const std::wstring& name : names) {
        folder = FindChild(folder, name);
        if (folder < 0)
            return -1;
    }
    return names.empty() ? -1 : folder;
}

int CFilerFolderTree::EnsureChain(const std::wstring& path)
{
    const std::vector<std::wstring> names = Components(path);
    // Only an absolute path has a root to start from; the first name of any other would be added
    // as if it were a drive.
    if (names.empty() || !qn::vda::IsAbsolutePath(ToU16(names[0])))
        return -1;
    int folder = -1;
    for (const std::wstring& name : names) {
        // For "C:\a\b" with only the drive known, "a" is added under "C:\" and "b" under "a"
        // before the loader has read either level. OnChildren later finds them by name and does
        // not add them twice.
        int child = FindChild(folder, name);
        if (child < 0)
            child = AddFolder(name, folder, FolderImage(name.c_str()));
        if (folder >= 0)
            SetHasChildren(folder, true);
        folder = child;
    }
    return folder;
}

std::vector<std::wstring> CFilerFolderTree::ShownChildren(int folder) const
{
    std::vector<std::wstring> names;
    if (folder < 0 || folder >= FolderCount() || !m_folders[std::size_t(folder)].item)
        return names;
    for (HTREEITEM i = TreeView_GetChild(m_hwnd, m_folders[std::size_t(folder)].item); i;
         i = TreeView_GetNextSibling(m_hwnd, i)) {
        const int f = FolderOfItem(i);
        if (f >= 0)
            names.push_back(m_folders[std::size_t(f)].name);
    }
    return names;
}

void CFilerFolderTree::SetHasChildren(int folder, bool has)
{
    TVITEMW item{};
    item.mask = TVIF_CHILDREN | TVIF_HANDLE;
    item.hItem = m_folders[std::size_t(folder)].item;
    item.cChildren = has ? 1 : 0;
    TreeView_SetItem(m_hwnd, &item);
}

int CFilerFolderTree::FolderOfItem(HTREEITEM item) const
{
    if (!item)
        return -1;
    TVITEMW data{};
    data.mask = TVIF_PARAM | TVIF_HANDLE;
    data.hItem = item;
    if (!TreeView_GetItem(m_hwnd, &data))
        return -1;
    const int folder = static_cast<int>(data.lParam);
    return folder >= 0 && folder < FolderCount() ? folder : -1;
}

int CFilerFolderTree::SelectedFolder() const { return FolderOfItem(TreeView_GetSelection(m_hwnd)); }

void CFilerFolderTree::ShowFolder(const std::wstring& path)
{
    if (!m_hwnd)
        return;
    const int folder = EnsureChain(path);
    if (folder < 0)
        return;
    // Holds through the expanding and selecting below, whose notifications arrive before the calls
    // return. OnNotify then lets unread folders open at once and does not browse to the selection.
    m_programmatic = true;
    for (int f = m_folders[std::size_t(folder)].parent; f >= 0; f = m_folders[std::size_t(f)].parent) {
        // The chain shows at once; the rest of each level comes when read.
        if (!m_folders[std::size_t(f)].childrenLoaded)
            LoadChildren(f);
        TreeView_Expand(m_hwnd, m_folders[std::size_t(f)].item, TVE_EXPAND);
    }
    if (!m_folders[std::size_t(folder)].childrenLoaded)
        LoadChildren(folder);  // so that its button tells whether it has any
    TreeView_SelectItem(m_hwnd, m_folders[std::size_t(folder)].item);
    TreeView_EnsureVisible(m_hwnd, m_folders[std::size_t(folder)].item);
    m_programmatic = false;
}

void CFilerFolderTree::ReloadFolder(const std::wstring& path)
{
    const int folder = FindFolder(path);
    // A folder not read yet has nothing out of date to replace.
    if (folder >= 0 && m_folders[std::size_t(folder)].childrenLoaded)
        LoadChildren(folder);
}

void CFilerFolderTree::LoadChildren(int folder)
{
    FilerFolder& record = m_folders[std::size_t(folder)];
    // One request per folder at a time; OnChildren clears the flag. A request made meanwhile is
    // dropped, not queued.
    if (record.loading || !m_loader)
        return;
    record.loading = true;
    m_loader->Request(folder, FolderPath(folder));
}

void CFilerFolderTree::OnChildren(std::unique_ptr<FolderChildrenPayload> payload)
{
    const int folder = payload->folder;
    if (folder < 0 || folder >= FolderCount() || m_folders[std::size_t(folder)].parent < -1)
        return;  // removed while it was read
    // Reached through the index each time, since AddFolder below can move the records in memory.
    m_folders[std::size_t(folder)].loading = false;
    m_folders[std::size_t(folder)].childrenLoaded = true;
    // Folders gone since the last reading go; new ones come in.
    for (int i = 0; i < FolderCount(); ++i) {
        const FilerFolder& f = m_folders[std::size_t(i)];
        if (f.parent != folder || !f.item)
            continue;
        bool present = false;
        for (const std::wstring& name : payload->names)
            present = present || SameName(name, f.name);
        // With payload->missing set, an absent name is not taken as a deletion and the folders
        // shown stay.
        if (!present && !payload->missing)
            RemoveFolder(i);
    }
    // The two vectors run in parallel, one image per name. Names already in the tree, from
    // EnsureChain or an earlier reading, keep their item and whatever is open below it.
    for (std::size_t i = 0; i < payload->names.size(); ++i)
        if (FindChild(folder, payload->names[i]) < 0)
            AddFolder(payload->names[i], folder, payload->images[i]);
    TVSORTCB sort{};
    sort.hParent = m_folders[std::size_t(folder)].item;
    sort.lpfnCompare = &CompareFolders;
    sort.lParam = reinterpret_cast<LPARAM>(this);
    TreeView_SortChildrenCB(m_hwnd, &sort, FALSE);
    // Replaces the guess made at insertion: a folder without subfolders loses its button here.
    SetHasChildren(folder, TreeView_GetChild(m_hwnd, m_folders[std::size_t(folder)].item) != nullptr);
    // Finishes an expansion that OnNotify refused; childrenLoaded is set by now, so this time the
    // notification lets it through.
    if (m_folders[std::size_t(folder)].expandWhenLoaded) {
        m_folders[std::size_t(folder)].expandWhenLoaded = false;
        TreeView_Expand(m_hwnd, m_folders[std::size_t(folder)].item, TVE_EXPAND);
    }
}

int CALLBACK CFilerFolderTree::CompareFolders(LPARAM a, LPARAM b, LPARAM self)
{
    const auto* tree = reinterpret_cast<const CFilerFolderTree*>(self);
    const std::wstring& x = tree->m_folders[std::size_t(a)].name;
    const std::wstring& y = tree->m_folders[std::size_t(b)].name;
    // CompareStringOrdinal gives 1, 2 or 3 for less, equal or greater. Taking off CSTR_EQUAL,
    // which is 2, makes that the -1, 0 or 1 the sort expects.
    return CompareStringOrdinal(x.c_str(), int(x.size()), y.c_str(), int(y.size()), TRUE) - CSTR_EQUAL;
}

void CFilerFolderTree::Browse(int folder)
{
    m_browsePending = false;
    const std::wstring path = FolderPath(folder);
    if (!m_listing || path.empty())
        return;
    // Only a change: leaving the tree must not list the same folder again.
    const std::wstring current = m_listing->CurrentFolder();
    if (!SameName(ToWide(qn::vda::NormalizePath(ToU16(current))), ToWide(qn::vda::NormalizePath(ToU16(path)))))
        m_listing->BrowsePath(path);
}

void CFilerFolderTree::BrowseSelected()
{
    // A window timer repeats until it is killed. WM_KILLFOCUS also leads here, before the timer
    // has fired.
    KillTimer(m_hwnd, kTimerBrowse);
    const int folder = SelectedFolder();
    if (folder >= 0)
        Browse(folder);
}

int CFilerFolderTree::FolderAt(POINT screen) const
{
    if (!m_hwnd)
        return -1;
    TVHITTESTINFO hit{};
    hit.pt = screen;
    ScreenToClient(m_hwnd, &hit.pt);
    RECT client;
    GetClientRect(m_hwnd, &client);
    // During a drag the point may lie over another pane. Giving -1 for it lets EndDrag try the
    // file list instead.
    if (!PtInRect(&client, hit.pt))
        return -1;
    HTREEITEM item = TreeView_HitTest(m_hwnd, &hit);
    return (hit.flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT | TVHT_ONITEMINDENT)) ? FolderOfItem(item) : -1;
}

void CFilerFolderTree::HighlightDrop(int folder)
{
    if (folder == m_dropHighlight)
        return;
    m_dropHighlight = folder;
    TreeView_SelectDropTarget(m_hwnd, folder >= 0 ? m_folders[std::size_t(folder)].item : nullptr);
}

bool CFilerFolderTree::BeginRename()
{
    // While the parent handles kNotifyTreeMenu the highlight marks the folder that was
    // right-clicked, so it comes before the selection.
    HTREEITEM item = m_dropHighlight >= 0 ? m_folders[std::size_t(m_dropHighlight)].item : TreeView_GetSelection(m_hwnd);
    if (!item)
        return false;
    SetFocus(m_hwnd);
    return TreeView_EditLabel(m_hwnd, item) != nullptr;
}

bool CFilerFolderTree::AutoScrollStep()
{
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(m_hwnd, &p);
    RECT client;
    GetClientRect(m_hwnd, &client);
    HTREEITEM first = TreeView_GetFirstVisible(m_hwnd);
    if (!first)
        return false;
    const int strip = 16;
    // The top and bottom 16 pixels scroll, as does any point beyond them. In a client area 300
    // high, y = 290 is past 300 - 16 = 284 and moves the first visible row down by one.
    if (p.y < client.top + strip) {
        HTREEITEM above = TreeView_GetPrevVisible(m_hwnd, first);
        if (above)
            return TreeView_Select(m_hwnd, above, TVGN_FIRSTVISIBLE) != FALSE;
    } else if (p.y > client.bottom - strip) {
        HTREEITEM below = TreeView_GetNextVisible(m_hwnd, first);
        if (below && TreeView_GetLastVisible(m_hwnd) != first)
            return TreeView_Select(m_hwnd, below, TVGN_FIRSTVISIBLE) != FALSE;
    }
    return false;
}

void CFilerFolderTree::EndDrag(POINT client, bool drop)
{
    const int dragged = m_dragFolder;
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED into
    // OnTreeMessage, which would otherwise end the drag again.
    m_dragFolder = -1;
    KillTimer(m_hwnd, kTimerScroll);
    HighlightDrop(-1);
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
    if (!drop || dragged < 0 || !m_listing)
        return;
    POINT screen = client;
    ClientToScreen(m_hwnd, &screen);
    // Read at the drop, so Ctrl counts by its state at the end of the drag, not at the start.
    const bool copy = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const int target = FolderAt(screen);
    const std::wstring source = FolderPath(dragged);
    if (target >= 0) {
        if (target != dragged)
            m_listing->DropPaths({source}, FolderPath(target), copy);
        return;
    }
    // Not over a tree item, so the drop may be on the file list. An empty answer means there is no
    // target there and the drag ends without effect.
    const std::wstring listTarget = m_listing->ListFolderAt(screen);
    if (!listTarget.empty())
        m_listing->DropPaths({source}, listTarget, copy);
}

LRESULT CFilerFolderTree::NotifyParent(FilerNotify& record, int code)
{
    record.hdr.hwndFrom = m_hwnd;
    record.hdr.idFrom = static_cast<UINT_PTR>(m_controlId);
    record.hdr.code = static_cast<UINT>(code);
    return SendMessageW(m_parent, WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

LRESULT CFilerFolderTree::OnNotify(NMHDR* header, bool& handled)
{
    handled = true;
    switch (header->code) {
    case TVN_ITEMEXPANDINGW: {
        const auto* info = reinterpret_cast<NMTREEVIEWW*>(header);
        const int folder = FolderOfItem(info->itemNew.hItem);
        if (folder < 0 || info->action != TVE_EXPAND || m_folders[std::size_t(folder)].childrenLoaded)
            return FALSE;
        // The chain the listing showed may open at once; a folder the user
        // opens waits for its subfolders.
        LoadChildren(folder);
        if (m_programmatic)
            return FALSE;
        // TRUE refuses the expansion for now. OnChildren opens the item once the subfolders are
        // in, so the user does not see a branch that is still unread.
        m_folders[std::size_t(folder)].expandWhenLoaded = true;
        return TRUE;
    }
    case TVN_SELCHANGEDW: {
        const auto* info = reinterpret_cast<NMTREEVIEWW*>(header);
        KillTimer(m_hwnd, kTimerBrowse);
        m_browsePending = false;
        const int folder = FolderOfItem(info->itemNew.hItem);
        if (folder < 0)
            return 0;
        // Each move restarts the delay, so running through folders with an arrow key lists only
        // the one where it stops. m_browsePending lets WM_KILLFOCUS cut the wait short.
        if (info->action == TVC_BYKEYBOARD) {
            m_browsePending = true;
            SetTimer(m_hwnd, kTimerBrowse, kBrowseDelayMs, nullptr);
        } else if (info->action == TVC_BYMOUSE || !m_programmatic) {
            // A click counts even while m_programmatic is set. A selection moved by neither mouse
            // nor keys counts only when the flag is clear.
            Browse(folder);
        }
        return 0;
    }
    case TVN_GETDISPINFOW: {
        auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
        const int folder = static_cast<int>(info->item.lParam);
        if ((info->item.mask & TVIF_TEXT) && info->item.pszText && info->item.cchTextMax > 0 && folder >= 0 &&
            folder < FolderCount()) {
            const std::wstring& name = m_folders[std::size_t(folder)].name;
            // One place is kept for the null, which copy does not write: with cchTextMax 260 at
            // most 259 characters go in.
            const std::size_t n = std::min(name.size(), std::size_t(info->item.cchTextMax - 1));
            name.copy(info->item.pszText, n);
            info->item.pszText[n] = L'\0';
        }
        return 0;
    }
    case TVN_BEGINLABELEDITW: {
        const auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
        const int folder = FolderOfItem(info->item.hItem);
        // A drive or share root has no name of its own to change.
        if (folder < 0 || m_folders[std::size_t(folder)].parent < 0)
            return TRUE;
        TakeLabelEditKeys(TreeView_GetEditControl(m_hwnd), true);
        m_labelEditOpen = true;
        return FALSE;
    }
    case TVN_ENDLABELEDITW: {
        // One edit ends once: Wine's tree reports an end again when the
        // editor goes, which would rename the folder a second time.
        if (!m_labelEditOpen)
            return FALSE;
        m_labelEditOpen = false;
        const auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
        const int folder = FolderOfItem(info->item.hItem);
        // The text is null when the edit was cancelled.
        if (folder >= 0 && info->item.pszText && m_listing)
            m_listing->RenameFolderPath(FolderPath(folder), info->item.pszText);
        return FALSE;  // the label changes when the folder is read again
    }
    case TVN_BEGINDRAGW: {
        const auto* info = reinterpret_cast<NMTREEVIEWW*>(header);
        const int folder = FolderOfItem(info->itemNew.hItem);
        // Roots cannot be dragged. The capture keeps mouse messages coming once the cursor is
        // outside the tree, and the timer scrolls even while the mouse rests near an edge.
        if (folder >= 0 && m_folders[std::size_t(folder)].parent >= 0) {
            m_dragFolder = folder;
            SetCapture(m_hwnd);
            SetTimer(m_hwnd, kTimerScroll, kScrollStepMs, nullptr);
        }
        return 0;
    }
    default:
        handled = false;
        return 0;
    }
}

LRESULT CFilerFolderTree::OnTreeMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = false;
    // Only mouse messages carry a position here. The macros keep the sign, which matters under
    // capture: one pixel left of the tree is x = -1, not 65535.
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case kMsgChildren:
        OnChildren(std::unique_ptr<FolderChildrenPayload>(reinterpret_cast<FolderChildrenPayload*>(lParam)));
        handled = true;
        return 0;
    case WM_TIMER:
        if (wParam == kTimerBrowse) {
            BrowseSelected();
            handled = true;
        } else if (wParam == kTimerScroll) {
            AutoScrollStep();
            handled = true;
        }
        return 0;
    case WM_KILLFOCUS:
        // Leaving the tree within the delay lists the selection at once. The message still goes on
        // to the control.
        if (m_browsePending)
            BrowseSelected();
        break;
    case WM_MOUSEWHEEL:
        // The user's lines a notch, never the control's own speed.
        ScrollByWheel(m_hwnd, GET_WHEEL_DELTA_WPARAM(wParam), true, false);
        handled = true;
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_F2) {
            BeginRename();
            handled = true;
        } else if (wParam == VK_ESCAPE && m_dragFolder >= 0) {
            // A key's lParam is no position, but with drop false EndDrag does not look at the
            // point.
            EndDrag(point, false);
            handled = true;
        }
        break;
    case WM_MOUSEMOVE:
        if (m_dragFolder >= 0) {
            POINT screen = point;
            ClientToScreen(m_hwnd, &screen);
            if (DragLeftWindow(m_hwnd, screen)) {
                // Out of the dialog: the rest of the drag is the system's, with the folder.
                const std::wstring path = FolderPath(m_dragFolder);
                // The path was taken first because EndDrag resets m_dragFolder. Ending the tree's
                // own drag also gives up the mouse capture before the system's drag starts.
                EndDrag(point, false);
                DragFilesOut({path});
                handled = true;
                return 0;
            }
            const int target = FolderAt(screen);
            // The dragged folder itself is not marked, as EndDrag does nothing when it is the
            // target.
            HighlightDrop(target != m_dragFolder ? target : -1);
            handled = true;
        }
        break;
    case WM_LBUTTONUP:
        if (m_dragFolder >= 0) {
            EndDrag(point, true);
            handled = true;
        }
        break;
    case WM_CAPTURECHANGED:
        // Another window taking the mouse cancels the drag. The release in EndDrag comes past here
        // too, but with m_dragFolder already -1.
        if (m_dragFolder >= 0 && reinterpret_cast<HWND>(lParam) != m_hwnd)
            EndDrag(point, false);
        break;
    case WM_RBUTTONDOWN: {
        TVHITTESTINFO hit{};
        hit.pt = point;
        HTREEITEM item = TreeView_HitTest(m_hwnd, &hit);
        if (item && (hit.flags & (TVHT_ONITEM | TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT)))
            HighlightDrop(FolderOfItem(item));
        // The capture brings the button's release here even when it happens outside the tree. The
        // control does not get this press, so its own right-button handling does not run.
        SetCapture(m_hwnd);
        handled = true;
        return 0;
    }
    case WM_RBUTTONUP: {
        POINT screen = point;
        ClientToScreen(m_hwnd, &screen);
        FilerNotify record;
        record.v1 = screen.x;
        record.v2 = screen.y;
        // Sent, not posted, so the highlight set by the button press still marks the folder while
        // the parent handles the message; it is taken off only afterwards.
        NotifyParent(record, kNotifyTreeMenu);
        HighlightDrop(-1);
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
        handled = true;
        return 0;
    }
    case WM_GETDLGCODE:
        return WantEnterAndEsc(m_hwnd, wParam, lParam, handled);
    case WM_DESTROY: {
        // Detach clears m_hwnd, so the handle is saved for the last call down.
        HWND tree = m_hwnd;
        Detach();
        return DefSubclassProc(tree, message, wParam, lParam);
    }
    default:
        break;
    }
    return 0;
}

LRESULT CALLBACK CFilerFolderTree::TreeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR data)
{
    auto* self = reinterpret_cast<CFilerFolderTree*>(data);
    bool handled = false;
    const LRESULT result = self->OnTreeMessage(message, wParam, lParam, handled);
    // OnTreeMessage has already passed WM_DESTROY on without setting handled; going on would pass
    // it a second time.
    if (message == WM_DESTROY)
        return result;
    return handled ? result : DefSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK CFilerFolderTree::ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                              DWORD_PTR data)
{
    auto* self = reinterpret_cast<CFilerFolderTree*>(data);
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // Other controls of the dialog notify the same parent, so records from any other window go
        // on down the chain.
        if (header && self->m_hwnd && header->hwndFrom == self->m_hwnd) {
            bool handled = false;
            const LRESULT result = self->OnNotify(header, handled);
            if (handled)
                return result;
        }
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace filer
