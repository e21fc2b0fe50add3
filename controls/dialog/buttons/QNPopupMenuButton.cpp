/*
 * Runs a push button that opens a popup menu and reports the menu's progress to the parent window.
 * Mouse, keyboard, BM_CLICK and accessibility requests all end in ShowMenu, which blocks in the
 * system's menu loop. Meanwhile the menu's messages come back to WindowProc, which turns them into
 * WM_NOTIFY records through Notify. m_bOpen spans that time: ShowMenu sets it, Closed clears it,
 * and painting and accessibility read it. A parent may destroy the button while handling a
 * notification, so code that continues after one checks IsStillAlive first.
 */
#include "controls/dialog/buttons/QNPopupMenuButton.h"

#include "controls/dialog/buttons/ButtonDrawing.h"
#include "controls/dialog/buttons/ControlSupport.h"
#include "uilib/base/ResourceChain.h"
#include "uilib/controls/QxStockDispatch.h"

FW_IMPLEMENT_DYNAMIC(CQNPopupMenuButton, CQxCustomControl)

CQNPopupMenuButton::~CQNPopupMenuButton() {
    DestroyMenus();
    m_bitmap.Release();
}

void CQNPopupMenuButton::SetStyle(DWORD style, BOOL redraw, BOOL updateWindowStyle) {
    DWORD old = ApplyStyleWord(m_hWnd, m_nStyle, style, 128, redraw, updateWindowStyle);
    // The XOR leaves the bit set only when kNeverDefault really changed. A change drops the
    // default flag, so a button that may not be the default keeps no stale ring, and also switches
    // the no-focus event bit.
    if ((old ^ m_nStyle) & kNeverDefault) {
        m_bDefault = 0;
        m_xDispatch.m_dwEventMask = (m_nStyle & kNeverDefault) ? static_cast<DWORD>(kQxEventNoFocus) : 0u;
    }
}

// Destroys the menus only when they are owned, but forgets the handles in either case. A menu lent
// through SetMenu(menu, FALSE) therefore survives and stays the caller's to destroy.
void CQNPopupMenuButton::DestroyMenus() {
    if (m_bOwnsMenus) {
        if (m_hTopMenu)
            ::DestroyMenu(m_hTopMenu);  // takes its submenu, the popup, with it
        else if (m_hPopup)
            ::DestroyMenu(m_hPopup);
    }
    m_hPopup = nullptr;
    m_hTopMenu = nullptr;
    m_bOwnsMenus = FALSE;
}

// Returns the replaced menu only if it was not owned, since an owned one has just been destroyed.
// Null also results from an invalid handle or from the menu already in use, whose ownership then
// stays unchanged.
HMENU CQNPopupMenuButton::SetMenu(HMENU menu, BOOL owned) {
    if (!::IsMenu(menu) || menu == m_hPopup)
        return nullptr;
    // Must be read before DestroyMenus, which clears both the handle and the ownership flag.
    HMENU previous = m_bOwnsMenus ? nullptr : m_hPopup;
    DestroyMenus();
    m_hPopup = menu;
    m_bOwnsMenus = owned;
    return previous;
}

BOOL CQNPopupMenuButton::LoadMenu(WORD id) {
    if (!id) {
        DestroyMenus();
        return TRUE;
    }
    LPCSTR name = MAKEINTRESOURCEA(id);
    HMODULE module = FindResourceModule(name, RT_MENU);
    HMENU top = module ? LoadResourceMenu(module, name) : nullptr;
    if (!top)
        return FALSE;
    // The popup belongs to the loaded top menu, so both handles are kept and the top one is what
    // gets destroyed later.
    HMENU popup = ::GetSubMenu(top, 0);
    if (!popup) {
        ::DestroyMenu(top);
        return FALSE;
    }
    // The old menus go only once the new ones are complete, so a failed load leaves the button
    // with its previous menu.
    DestroyMenus();
    m_hTopMenu = top;
    m_hPopup = popup;
    m_bOwnsMenus = TRUE;
    return TRUE;
}

BOOL CQNPopupMenuButton::SetBitmap(WORD id, BOOL redraw) {
    if (!m_bitmap.Load(id, UsesSysColorBitmap()))
        return FALSE;
    if (redraw && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return TRUE;
}

LRESULT CQNPopupMenuButton::Notify(UINT code, HMENU menu, UINT id, UINT ch, UINT flags, DRAWITEMSTRUCT* draw,
                                   MEASUREITEMSTRUCT* measure) {
    // The record lives on the stack, which suffices because SendMessage returns only after the
    // parent has handled it. The parent must not keep the pointer.
    NMPOPUPMENUBUTTON record = {};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    record.hdr.code = code;
    // NotifyMenuOpened passes no menu, so the popup is filled in here.
    record.hMenu = code == kPopupMenuOpened ? m_hPopup : menu;
    record.nID = id;
    record.nChar = ch;
    record.nFlags = flags;
    record.pDrawItem = draw;
    record.pMeasureItem = measure;
    HWND parent = ::GetParent(m_hWnd);
    return parent ? ::SendMessageA(parent, WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record)) : 0;
}

