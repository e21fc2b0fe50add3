/*
 * Turns a dialog's list-view control into the file pane of a CFilerEnumWnd listing. Attach
 * subclasses both the control and its parent: input reaches OnListMessage through ListProc, and
 * the control's own WM_NOTIFY reports reach OnNotify through ParentProc. The rows hold no data.
 * Text and images are fetched from the listing by row index whenever the control asks, so rows and
 * listing items must stay in step. Clicks, keys, sorting, renames and drops are passed on to the
 * listing, while menu and character events go to the parent as FilerNotify records. Detach undoes
 * Attach and runs from the destructor or when the control is destroyed.
 */
#include "filer/FilerFileList.h"

#include "misc/win/WindowsX.h"

#include <algorithm>
#include <iterator>

#include "filer/FileDropData.h"
#include "filer/FilerDropTarget.h"
#include "filer/FilerEnumWnd.h"
#include "filer/LabelEditKeys.h"
#include "filer/PaneWindow.h"

namespace filer {
namespace {

constexpr UINT_PTR kTimerFocus = 1;

// The position of an entry in kColumns is the control's subitem index; columnId is the number the
// listing and its items know the column by. The two are translated through this table, never
// assumed equal.
struct ColumnSpec {
    const wchar_t* heading;
    int width;
    int format;
    int columnId;
};
constexpr ColumnSpec kColumns[] = {
    {L"名前", 220, LVCFMT_LEFT, qn::vda::kColumnName},
    {L"サイズ", 80, LVCFMT_RIGHT, qn::vda::kColumnSize},
    {L"種類", 110, LVCFMT_LEFT, qn::vda::kColumnType},
    {L"更新日時", 120, LVCFMT_LEFT, qn::vda::kColumnModified},
};

}  // namespace

CFilerFileList::~CFilerFileList() { Detach(); }

// Names are placed by columnId rather than by table order: the column with id kColumnName + 2
// lands at index 2. The ids in kColumns must therefore run without gaps from kColumnName, or the
// index would leave the vector, which has one slot per table entry.
std::vector<std::u16string> CFilerFileList::ColumnNames()
{
    std::vector<std::u16string> names(std::size(kColumns));
    for (const ColumnSpec& column : kColumns) {
        const std::wstring_view heading = column.heading;
        names[std::size_t(column.columnId - qn::vda::kColumnName)] = std::u16string(heading.begin(), heading.end());
    }
    return names;
}

// One id per pane kind, so that several panes may share a parent.
PaneSubclass CFilerFileList::Subclass() { return {&ListProc, 0x46694C31, &ParentProc, 0x46694C32}; }

// Nothing is stored until subclassing has succeeded, so a false return leaves the object
// unattached. The reference taken on the listing here is the one Detach gives back.
bool CFilerFileList::Attach(CFilerEnumWnd* listing, int controlId, HWND parent)
{
    HWND list = SubclassPane(parent, controlId, Subclass(), this);
    if (!list)
        return false;
    m_hwnd = list;
    m_parent = parent;
    m_controlId = controlId;
    m_listing = listing;
    listing->AddPaneRef();
    listing->AttachPane(CFilerEnumWnd::kPaneList, this);
    listing->SetOwner(parent);
    SetViewType(GetViewType() == kViewDetails ? kViewDetails : GetViewType());
    m_dropTarget = new CFilerDropTarget(*listing, [this](const POINT* screen) { return DropFolderAt(screen); });
    // A failed registration does not fail Attach: the reference from new is given up and the pane
    // works on without taking drops.
    if (!m_dropTarget->Register(list)) {
        m_dropTarget->Release();
        m_dropTarget = nullptr;
    }
    return true;
}

IDropTarget* CFilerFileList::DropTarget() const { return m_dropTarget; }

// Each part tests its member and clears it, so a second call, such as the destructor's after
// WM_DESTROY, does nothing more. The drop target goes first because it refers to the listing and
// calls back into this object.
void CFilerFileList::Detach()
{
    if (m_dropTarget) {
        m_dropTarget->Revoke();
        m_dropTarget->Release();
        m_dropTarget = nullptr;
    }
    if (m_hwnd)
        UnsubclassPane(m_hwnd, m_parent, Subclass());
    if (m_listing) {
        // The cast picks one of the three AttachPane overloads; a bare nullptr would be ambiguous.
        // The listing forgets this pane before the reference is released.
        m_listing->AttachPane(CFilerEnumWnd::kPaneList, static_cast<CFilerFileList*>(nullptr));
        // The last release destroys the listing, so m_listing is already null by then and nothing
        // called on the way can reach it through this pane.
        CFilerEnumWnd* listing = m_listing;
        m_listing = nullptr;
        listing->ReleasePaneRef();
    }
    m_hwnd = nullptr;
}

// The view is read from the control's style each time, so there is no second copy to keep in step.
// LVS_ICON is zero and falls to the default case.
int CFilerFileList::GetViewType() const
{
    switch (GetWindowLongPtrW(m_hwnd, GWL_STYLE) & LVS_TYPEMASK) {
    case LVS_REPORT:
        return kViewDetails;
    case LVS_SMALLICON:
        return kViewSmallIcons;
    case LVS_LIST:
        return kViewList;
    default:
        return kViewIcons;
    }
}

// Any type other than details and small icons becomes the list view, kViewIcons included.
void CFilerFileList::SetViewType(int type)
{
    const LONG_PTR bits = type == kViewDetails ? LVS_REPORT : type == kViewSmallIcons ? LVS_SMALLICON : LVS_LIST;
    LONG_PTR style = GetWindowLongPtrW(m_hwnd, GWL_STYLE);
    // The view type is a two-bit number, not a set of flags, so the old value must be cleared
    // first. From list (3) to report (1), a plain OR would give 3 and stay in list view.
    // LVS_EDITLABELS is what lets a rename open in place, and LVS_SHOWSELALWAYS keeps the
    // selection visible when the focus is elsewhere.
    style = (style & ~(LVS_TYPEMASK | LVS_AUTOARRANGE | LVS_OWNERDRAWFIXED)) | bits | LVS_SHOWSELALWAYS | LVS_EDITLABELS;
    SetWindowLongPtrW(m_hwnd, GWL_STYLE, style);
    if (type == kViewDetails) {
        ListView_SetExtendedListViewStyleEx(m_hwnd, LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP,
                                            LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
        // A zero width for column 0 is taken to mean that the columns are not there yet. On later
        // switches to details the columns stay, with the widths the user gave them.
        if (!ListView_GetColumnWidth(m_hwnd, 0))
            InsertColumns();
    } else {
        // The mask of all ones clears every extended style except full-row selection, among them
        // the header dragging set for details.
        ListView_SetExtendedListViewStyleEx(m_hwnd, ~0u, LVS_EX_FULLROWSELECT);
    }
}

void CFilerFileList::InsertColumns()
{
    // Deleting column 0 moves the others down, so repeating it until it fails empties the header.
    while (ListView_DeleteColumn(m_hwnd, 0)) {
    }
    int n = 0;
    for (const ColumnSpec& c : kColumns) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        column.pszText = const_cast<wchar_t*>(c.heading);
        column.cx = c.width;
        column.fmt = c.format;
        column.iSubItem = n;
        SendMessageW(m_hwnd, LVM_INSERTCOLUMNW, WPARAM(n++), reinterpret_cast<LPARAM>(&column));
    }
}

// Adds rows for the half-open range from first up to but not including last: 100 and 150 add rows
// 100 to 149. The listing must already hold those items, since the rows ask for their content by
// index.
void CFilerFileList::InsertItems(int first, int last)
{
    if (first >= last)
        return;
    // One redraw for the batch, not one per row.
    SendMessageW(m_hwnd, WM_SETREDRAW, FALSE, 0);
    ListView_SetItemCountEx(m_hwnd, last, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    // The callback values store neither text nor image in the row; the control sends
    // LVN_GETDISPINFOW when it needs them, and OnGetDispInfo answers.
    item.pszText = LPSTR_TEXTCALLBACKW;
    item.iImage = I_IMAGECALLBACK;
    for (int i = first; i < last; ++i) {
        item.iItem = i;
        SendMessageW(m_hwnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(m_hwnd, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void CFilerFileList::DeleteAllItems()
{
    if (m_hwnd)
        ListView_DeleteAllItems(m_hwnd);
}

void CFilerFileList::SetImageList(HIMAGELIST images)
{
    // The system's list is shared: the control must never destroy it.
    SetWindowLongPtrW(m_hwnd, GWL_STYLE, GetWindowLongPtrW(m_hwnd, GWL_STYLE) | LVS_SHAREIMAGELISTS);
    ListView_SetImageList(m_hwnd, images, LVSIL_SMALL);
}

// Old marks are cleared first, so that only the latest cut selection shows dimmed.
void CFilerFileList::MarkSelectionCut()
{
    ClearCutMarks();
    for (int i = ListView_GetNextItem(m_hwnd, -1, LVNI_SELECTED); i >= 0; i = ListView_GetNextItem(m_hwnd, i, LVNI_SELECTED))
        ListView_SetItemState(m_hwnd, i, LVIS_CUT, LVIS_CUT);
}

void CFilerFileList::ClearCutMarks()
{
    for (int i = ListView_GetNextItem(m_hwnd, -1, LVNI_CUT); i >= 0; i = ListView_GetNextItem(m_hwnd, i, LVNI_CUT))
        ListView_SetItemState(m_hwnd, i, 0, LVIS_CUT);
}

// Returns false when no row has the focus or when the edit does not open, as when OnNotify refuses
// LVN_BEGINLABELEDITW for an item that cannot be renamed. The control must have the keyboard focus
// before it accepts LVM_EDITLABELW.
bool CFilerFileList::BeginLabelEdit()
{
    const int focused = ListView_GetNextItem(m_hwnd, -1, LVNI_FOCUSED);
    if (focused < 0)
        return false;
    SetFocus(m_hwnd);
    return SendMessageW(m_hwnd, LVM_EDITLABELW, WPARAM(focused), 0) != 0;
}

// The header carries the control's handle, so the message also passes through ParentProc; OnNotify
// leaves codes it does not know unhandled and they go on to the dialog. The call is synchronous,
// which is why the record can live on the caller's stack.
LRESULT CFilerFileList::NotifyParent(FilerNotify& record, int code)
{
    if (!m_hwnd || !m_parent)
        return 0;
    record.hdr.hwndFrom = m_hwnd;
    record.hdr.idFrom = static_cast<UINT_PTR>(m_controlId);
    record.hdr.code = static_cast<UINT>(code);
    return SendMessageW(m_parent, WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

int CFilerFileList::HitItem(POINT client) const
{
    LVHITTESTINFO hit{};
    hit.pt = client;
    return ListView_HitTest(m_hwnd, &hit);
}

// Without an item at that index the request is left unanswered. Only the fields named in the mask
// are filled.
void CFilerFileList::OnGetDispInfo(NMLVDISPINFOW* info)
{
    const qn::vda::FilerItem* item = m_listing ? m_listing->Item(info->item.iItem) : nullptr;
    if (!item)
        return;
    const int sub = info->item.iSubItem;
    if (sub == 0 && (info->item.mask & LVIF_IMAGE))
        info->item.iImage = item->image;
    if ((info->item.mask & LVIF_TEXT) && info->item.pszText && info->item.cchTextMax > 0) {
        const int columnId = sub >= 0 && sub < int(std::size(kColumns)) ? kColumns[sub].columnId : 0;
        const std::wstring text = item->Text(columnId);
        // Cut to the control's buffer, never past it.
        const std::size_t n = std::min(text.size(), static_cast<std::size_t>(info->item.cchTextMax - 1));
        text.copy(info->item.pszText, n);
        info->item.pszText[n] = L'\0';
    }
}

// Codes answered here stop at this pane; only the default case clears handled and lets the
// parent's own procedure see them.
LRESULT CFilerFileList::OnNotify(NMHDR* header, bool& handled)
{
    handled = true;
    switch (header->code) {
    case LVN_GETDISPINFOW:
        OnGetDispInfo(reinterpret_cast<NMLVDISPINFOW*>(header));
        return 0;
    case LVN_BEGINLABELEDITW: {
        const auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        const qn::vda::FilerItem* item = m_listing ? m_listing->Item(info->item.iItem) : nullptr;
        // TRUE refuses the edit: the up entry and items without the rename capability keep their
        // names.
        if (!item || item->IsUp() || !(item->capabilities & qn::vda::kCanRename))
            return TRUE;
        TakeLabelEditKeys(ListView_GetEditControl(m_hwnd), false);
        m_labelEditOpen = true;
        return FALSE;
    }
    case LVN_ENDLABELEDITW: {
        // One edit renames once, however often its end is reported.
        if (!m_labelEditOpen)
            return FALSE;
        m_labelEditOpen = false;
        const auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        // The text is null when the edit was cancelled, and then nothing is renamed.
        if (m_listing && info->item.iItem >= 0 && info->item.pszText)
            m_listing->RenameItem(info->item.iItem, info->item.pszText);
        return TRUE;
    }
    case LVN_BEGINDRAG:
        StartDrag();
        return 0;
    case LVN_COLUMNCLICK: {
        const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
        if (m_listing && column >= 0 && column < int(std::size(kColumns)))
            m_listing->SortByColumn(kColumns[column].columnId);
        return 0;
    }
    case LVN_ITEMCHANGED: {
        const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
        // The exclusive or finds a selection bit that changed either way. From 0 to focused and
        // selected (1 and 2) it gives 3, so the text is sent; a change of focus alone gives 1 and
        // does not send it.
        if (m_listing && ((change->uNewState ^ change->uOldState) & LVIS_SELECTED))
            m_listing->SendSelectionText();
        // A focus move is reported for the row losing it and for the row gaining it; only the gain
        // counts.
        if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_FOCUSED) && !(change->uOldState & LVIS_FOCUSED))
            OnFocusMoved(change->iItem);
        return 0;
    }
    default:
        handled = false;
        return 0;
    }
}

LRESULT CFilerFileList::OnListMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = false;
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // The item under the pointer is about to take the focus.
        m_pendingItem = HitItem(point);
        break;
    case WM_TIMER:
        // The control runs timers of its own on the same window, so other ids must pass through to
        // it.
        if (wParam == kTimerFocus) {
            ReactToFocus();
            handled = true;
        }
        break;
    case WM_KILLFOCUS:
        // Leaving the list shows where the keys stopped rather than what
        // was shown before the last moves.
        if (m_focusTimer)
            ReactToFocus();
        m_pendingItem = -1;
        break;
    case WM_LBUTTONDBLCLK: {
        const int index = HitItem(point);
        if (index >= 0 && m_listing)
            m_listing->OpenItem(index);
        break;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN && m_listing)
            m_listing->OpenItems();
        if (wParam == VK_ESCAPE && IsDragging()) {
            EndDrag(point, false);
            handled = true;
        }
        break;
    case WM_CHAR: {
        FilerNotify record;
        record.v1 = static_cast<LONG_PTR>(wParam);
        record.v2 = LOWORD(lParam);
        record.v3 = HIWORD(lParam);
        // A nonzero answer means the parent used the character, and the control then does not use
        // it for its search by typing.
        if (NotifyParent(record, kNotifyChar)) {
            handled = true;
            return 0;
        }
        break;
    }
    case WM_MOUSEMOVE:
        if (IsDragging()) {
            TrackDrag(point);
            handled = true;
        }
        break;
    case WM_LBUTTONUP:
        if (IsDragging()) {
            EndDrag(point, true);
            handled = true;
        }
        break;
    case WM_CAPTURECHANGED:
        // Another window took the mouse, so the button's release will not arrive here; the drag
        // ends without a drop.
        if (IsDragging() && reinterpret_cast<HWND>(lParam) != m_hwnd)
            EndDrag(point, false);
        break;
    case WM_CONTEXTMENU: {
        // A right click or the menu key; from the keyboard the menu opens
        // at the focused item.
        POINT screen = point;
        // The keyboard sends -1 instead of a position. The menu then opens at the lower left of
        // the focused label, or of the client area when no row has the focus or its rectangle
        // cannot be had.
        if (lParam == -1) {
            RECT r{};
            const int focused = ListView_GetNextItem(m_hwnd, -1, LVNI_FOCUSED);
            if (focused < 0 || !ListView_GetItemRect(m_hwnd, focused, &r, LVIR_LABEL))
                GetClientRect(m_hwnd, &r);
            screen = {r.left, r.bottom};
            ClientToScreen(m_hwnd, &screen);
        }
        FilerNotify record;
        record.v1 = screen.x;
        record.v2 = screen.y;
        NotifyParent(record, kNotifyListMenu);
        handled = true;
        return 0;
    }
    case WM_MOUSEWHEEL: {
        // The user's lines a notch: down the rows in details and list
        // views, else across the columns.
        const LONG_PTR style = GetWindowLongPtrW(m_hwnd, GWL_STYLE);
        const int view = GetViewType();
        ScrollByWheel(m_hwnd, GET_WHEEL_DELTA_WPARAM(wParam),
                      (style & WS_VSCROLL) && (view == kViewDetails || view == kViewList),
                      (style & WS_HSCROLL) && view != kViewIcons);
        handled = true;
        return 0;
    }
    case WM_GETDLGCODE:
        return WantEnterAndEsc(m_hwnd, wParam, lParam, handled);
    case WM_DESTROY: {
        // The control goes before this object: let go of it now.
        HWND list = m_hwnd;
        Detach();
        return DefSubclassProc(list, message, wParam, lParam);
    }
    default:
        break;
    }
    return 0;
}

// For a focus move made by the program: naming the row beforehand makes OnFocusMoved treat it like
// a click and show the item without the delay.
void CFilerFileList::ExpectFocus(int index) { m_pendingItem = index; }

// Each move restarts the wait, so holding an arrow key through rows 3, 4 and 5 shows only row 5. A
// move to the row noted in m_pendingItem is shown at once. The note serves for one move only, so a
// later key press is not mistaken for a click.
void CFilerFileList::OnFocusMoved(int index)
{
    KillTimer(m_hwnd, kTimerFocus);
    m_focusTimer = false;
    const bool atOnce = index >= 0 && index == m_pendingItem;
    m_pendingItem = -1;
    if (atOnce) {
        if (m_listing)
            m_listing->ShowFocusedItem();
        return;
    }
    // From the keyboard: wait for the moves to stop.
    m_focusTimer = SetTimer(m_hwnd, kTimerFocus, kFocusDelayMs, nullptr) != 0;
}

void CFilerFileList::ReactToFocus()
{
    // A window timer repeats until it is killed.
    KillTimer(m_hwnd, kTimerFocus);
    m_focusTimer = false;
    if (m_listing)
        m_listing->ShowFocusedItem();
}

void CFilerFileList::StartDrag()
{
    if (!m_listing)
        return;
    // The up entry is left out, so dragging it alone gives an empty list and no drag begins.
    m_dragItems = m_listing->GetSelectedItems();
    if (m_dragItems.empty())
        return;
    // With the capture, moves and the button's release still arrive when the pointer is outside
    // the list, as over the folder tree.
    SetCapture(m_hwnd);
}

// Returns the row of a folder under the point, or -1 for a file, free space or a folder found in
// m_dragItems. Dragged items are recognised by address, not by path.
int CFilerFileList::DropTargetAt(POINT client) const
{
    const int index = HitItem(client);
    const qn::vda::FilerItem* item = m_listing ? m_listing->Item(index) : nullptr;
    if (!item || !item->IsFolder())
        return -1;
    // A dragged folder is no place to drop itself.
    for (const auto& dragged : m_dragItems)
        if (dragged.get() == item)
            return -1;
    return index;
}

void CFilerFileList::TrackDrag(POINT client)
{
    POINT screen = client;
    ClientToScreen(m_hwnd, &screen);
    if (m_listing && DragLeftWindow(m_hwnd, screen)) {
        // Out of the dialog: the rest of the drag is the system's, with the files.
        const std::vector<std::wstring> paths = m_listing->Paths(m_dragItems);
        EndDrag(client, false);
        DragFilesOut(paths);
        return;
    }
    if (m_listing)
        m_listing->HighlightTreeDrop(screen, true);
    HighlightDropItem(DropTargetAt(client));
}

// Called on every mouse move, so an unchanged row returns early and nothing is redrawn. An index
// of -1 takes the highlight away.
void CFilerFileList::HighlightDropItem(int index)
{
    if (index == m_dropHighlight)
        return;
    if (m_dropHighlight >= 0)
        ListView_SetItemState(m_hwnd, m_dropHighlight, 0, LVIS_DROPHILITED);
    if (index >= 0)
        ListView_SetItemState(m_hwnd, index, LVIS_DROPHILITED, LVIS_DROPHILITED);
    m_dropHighlight = index;
}

// Answers the drop target for drags that come through the system. A folder or the up entry gives
// its path, free space gives the folder listed, and a file gives an empty string, meaning no drop.
// A null point only removes the highlight.
std::wstring CFilerFileList::DropFolderAt(const POINT* screen)
{
    if (!screen || !m_listing) {
        HighlightDropItem(-1);
        return {};
    }
    POINT client = *screen;
    ScreenToClient(m_hwnd, &client);
    const int index = HitItem(client);
    const qn::vda::FilerItem* item = m_listing->Item(index);
    if (!item) {
        HighlightDropItem(-1);
        return m_listing->CurrentFolder();  // the list's free space: the folder listed
    }
    const bool folder = item->IsFolder() || item->IsUp();
    HighlightDropItem(folder ? index : -1);
    return folder ? item->Path() : std::wstring();
}

// Ends the drag for a drop and for a cancel alike: state, highlights and capture are cleared
// before the drop is acted on. A folder in the list is tried first, then one in the tree; released
// anywhere else, nothing happens.
void CFilerFileList::EndDrag(POINT client, bool drop)
{
    std::vector<qn::vda::FilerItemPtr> items;
    items.swap(m_dragItems);  // the drag is over before anything else happens
    if (m_dropHighlight >= 0)
        ListView_SetItemState(m_hwnd, m_dropHighlight, 0, LVIS_DROPHILITED);
    m_dropHighlight = -1;
    // ReleaseCapture sends WM_CAPTURECHANGED back into OnListMessage before it returns;
    // m_dragItems is empty by then.
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
    POINT screen = client;
    ClientToScreen(m_hwnd, &screen);
    if (m_listing)
        m_listing->HighlightTreeDrop(screen, false);
    if (!drop || !m_listing)
        return;
    // Ctrl is read when the button is released, so the user may press or let go of it during the
    // drag.
    const bool copy = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const int target = DropTargetAt(client);
    if (target >= 0) {
        m_listing->DropOnFolder(items, target, copy);
        return;
    }
    // Onto a folder of the tree.
    const std::wstring treeTarget = m_listing->TreeFolderAt(screen);
    if (!treeTarget.empty()) {
        m_listing->DropPaths(m_listing->Paths(items), treeTarget, copy);
    }
}

// The pane sees each message before the control does. What it leaves unhandled goes on to the
// control, so a click or double-click noted here still has its usual effect.
LRESULT CALLBACK CFilerFileList::ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR data)
{
    auto* self = reinterpret_cast<CFilerFileList*>(data);
    bool handled = false;
    const LRESULT result = self->OnListMessage(message, wParam, lParam, handled);
    return handled ? result : DefSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK CFilerFileList::ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR data)
{
    auto* self = reinterpret_cast<CFilerFileList*>(data);
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // The parent gets WM_NOTIFY from all its controls, so the sender is compared. The test of
        // m_hwnd keeps a null sender from matching a detached pane.
        if (header && header->hwndFrom == self->m_hwnd && self->m_hwnd) {
            bool handled = false;
            const LRESULT result = self->OnNotify(header, handled);
            if (handled)
                return result;
        }
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace filer
