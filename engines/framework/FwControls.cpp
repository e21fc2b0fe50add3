// Runtime classes, creation and the reflected owner-draw calls of the
// control wrappers.
#include "framework/FwButton.h"
#include "framework/FwComboBox.h"
#include "framework/FwEdit.h"
#include "framework/FwListBox.h"
#include "framework/FwListCtrl.h"
#include "framework/FwScrollBar.h"
#include "framework/FwTabCtrl.h"
#include "framework/FwToolBarCtrl.h"
#include "framework/FwTreeCtrl.h"

// Thin wrappers turn typed calls into the window messages of the standard and common controls.
// Calls on a control fill a zeroed item structure, set the mask bits for the fields in use and
// send it, so unset fields are ignored by the control. Notifications run the other way: the parent
// hands a message to OnChildNotify, which unpacks it into a typed virtual call, and what the
// wrapper does not take goes on to CFwWnd. Creation of the common controls shares one helper, and
// so does reading list box and combo box text.
FW_IMPLEMENT_DYNAMIC(CFwButton, CFwWnd)
FW_IMPLEMENT_DYNAMIC(CFwEdit, CFwWnd)
FW_IMPLEMENT_DYNAMIC(CFwListBox, CFwWnd)
FW_IMPLEMENT_DYNAMIC(CFwComboBox, CFwWnd)
FW_IMPLEMENT_DYNAMIC(CFwScrollBar, CFwWnd)
FW_IMPLEMENT_DYNAMIC(CFwTabCtrl, CFwWnd)
FW_IMPLEMENT_DYNAMIC(CFwListCtrl, CFwWnd)
FW_IMPLEMENT_DYNAMIC(CFwTreeCtrl, CFwWnd)
FW_IMPLEMENT_DYNAMIC(CFwToolBarCtrl, CFwWnd)

namespace {

// The window class must exist before Create can name it, so registration comes first. The result
// of Create is the only success signal. The qualified call goes straight to the base
// implementation, with no virtual dispatch back into a wrapper.
BOOL CreateCommonControl(CFwWnd* wnd, const char* className, DWORD style, const RECT& rect, CFwWnd* parent,
                         UINT id) {
    FwEnsureClassesRegistered(FW_CLASS_COMMONCONTROLS);
    return wnd->CFwWnd::Create(className, nullptr, style, rect, parent, id);
}

// Text of an item read through a message that fills a caller buffer.
CString ReadItemText(HWND hwnd, UINT lengthMsg, UINT textMsg, int index) {
    CString text;
    LRESULT length = ::SendMessageA(hwnd, lengthMsg, static_cast<WPARAM>(index), 0);
    // LB_ERR and CB_ERR are both -1, so one sign test covers a bad index for either control and
    // the caller gets an empty string.
    if (length < 0) {
        return text;
    }
    char* buffer = text.GetBuffer(static_cast<int>(length));
    LRESULT got = ::SendMessageA(hwnd, textMsg, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    // The reported length may exceed the real one, so the string is cut to the count the second
    // message returns. An error there leaves it empty.
    text.ReleaseBuffer(got < 0 ? 0 : static_cast<int>(got));
    return text;
}

}  // namespace

namespace {

// The owner-draw messages a parent passes on to the control's virtuals.
template <class Control>
BOOL ReflectDrawItem(Control* control, UINT msg, LPARAM lParam, LRESULT* result) {
    // Any other message returns FALSE with *result untouched, so the caller can still offer it to
    // the base class.
    if (msg != WM_DRAWITEM) {
        return FALSE;
    }
    control->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    *result = TRUE;
    return TRUE;
}

// Adds the messages that only list and combo boxes send for owner-drawn items. Control must supply
// MeasureItem, CompareItem, DeleteItem and DrawItem. The switch falls back to ReflectDrawItem, so
// a FALSE return means none of the four messages matched.
template <class Control>
BOOL ReflectOwnerDraw(Control* control, UINT msg, LPARAM lParam, LRESULT* result) {
    switch (msg) {
    case WM_MEASUREITEM:
        control->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        *result = TRUE;
        return TRUE;
    case WM_COMPAREITEM:
        *result = control->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        return TRUE;
    case WM_DELETEITEM:
        control->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        *result = TRUE;
        return TRUE;
    default:
        return ReflectDrawItem(control, msg, lParam, result);
    }
}

}  // namespace

// The || runs the base handler only when the draw message was not consumed, so *result is written
// by one side or the other, not overwritten by both.
BOOL CFwButton::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return ReflectDrawItem(this, msg, lParam, result) || CFwWnd::OnChildNotify(msg, wParam, lParam, result);
}