void CQNPopupMenuButton::ShowMenu() {
    if (!m_hPopup || m_bOpen || ::GetMenuItemCount(m_hPopup) <= 0)
        return;
    HWND hwnd = m_hWnd;
    m_bOpen = TRUE;
    ::InvalidateRect(hwnd, nullptr, TRUE);
    ::SetForegroundWindow(hwnd);
    // -1 has every bit set and would match the right and bottom alignment tests below, so it is
    // replaced before use.
    if (m_nPopupFlags == static_cast<UINT>(-1))
        m_nPopupFlags = TPM_LEFTBUTTON;
    RECT window = {};
    ::GetWindowRect(hwnd, &window);
    // The anchor follows the alignment flags: for a button from 100 to 180, x is 180
    // right-aligned, 140 centred and 100 otherwise. TPM_BOTTOMALIGN anchors at the top edge, so
    // the menu opens upwards.
    int x = (m_nPopupFlags & TPM_RIGHTALIGN)    ? window.right
            : (m_nPopupFlags & TPM_CENTERALIGN) ? (window.left + window.right) / 2
                                                : window.left;
    int y = (m_nPopupFlags & TPM_BOTTOMALIGN)    ? window.top
            : (m_nPopupFlags & TPM_VCENTERALIGN) ? (window.top + window.bottom) / 2
                                                 : window.bottom;
    // The button's own rectangle is passed as the area the menu should not cover.
    TPMPARAMS params = {sizeof(params), window};
    ::TrackPopupMenuEx(m_hPopup, m_nPopupFlags, x, y, hwnd, &params);
    if (IsStillAlive(hwnd, this))
        m_accessible.NotifyStateChange();
}

void CQNPopupMenuButton::Closed() {
    m_bOpen = FALSE;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    m_accessible.NotifyStateChange();
}

long CQNPopupMenuButton::AccState() const {
    long state = 0;
    if (IsDefaultButton())
        state |= STATE_SYSTEM_DEFAULT;
    if (m_bOpen)
        state |= STATE_SYSTEM_PRESSED;
    return state;
}

UINT CQNPopupMenuButton::AccDefaultActionId() const {
    if (!m_hPopup)
        return 0;
    return m_bOpen ? kAccActionClose : kAccActionOpen;
}

HRESULT CQNPopupMenuButton::AccDoDefaultAction() {
    if (!m_hPopup)
        return S_FALSE;
    // Both actions are posted, so the accessibility call returns without waiting for the menu
    // loop. Escape is picked up by that loop; the click at (0, 0) arrives in WindowProc.
    if (m_bOpen)
        PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    else
        PostMessage(WM_LBUTTONDOWN, 0, 0);
    return S_OK;
}

BOOL CQNPopupMenuButton::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && IsDefaultButton()) {
        ShowMenu();
        return TRUE;
    }
    return CQxCustomControl::PreTranslateMessage(msg);
}

