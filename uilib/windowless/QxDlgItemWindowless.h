#pragma once
// CQxDlgItemWindowless: a dialog item without a window of its own. The
// dialog paints it and routes input to it; it answers the messages a system
// button or static would answer, so callers can treat it like a control.
#include <windows.h>

#include <vector>

#include "framework/String.h"
#include "uilib/dialog/DialogTemplateItems.h"
#include "uilib/accessibility/QxAccessibleBase.h"
#include "uilib/dialog/QxDlgItem.h"
#include "uilib/windowless/QxWindowlessAccessible.h"

class CQxDlgItemList;
class CQxDlgItemRef;

class CQxDlgItemWindowless : public CQxDlgItem, public IQxAccessibleItem {
public:
    CQxDlgItemWindowless();
    ~CQxDlgItemWindowless() override;

    // Reads the template entry at item.offset of data: title (text, or an
    // image id when an ordinal) and an owned copy of the creation data.
    // False when the entry runs past size.
    bool InitFromTemplate(const QxTemplateItem& item, const BYTE* data, size_t size, HWND dialog);
    // Binding is creation: the template rectangle becomes pixels.
    BOOL Bind() override { return OnCreateItem(); }
    virtual BOOL OnCreateItem();
    HWND GetSafeHwnd() const override { return nullptr; }
    // Visible and inside the rectangle (client coordinates of the dialog).
    BOOL HitTest(POINT point) const override;
    BOOL NeedsPaint(HDC dc, const RECT& paint) const;
    virtual void Paint(HDC dc, const RECT& paint) = 0;

    DWORD SetRole(DWORD role);
    DWORD GetRole() const { return m_dwRole; }
    void GetScreenRect(POINT corners[2]) const;
    const RECT& GetRect() const { return m_rect; }
    BOOL Show(BOOL on);
    // SetWindowPos on the item: insertAfter is an item of the same dialog or
    // a stand-in for HWND_TOP and kin (null: the top); 0 for any other.
    BOOL SetPos(CQxDlgItem* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void SetText(const char* text);
    const CString& GetText() const { return m_strText; }

    // The message emulation of a system button or static.
    virtual LRESULT SendItemMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    // The item operations of the dialog, on the item's own fields.
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) override {
        return SendItemMessage(msg, wParam, lParam);
    }
    BOOL SetWindowContextHelpId(DWORD helpId) override;
    DWORD GetWindowContextHelpId() const override { return m_dwHelpId; }
    // Accepted only with the record's length and no flags.
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement) override;
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const override;
    BOOL IsWindowVisible() const override { return (m_dwStyle & WS_VISIBLE) != 0; }
    DWORD GetStyle() const override { return m_dwStyle; }
    DWORD GetExStyle() const override { return m_dwExStyle; }
    // rect is in item coordinates, null for the whole item.
    BOOL InvalidateRect(const RECT* rect, BOOL erase) override;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags) override;
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags) override;
    BOOL SetWindowPos(CQxDlgItem* insertAfter, int x, int y, int cx, int cy, UINT flags) override {
        return SetPos(insertAfter, x, y, cx, cy, flags);
    }

    BOOL IsEnabled() const { return !(m_dwStyle & WS_DISABLED); }
    BOOL IsVisible() const { return (m_dwStyle & WS_VISIBLE) != 0; }
    // Always 0, as the item keeps no previous value worth returning.
    LONG_PTR SetWindowLong(int index, LONG_PTR value);
    int GetWindowTextLength() const { return m_strText.GetLength(); }
    // At most size - 1 bytes, never splitting a double-byte character.
    int GetWindowText(char* buffer, int size) const;
    HFONT GetFontHandle() const { return m_hFont; }
    // Whether the character message names the item's access key.
    BOOL IsMnemonic(const MSG* msg) const;
    // Makes the item the dialog's current item; the previous one.
    CQxDlgItem* SetFocus();

    // The item's accessible object, ready on first use; null when the
    // accessibility library is missing.
    IAccessible* GetAccessible();
    IAccessible* GetItemAccessible() override { return GetAccessible(); }
    // Whether the template named the class by this atom or this name.
    bool IsOfClass(WORD atom, const char* name) const;

    // Dialog members bound to the item (BindDlgWindowlessItem); the item
    // unbinds them when it goes.
    void AddProxyRef(CQxDlgItemRef* member);
    void RemoveProxyRef(CQxDlgItemRef* member);

    // Redraws the item's rectangle in the dialog.
    void Invalidate(BOOL erase = TRUE) const;

    // The windowless item holding the mouse capture of a dialog; setting
    // one takes the capture for the dialog window, null releases it.
    static CQxDlgItemWindowless* GetCaptureItem(HWND dialog);
    static CQxDlgItemWindowless* SetCaptureItem(HWND dialog, CQxDlgItemWindowless* item);
    // The live windowless item of a dialog with an id, or null.
    static CQxDlgItemWindowless* Find(HWND dialog, int id);

    enum : DWORD { kItemNoFocusOnClick = 0x10000000 };
    DWORD m_dwItemFlags = 0;

protected:
    void NotifyEvent(DWORD event) const;
    void RedrawIfChanged(DWORD before);
    void UpdateTooltipRect() const;
    // new = add | (word & ~remove); with flags, the item's position is set
    // again with them (redrawing unless SWP_NOREDRAW). FALSE when unchanged.
    BOOL ModifyStyleWord(DWORD& word, DWORD remove, DWORD add, UINT flags);
    // The brush the dialog gives for a static (WM_CTLCOLORSTATIC).
    HBRUSH GetItemBrush(HDC dc) const;
    // Fills rc with the item brush unless the item is WS_EX_TRANSPARENT.
    void FillItemBackground(HDC dc, const RECT& rc) const;
    // Draws the text; disabled items twice, in the highlight colour offset
    // by (1, 1) and then in grey.
    void DrawItemText(HDC dc, const RECT& rc, UINT format) const;
    // Measures the text (DT_CALCRECT) within rc.
    RECT MeasureItemText(HDC dc, const RECT& rc, UINT format) const;

    DWORD m_dwStyle = 0, m_dwExStyle = 0;
    RECT m_rect = {};  // dialog units until created, then pixels
    DWORD m_dwHelpId = 0;
    DWORD m_dwRole = 0;
    CString m_strText;
    CString m_strClass;
    WORD m_wClassAtom = 0;
    WORD m_wImageId = 0;
    std::vector<BYTE> m_creationData;
    HFONT m_hFont = nullptr;
    DWORD m_dwState = 0;
    HANDLE m_hImage = nullptr;

private:
    std::vector<CQxDlgItemRef*> m_proxyRefs;
    CQxWindowlessAccessible m_accessible{*this};
};

// The run of items [first, end) that holds item: from the nearest item with
// WS_GROUP at or before it (the list's first item when none) up to the next
// one (end null: the list's end). With fromItem, item itself starts the run.
void FindDlgItemGroup(CQxDlgItem* item, bool fromItem, CQxDlgItem*& first, CQxDlgItem*& end);
