#pragma once
// CQxDlgItemRef: the dialog member that stands for one of the dialog's items
// (in classic mode usually a windowless button or label). The dialog binds it
// once by control id in its data exchange, the way a window object is bound
// to a child window; the member then reaches the item without a window.
#include <windows.h>

#include "framework/String.h"

class CFwDataExchange;
class CQxDlgItem;

class CQxDlgItemRef {
public:
    CQxDlgItemRef() = default;
    // Leaves the item alone, but the item no longer refers back to it.
    virtual ~CQxDlgItemRef();
    CQxDlgItemRef(const CQxDlgItemRef&) = delete;
    CQxDlgItemRef& operator=(const CQxDlgItemRef&) = delete;

    // The bound item, or null: never bound, or the item is gone.
    CQxDlgItem* GetItem() const;
    bool IsBound() const { return GetItem() != nullptr; }

    // The item's operations; without an item they do nothing and answer 0.
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    int GetWindowText(CString& text) const;
    void SetWindowText(const char* text) const;
    BOOL EnableWindow(BOOL enable) const;
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int command) const;
    BOOL IsWindowVisible() const;
    void SetFocus() const;

private:
    friend void BindDlgWindowlessItem(CFwDataExchange* dx, int id, CQxDlgItemRef& member);
    friend class CQxDlgItemWindowless;
    void Bind(CQxDlgItem* item);
    // The item tells its member that it is going.
    void Forget() { m_pItem = nullptr; m_hItemWindow = nullptr; }

    mutable CQxDlgItem* m_pItem = nullptr;
    // A window item lives as long as its window; the member checks that
    // the window still belongs to it before using it.
    mutable HWND m_hItemWindow = nullptr;
};

// Binds member to the dialog's item with that id, once: nothing when the
// member is already bound or when no item has the id.
void BindDlgWindowlessItem(CFwDataExchange* dx, int id, CQxDlgItemRef& member);

// Enables or disables an item whether or not it has a window; as
// EnableWindow, whether it was disabled before.
BOOL EnableDlgItem(CQxDlgItem& item, BOOL enable);
