#pragma once
// CQxDlgItem: one item per control of a dialog template, in template order,
// through which the dialog reaches the control whether it has a window or
// not. CQxDlgItemWindow is the item backed by a child window.
#include <windows.h>

// Sent to the dialog when a subclassed item gains or loses the focus.
inline constexpr UINT kItemGotFocus = WM_USER - 1, kItemLostFocus = WM_USER - 2;

class CFwWnd;
class CQxDlgItemList;

int NormaliseDlgItemId(int id);

// Item option bits (companion record 0xC008).
enum : WORD {
    kQxItemDoubleClickOk = 0x0001,
    kQxItemMoveRight = 0x0002,
    kQxItemStretchRight = 0x0004,
    kQxItemMoveBottom = 0x0008,
    kQxItemStretchBottom = 0x0010,
};

class CQxDlgItem {
public:
    CQxDlgItem() = default;
    CQxDlgItem(int id, HWND dialog);
    // Leaves the dialog's list and stops being the current item.
    virtual ~CQxDlgItem();
    CQxDlgItem(const CQxDlgItem&) = delete;
    CQxDlgItem& operator=(const CQxDlgItem&) = delete;

    // Finds the item's control once the dialog window exists; 0 when none.
    virtual BOOL Bind();
    // Once for every item during WM_INITDIALOG.
    virtual void OnDialogInit() {}
    virtual HWND GetSafeHwnd() const = 0;
    virtual BOOL HitTest(POINT point) const = 0;

    // The operations the dialog performs on every item. The defaults act on
    // the item's window and answer 0 without one; windowless items override.
    virtual LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual BOOL SetWindowContextHelpId(DWORD helpId);
    virtual DWORD GetWindowContextHelpId() const;
    virtual BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    virtual BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
    virtual BOOL IsWindowVisible() const;
    virtual DWORD GetStyle() const;
    virtual DWORD GetExStyle() const;
    virtual BOOL InvalidateRect(const RECT* rect, BOOL erase);
    virtual BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags);
    virtual BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags);
    // Unless SWP_NOZORDER, the item first moves behind insertAfter in the
    // dialog's list (a sentinel item stands for HWND_TOP and kin); the window
    // itself keeps its z-order.
    virtual BOOL SetWindowPos(CQxDlgItem* insertAfter, int x, int y, int cx, int cy, UINT flags);

    int GetId() const { return m_nId; }
    void SetId(int id) { m_nId = NormaliseDlgItemId(id); }
    HWND GetDialog() const { return m_hDialog; }
    void SetDialog(HWND dialog) { m_hDialog = dialog; }
    bool IsBound() const { return (m_wFlags & 0x1) != 0; }
    // A group box moved ahead of its contents is hit only when nothing else is.
    bool YieldsHitTests() const { return (m_wFlags & 0x2) != 0; }
    void SetYieldsHitTests() { m_wFlags |= 0x2; }

    CQxDlgItem* GetPrev() const { return m_pPrev; }
    CQxDlgItem* GetNext() const { return m_pNext; }
    CQxDlgItemList* GetList() const { return m_pList; }

    WORD m_wImeMode = 0;  // 3: no input method for the item's window
    WORD m_wOptions = kQxItemDoubleClickOk;

protected:
    int m_nId = 0;
    HWND m_hDialog = nullptr;
    WORD m_wFlags = 0;

private:
    friend class CQxDlgItemList;
    CQxDlgItem* m_pPrev = nullptr;
    CQxDlgItem* m_pNext = nullptr;
    CQxDlgItemList* m_pList = nullptr;
};

// Ids of -1 are kept as 0xFFFF where the system reports itself as 9x.
bool IsUnnamedDlgItemId(int id);

// The item that has the keyboard focus, windowless or not (process-wide).
CQxDlgItem* GetCurrentDlgItem();
void SetCurrentDlgItem(CQxDlgItem* item);

// Moves or stretches a placement's normal rectangle with the dialog's right
// and bottom edges by the option bits 0x2-0x10; false when nothing moves.
bool AnchorPlacement(WINDOWPLACEMENT& placement, WORD options, int dx, int dy);
// The same on an item: its placement is set again, keeping it shown or
// hidden, and it is invalidated. 1 when it moved.
BOOL MoveDlgItemByDelta(CQxDlgItem& item, int dx, int dy);
BOOL MoveWindowByDelta(HWND window, WORD options, int dx, int dy);

class CQxDlgItemWindow : public CQxDlgItem {
public:
    CQxDlgItemWindow() = default;
    CQxDlgItemWindow(int id, HWND dialog, DWORD templateStyle, DWORD templateExStyle);
    ~CQxDlgItemWindow() override;

    BOOL Bind() override;
    void OnDialogInit() override;
    HWND GetSafeHwnd() const override { return m_hWnd; }
    // Invisible windows take no hits.
    BOOL HitTest(POINT point) const override;
    // Subclasses the window so that the item follows its focus, z-order and
    // destruction.
    void AttachWindow(HWND window);
    void Detach();
    // A control object made before its window (control factories); it takes
    // the window over when the item attaches it. Once attached, the window's
    // end is the object's own affair (PostNcDestroy); an item that goes first
    // gives the window back and deletes the object, as it does an object that
    // never got a window.
    void SetControlObject(CFwWnd* control) { m_pControl = control; }
    CFwWnd* GetControlObject() const { return m_pControl; }

    // The item bound to a window, or null.
    static CQxDlgItemWindow* FromHandle(HWND window);

    DWORD m_dwTemplateStyle = 0, m_dwTemplateExStyle = 0;

private:
    static LRESULT CALLBACK ItemProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR subclassId,
                                     DWORD_PTR refData);
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void FollowZOrder(HWND insertAfter);

    HWND m_hWnd = nullptr;
    bool m_bSubclassed = false;
    CFwWnd* m_pControl = nullptr;
};

// Stand-ins for the insert-after values HWND_TOP, HWND_BOTTOM, HWND_TOPMOST
// and HWND_NOTOPMOST wherever an item is expected.
extern CQxDlgItemWindow g_itemTop, g_itemBottom, g_itemTopMost, g_itemNoTopMost;