// Replaces the whole of text, even on failure: a bad index leaves it empty rather than keeping the
// old value.
void CFwListBox::GetText(int index, CString& text) const {
    text = ReadItemText(m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, index);
}

BOOL CFwListBox::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (ReflectOwnerDraw(this, msg, lParam, result)) {
        return TRUE;
    }
    // For both keyboard messages the low word of wParam is the key or character and the high word
    // is the caret position. The reply steers the list box: -1 asks for default handling, -2 says
    // the key was fully handled, and 0 or more names an item on which to do the default action.
    if (msg == WM_VKEYTOITEM) {
        *result = VKeyToItem(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    if (msg == WM_CHARTOITEM) {
        *result = CharToItem(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    return CFwWnd::OnChildNotify(msg, wParam, lParam, result);
}

void CFwComboBox::GetLBText(int index, CString& text) const {
    text = ReadItemText(m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

// A combo box has no keyboard-to-item messages to unpack here, so the owner-draw set is enough
// before the base handler.
BOOL CFwComboBox::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return ReflectOwnerDraw(this, msg, lParam, result) || CFwWnd::OnChildNotify(msg, wParam, lParam, result);
}

// ---------------------------------------------------------------------------

BOOL CFwTabCtrl::Create(DWORD style, const RECT& rect, CFwWnd* parent, UINT id) {
    return CreateCommonControl(this, WC_TABCONTROLA, style, rect, parent, id);
}

int CFwTabCtrl::InsertItem(int index, const char* text, int image) {
    TCITEMA item{};
    // A negative image leaves TCIF_IMAGE out, and the control then ignores iImage. Image 0 is a
    // valid index and is passed on.
    item.mask = TCIF_TEXT | (image >= 0 ? TCIF_IMAGE : 0);
    // The structure also serves calls that write text back, so its pointer is non-const; an insert
    // only reads it. Null text becomes an empty label.
    item.pszText = const_cast<char*>(text ? text : "");
    item.iImage = image;
    return static_cast<int>(SendMessage(TCM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

BOOL CFwTabCtrl::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return ReflectDrawItem(this, msg, lParam, result) || CFwWnd::OnChildNotify(msg, wParam, lParam, result);
}

BOOL CFwListCtrl::Create(DWORD style, const RECT& rect, CFwWnd* parent, UINT id) {
    return CreateCommonControl(this, WC_LISTVIEWA, style, rect, parent, id);
}

int CFwListCtrl::InsertColumn(int index, const char* heading, int format, int width) {
    LVCOLUMNA column{};
    // A negative width leaves LVCF_WIDTH out, so cx is not read; a width of 0 is still sent.
    column.mask = LVCF_FMT | LVCF_TEXT | (width >= 0 ? LVCF_WIDTH : 0);
    column.fmt = format;
    column.cx = width;
    column.pszText = const_cast<char*>(heading ? heading : "");
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column)));
}

int CFwListCtrl::InsertItem(int index, const char* text, int image) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | (image >= 0 ? LVIF_IMAGE : 0);
    item.iItem = index;
    item.pszText = const_cast<char*>(text ? text : "");
    item.iImage = image;
    // The pointer argument selects the overload that takes a filled LVITEMA, so this is not a
    // recursive call. It returns the index of the new item, or -1 on failure.
    return InsertItem(&item);
}

// The item index travels in wParam, and this message needs no mask. Null text clears the cell.
BOOL CFwListCtrl::SetItemText(int index, int subItem, const char* text) {
    LVITEMA item{};
    item.iSubItem = subItem;
    item.pszText = const_cast<char*>(text ? text : "");
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

CString CFwListCtrl::GetItemText(int index, int subItem) const {
    // The control answers the length copied; grow until the text fits.
    CString text;
    for (int capacity = 256;; capacity *= 2) {
        LVITEMA item{};
        item.iSubItem = subItem;
        item.cchTextMax = capacity;
        item.pszText = text.GetBuffer(capacity);
        int got = static_cast<int>(SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
        text.ReleaseBuffer(got);
        // A count of capacity - 1 may mean a cut text, so it is read again: 255 characters fill
        // the 256 buffer and cause a second pass with 512, while 254 returns at once. The limit of
        // 1 << 20 ends the loop, so a longer text comes back truncated.
        if (got < capacity - 1 || capacity >= (1 << 20)) {
            return text;
        }
    }
}

BOOL CFwListCtrl::SetItemData(int index, DWORD_PTR data) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = static_cast<LPARAM>(data);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

// The structure starts zeroed, so a result of 0 can mean a stored 0 or an item that could not be
// read.
DWORD_PTR CFwListCtrl::GetItemData(int index) const {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return static_cast<DWORD_PTR>(item.lParam);
}

// Only bits set in mask change: state 0 with mask LVIS_SELECTED deselects the item and leaves its
// focus alone. An index of -1 applies the change to all items.
BOOL CFwListCtrl::SetItemState(int index, UINT state, UINT mask) {
    LVITEMA item{};
    item.state = state;
    item.stateMask = mask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

BOOL CFwListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const {
    // The control reads the wanted portion (an LVIR_* code) from left before overwriting the
    // rectangle, so rect is both input and output and must not be null.
    rect->left = static_cast<LONG>(code);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

BOOL CFwListCtrl::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return ReflectDrawItem(this, msg, lParam, result) || CFwWnd::OnChildNotify(msg, wParam, lParam, result);
}

BOOL CFwTreeCtrl::Create(DWORD style, const RECT& rect, CFwWnd* parent, UINT id) {
    return CreateCommonControl(this, WC_TREEVIEWA, style, rect, parent, id);
}

HTREEITEM CFwTreeCtrl::InsertItem(const char* text, int image, int selectedImage, HTREEITEM parent,
                                  HTREEITEM after) {
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | (image >= 0 ? TVIF_IMAGE | TVIF_SELECTEDIMAGE : 0);
    insert.item.pszText = const_cast<char*>(text ? text : "");
    insert.item.iImage = image;
    // A tree item has two images, and one mask decision covers both. With image 3 and
    // selectedImage -1 both become 3, so the icon stays the same on selection. With a negative
    // image, selectedImage is ignored too.
    insert.item.iSelectedImage = selectedImage >= 0 ? selectedImage : image;
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

CString CFwTreeCtrl::GetItemText(HTREEITEM handle) const {
    CString text;
    TVITEMA item{};
    item.mask = TVIF_TEXT;
    item.hItem = handle;
    item.cchTextMax = 1024;
    item.pszText = text.GetBuffer(1024);
    BOOL ok = static_cast<BOOL>(SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    // On success -1 makes the string measure itself up to the terminator; on failure it is set to
    // empty. Text beyond 1023 characters does not fit and is cut.
    text.ReleaseBuffer(ok ? -1 : 0);
    return text;
}

BOOL CFwTreeCtrl::SetItemData(HTREEITEM handle, DWORD_PTR data) {
    TVITEMA item{};
    item.mask = TVIF_PARAM;
    item.hItem = handle;
    item.lParam = static_cast<LPARAM>(data);
    return static_cast<BOOL>(SendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

DWORD_PTR CFwTreeCtrl::GetItemData(HTREEITEM handle) const {
    TVITEMA item{};
    item.mask = TVIF_PARAM;
    item.hItem = handle;
    SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return static_cast<DWORD_PTR>(item.lParam);
}

// The point is in client coordinates. The result is null when no item is hit, and flags, which may
// be null, then tells where the point fell.
HTREEITEM CFwTreeCtrl::HitTest(CFwPoint point, UINT* flags) const {
    TVHITTESTINFO info{};
    info.pt = point;
    HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (flags) {
        *flags = info.flags;
    }
    return item;
}

BOOL CFwToolBarCtrl::Create(DWORD style, const RECT& rect, CFwWnd* parent, UINT id) {
    if (!CreateCommonControl(this, TOOLBARCLASSNAMEA, style, rect, parent, id)) {
        return FALSE;
    }
    // The toolbar needs the size of TBBUTTON to know which structure layout the caller uses, and
    // it must be told before any button is added. A failed creation returns earlier, as there is
    // no window to tell.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return TRUE;
}