void CQNPopupMenuButton::Paint(HDC dc) {
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    DcStateScope scope(dc);
    bool enabled = ::IsWindowEnabled(m_hWnd) != FALSE;
    if (UsesBitmapFace()) {
        FillWithParentBrush(m_hWnd, dc, client, WM_CTLCOLORBTN);
        RECT content = client;
        DrawButtonEdge(dc, &content, m_bOpen ? 0x15 : 0x11);
        // Clipping is set before the one-pixel shift of the open state, so the moved picture
        // cannot paint over the edge.
        ClipTo(dc, content);
        if (m_bOpen)
            ::OffsetRect(&content, 1, 1);
        UINT flags = (m_nStyle & kStretch) ? kBitmapStretch : kBitmapCentre;
        // kSysColor takes precedence over kMaskStrip when both are set.
        if (m_nStyle & kSysColor)
            flags |= kBitmapSysColor | (enabled ? 0 : kBitmapEmbossed);
        else if (m_nStyle & kMaskStrip)
            flags |= kBitmapMaskStrip;
        if (enabled || (m_nStyle & kSysColor))
            DrawStateBitmap(dc, content, m_bitmap.bitmap, flags);
        else
            DrawBitmapFaded(dc, content, m_bitmap.bitmap, flags);
        return;
    }
    RECT content = DrawCaptionFace(dc, client, (m_bOpen ? kEdgePressed : 0) | (IsDefaultButton() ? kEdgeDefault : 0));
    int width = client.right - client.left, height = client.bottom - client.top;
    // An arrow is drawn only when the button is wider than high. At 80 by 24 the drop arrow takes
    // the square from 56 to 80 and the caption is centred in what remains.
    if (width > height) {
        if (m_nStyle & kCornerArrow) {
            DrawCornerArrow(dc, content, enabled);
            content.right -= 5;
        } else {
            RECT square = {client.right - height, client.top, client.right, client.bottom};
            DrawDropArrow(dc, square, m_bOpen != FALSE, enabled);
            content.right = square.left;
        }
    }
    DrawCaption(m_hWnd, dc, content, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (enabled && ::GetFocus() == m_hWnd) {
        RECT focus = client;
        int inset = IsDefaultButton() ? -4 : -3;
        ::InflateRect(&focus, inset, inset);
        DrawFocusCue(m_hWnd, dc, focus, RGB(0, 0, 0));
    }
}

LRESULT CQNPopupMenuButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (PaintOrPrint(m_hWnd, msg, wParam, [this](HDC dc) { Paint(dc); }))
        return 0;
    switch (msg) {
    case WM_CREATE: {
        LRESULT result = Default(msg, wParam, lParam);
        if (result != -1)
            SetStyle(CreatedStyleWord(m_hWnd, lParam), FALSE, FALSE);
        return result;
    }
    // DLGC_WANTARROWS keeps the dialog from using the arrow keys for navigation, so Down can open
    // the menu.
    case WM_GETDLGCODE:
        if (m_nStyle & kNeverDefault)
            return DLGC_BUTTON | DLGC_WANTARROWS;
        return DLGC_BUTTON | DLGC_WANTARROWS | (IsDefaultButton() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case WM_LBUTTONDOWN: {
        // The handle is copied because this object may be gone when ShowMenu returns.
        HWND hwnd = m_hWnd;
        if (IsPointInClient(hwnd, lParam)) {
            if (!(m_nStyle & kNeverDefault))
                ::SetFocus(hwnd);
            ShowMenu();
            if (!IsStillAlive(hwnd, this))
                return 0;
        }
        return Default(msg, wParam, lParam);
    }
    case WM_KEYUP:
        if (wParam == VK_SPACE || wParam == VK_DOWN) {
            HWND hwnd = m_hWnd;
            ShowMenu();
            if (!IsStillAlive(hwnd, this))
                return 0;
        }
        return Default(msg, wParam, lParam);
    case BM_CLICK:
        ::SetFocus(m_hWnd);
        ShowMenu();
        return 0;
    case BM_SETSTYLE:
        if (!(m_nStyle & kNeverDefault) && TakeDefaultFlag(m_hWnd, m_bDefault, wParam, lParam))
            m_accessible.NotifyStateChange();
        return 0;
    // The low word of lParam names the menu and that of wParam the bitmap; a zero parameter leaves
    // its part alone. The bitmap is tried even if the menu failed.
    case BM_SETIMAGE: {
        BOOL ok = TRUE;
        if (lParam && !LoadMenu(LOWORD(lParam)))
            ok = FALSE;
        if (wParam && !SetBitmap(LOWORD(wParam), TRUE))
            ok = FALSE;
        return ok;
    }
    case WM_COMMAND:
        // A zero high word and null lParam mark a menu command rather than a control's
        // notification.
        if (HIWORD(wParam) == 0 && !lParam) {
            HWND hwnd = m_hWnd;
            NotifyCommand(LOWORD(wParam));
            if (!IsStillAlive(hwnd, this))
                return 0;
            if (m_bOpen)
                Closed();
        }
        return Default(msg, wParam, lParam);
    case WM_INITMENUPOPUP: {
        LRESULT result = Default(msg, wParam, lParam);
        // Nested submenus send this message too; only the button's own popup counts as opened.
        if (reinterpret_cast<HMENU>(wParam) == m_hPopup)
            NotifyMenuOpened();
        return result;
    }
    case WM_MENUSELECT: {
        LRESULT result = Default(msg, wParam, lParam);
        // Flags of 0xFFFF with a null menu are the system's signal that the menu has closed,
        // handled whether or not kOwnerNotify is set.
        if (HIWORD(wParam) == 0xFFFF && !lParam)
            Closed();
        else if (m_nStyle & kOwnerNotify)
            NotifyMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        return result;
    }
    case WM_MENUCHAR:
        // The parent's result goes back to the system as the answer to the typed character.
        if (m_nStyle & kOwnerNotify)
            return NotifyMenuChar(LOWORD(wParam));
        return Default(msg, wParam, lParam);
    case WM_DRAWITEM:
        NotifyDrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_MEASUREITEM:
        NotifyMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_SETTEXT:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The bitmap face shows neither caption nor focus, so it needs no repaint here.
        if (!UsesBitmapFace())
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return Default(msg, wParam, lParam);
    case WM_ENABLE: {
        LRESULT result = Default(msg, wParam, lParam);
        if (!UsesBitmapFace() || UsesSysColorBitmap())
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return result;
    }
    case WM_STYLECHANGED:
        SetStyle(ChangedStyleWord(wParam, lParam), FALSE, FALSE);
        if ((!UsesBitmapFace() || UsesSysColorBitmap()) && DisabledChanged(wParam, lParam))
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return Default(msg, wParam, lParam);
    case WM_SYSCOLORCHANGE:
        OnSysColorChange();
        if (UsesSysColorBitmap())
            m_bitmap.ReloadSysColor();
        return 0;
    case WM_GETOBJECT:
        return m_accessible.OnGetObject(wParam, lParam);
    case WM_NCDESTROY:
        m_accessible.Disconnect();
        return Default(msg, wParam, lParam);
    default:
        return Default(msg, wParam, lParam);
    }
}
