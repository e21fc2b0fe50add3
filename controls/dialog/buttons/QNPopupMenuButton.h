#pragma once
// CQNPopupMenuButton ("QNPopupMenuButton10"): a button that drops a popup
// menu below itself and tells its parent by WM_NOTIFY what happens in the
// menu: opened, command chosen, selection moved, menu character, owner-drawn
// items.
#include <windows.h>

#include "controls/dialog/buttons/ControlAccessible.h"
#include "controls/dialog/buttons/ControlBitmap.h"
#include "uilib/controls/QxCustomControl.h"

// The notification record; every field a pointer-sized or 32-bit value.
struct NMPOPUPMENUBUTTON {
    NMHDR hdr;          // code: one of the kPopup... codes
    HMENU hMenu;        // the popup (codes 0, 1, 3, 4, 5), the selection's menu (code 2)
    UINT nID;           // command id (1) or item id (2)
    UINT nChar;         // menu character (3)
    UINT nFlags;        // selection flags (2)
    DRAWITEMSTRUCT* pDrawItem;        // (4)
    MEASUREITEMSTRUCT* pMeasureItem;  // (5)
};

enum : UINT {
    kPopupMenuOpened = 0,
    kPopupCommand = 1,
    kPopupMenuSelect = 2,
    kPopupMenuChar = 3,
    kPopupDrawItem = 4,
    kPopupMeasureItem = 5,
};

class CQNPopupMenuButton : public CQxCustomControl, public IQNAccessibleControl {
    FW_DECLARE_DYNAMIC(CQNPopupMenuButton)
public:
    // Style bits (below 128).
    enum : DWORD {
        kBitmapFace = 0x01,
        kMaskStrip = 0x02,
        kStretch = 0x04,
        kNeverDefault = 0x08,
        kOwnerNotify = 0x10,
        kSysColor = 0x20,
        kCornerArrow = 0x40,
    };

    ~CQNPopupMenuButton() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    DWORD GetStyle() const { return m_nStyle; }
    void SetStyle(DWORD style, BOOL redraw, BOOL updateWindowStyle);
    HMENU SetMenu(HMENU menu, BOOL owned);
    BOOL LoadMenu(WORD id);
    HMENU GetMenu() const { return m_hPopup; }
    void DestroyMenus();
    BOOL SetBitmap(WORD id, BOOL redraw);
    void ReleaseBitmap() { m_bitmap.Release(); }
    HBITMAP GetBitmap() const { return m_bitmap.bitmap; }
    // TrackPopupMenu alignment; -1 means TPM_LEFTBUTTON. Returns the flags.
    UINT SetPopupFlags(UINT flags) { return m_nPopupFlags = flags; }
    bool IsOpen() const { return m_bOpen != FALSE; }
    void ShowMenu();

    // IQNAccessibleControl
    HWND AccWindow() const override { return m_hWnd; }
    long AccRole() const override { return ROLE_SYSTEM_PUSHBUTTON; }
    long AccState() const override;
    UINT AccDefaultActionId() const override;
    HRESULT AccDoDefaultAction() override;
    CQNControlAccessible& Accessible() { return m_accessible; }

protected:
    // The dialog's default push button: drawn with the dark ring, opened by Enter.
    virtual bool IsDefaultButton() const { return m_bDefault == 1; }
    virtual void NotifyMenuOpened() { Notify(kPopupMenuOpened); }
    virtual void NotifyCommand(UINT id) { Notify(kPopupCommand, m_hPopup, id); }
    virtual void NotifyMenuSelect(UINT item, UINT flags, HMENU menu) { Notify(kPopupMenuSelect, menu, item, 0, flags); }
    virtual LRESULT NotifyMenuChar(UINT ch) { return Notify(kPopupMenuChar, m_hPopup, 0, ch); }
    virtual void NotifyDrawItem(DRAWITEMSTRUCT* item) { Notify(kPopupDrawItem, m_hPopup, 0, 0, 0, item); }
    virtual void NotifyMeasureItem(MEASUREITEMSTRUCT* item) { Notify(kPopupMeasureItem, m_hPopup, 0, 0, 0, nullptr, item); }

    void Closed();
    bool UsesBitmapFace() const { return (m_nStyle & kBitmapFace) != 0; }
    void Paint(HDC dc);
    LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam) { return CQxCustomControl::WindowProc(msg, wParam, lParam); }

private:
    LRESULT Notify(UINT code, HMENU menu = nullptr, UINT id = 0, UINT ch = 0, UINT flags = 0,
                   DRAWITEMSTRUCT* draw = nullptr, MEASUREITEMSTRUCT* measure = nullptr);
    bool UsesSysColorBitmap() const { return (m_nStyle & (kBitmapFace | kSysColor)) == (kBitmapFace | kSysColor); }

    DWORD m_nStyle = 0;
    HMENU m_hPopup = nullptr;
    HMENU m_hTopMenu = nullptr;
    BOOL m_bOpen = FALSE;
    BOOL m_bOwnsMenus = FALSE;
    QxControlBitmap m_bitmap;
    DWORD m_bDefault = 0;
    UINT m_nPopupFlags = static_cast<UINT>(-1);
    CQNControlAccessible m_accessible{*this};
};
