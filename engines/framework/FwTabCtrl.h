/*
 * Wraps the tab control's messages in typed inline calls that keep no state of their own, so
 * results and failure values come straight from the control. Drawing of owner-drawn tabs is left
 * to a derived class through DrawItem.
 */
#pragma once
// CFwTabCtrl: the common-controls tab control; owner-drawn tabs draw in DrawItem.
#include <commctrl.h>

#include "framework/FwWnd.h"

class CFwImageList;

class CFwTabCtrl : public CFwWnd {
    FW_DECLARE_DYNAMIC(CFwTabCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CFwWnd* parent, UINT id);
    int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
    int InsertItem(int index, const char* text, int image = -1);
    // The caller sets item->mask first to choose the fields, and for text also supplies the buffer
    // and its size.
    BOOL GetItem(int index, TCITEMA* item) const {
        return static_cast<BOOL>(SendMessage(TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
    }
    BOOL SetItem(int index, TCITEMA* item) {
        return static_cast<BOOL>(SendMessage(TCM_SETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
    }
    BOOL DeleteItem(int index) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
    // Gives -1 when no tab is selected.
    int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
    // Returns the previously selected index, or -1. The control sends no selection-change
    // notification for this message, so the caller must update its pages itself.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index))); }
    BOOL GetItemRect(int index, LPRECT rect) const {
        return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
    }
    // larger TRUE: the window rectangle for a display area; FALSE: the reverse.
    void AdjustRect(BOOL larger, LPRECT rect) { SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(larger), reinterpret_cast<LPARAM>(rect)); }
    // Returns the previous list. The control does not destroy image lists, so the caller still has
    // to free them.
    HIMAGELIST SetImageList(HIMAGELIST list) {
        return reinterpret_cast<HIMAGELIST>(SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list)));
    }

    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
