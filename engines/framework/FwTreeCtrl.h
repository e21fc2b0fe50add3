/*
 * Wraps the common-controls tree view by sending TVM_ messages; the items and their links stay in
 * the control. Callers walk the tree by handle: start at GetRootItem, go down with GetChildItem
 * and across with GetNextSiblingItem until null comes back. A handle is valid until its item is
 * deleted, and deleting an item takes its descendants with it.
 */
#pragma once
// CFwTreeCtrl: the common-controls tree view.
#include <commctrl.h>

#include "framework/FwWnd.h"

class CFwTreeCtrl : public CFwWnd {
    FW_DECLARE_DYNAMIC(CFwTreeCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CFwWnd* parent, UINT id);
    HTREEITEM InsertItem(const char* text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    HTREEITEM InsertItem(const char* text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST) {
        return InsertItem(text, -1, -1, parent, after);
    }
    BOOL DeleteItem(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item))); }
    // TVI_ROOT stands for the whole tree here, not for its first item.
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const {
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
    }
    // Gives the first top-level item; the others are its siblings.
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    // Null clears the selection. The parent is notified and can refuse the change, which makes
    // this return FALSE.
    BOOL SelectItem(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item))); }
    BOOL Expand(HTREEITEM item, UINT code) { return static_cast<BOOL>(SendMessage(TVM_EXPAND, code, reinterpret_cast<LPARAM>(item))); }
    // May expand parents as well as scroll. FALSE is not a failure: it also comes back when items
    // were expanded or no scrolling was needed.
    BOOL EnsureVisible(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item))); }
    UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
    CString GetItemText(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    // Returns the previous list of that kind; the tree view does not destroy image lists, so the
    // caller must.
    HIMAGELIST SetImageList(HIMAGELIST list, int kind) {
        return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(list)));
    }
    HTREEITEM HitTest(CFwPoint point, UINT* flags = nullptr) const;
};
