/*
 * Ties dialog items to child windows and keeps a map that leads from a window back to its item. A
 * dialog must be set before CQxDlgItemWindow::Bind, which finds the window by id, records it
 * through AttachWindow and lets the base class set the bound flag. Detach, also run by the
 * destructor, takes the entry out again, so the map holds no pointer to a destroyed item.
 */
#include "uilib/QxDlgItem.h"

#include <unordered_map>

namespace {

// Window -> item, for the items of every dialog of the UI thread.
std::unordered_map<HWND, CQxDlgItemWindow*>& ItemMap() {
    static std::unordered_map<HWND, CQxDlgItemWindow*> map;
    return map;
}

constexpr DWORD kOkHelpId = 0xB95ED581, kCancelHelpId = 0xB95ED582, kHelpHelpId = 0xB95ED583;

}  // namespace

int NormaliseDlgItemId(int id) {
    // The high bit of GetVersion is set on the 9x systems.
    if (id == -1 && (::GetVersion() & 0x80000000u))
        return 0xFFFF;
    return id;
}

bool IsUnnamedDlgItemId(int id) { return id == -1 || id == 0xFFFF; }

CQxDlgItem::CQxDlgItem(int id, HWND dialog) : m_nId(NormaliseDlgItemId(id)), m_hDialog(dialog) {}

BOOL CQxDlgItem::Bind() {
    HWND window = GetSafeHwnd();
    DWORD helpId = m_nId == IDOK ? kOkHelpId : m_nId == IDCANCEL ? kCancelHelpId : m_nId == IDHELP ? kHelpHelpId : 0;
    if (helpId && window)
        ::SetWindowContextHelpId(window, helpId);
    m_wFlags |= 0x1;
    return TRUE;
}

CQxDlgItemWindow::CQxDlgItemWindow(int id, HWND dialog, DWORD templateStyle, DWORD templateExStyle)
    : CQxDlgItem(id, dialog), m_dwTemplateStyle(templateStyle), m_dwTemplateExStyle(templateExStyle) {}

CQxDlgItemWindow::~CQxDlgItemWindow() { Detach(); }

CQxDlgItemWindow* CQxDlgItemWindow::FromHandle(HWND window) {
    auto found = ItemMap().find(window);
    return found == ItemMap().end() ? nullptr : found->second;
}

BOOL CQxDlgItemWindow::Bind() {
    if (!m_hDialog)
        return FALSE;
    HWND window = ::GetDlgItem(m_hDialog, m_nId);
    if (IsUnnamedDlgItemId(m_nId)) {
        // Statics share the id: take the first such window no item holds yet.
        if (!window)
            window = ::GetWindow(m_hDialog, GW_CHILD);
        // Windows already in the map are passed over, so binding order matters: with two statics,
        // the first item bound takes the first and the second item the next.
        while (window && !(IsUnnamedDlgItemId(::GetDlgCtrlID(window)) && !FromHandle(window)))
            window = ::GetWindow(window, GW_HWNDNEXT);
    }
    if (!window) {
        // A failed search drops the dialog, so SetDialog is needed before another Bind.
        m_hDialog = nullptr;
        return FALSE;
    }
    AttachWindow(window);
    return CQxDlgItem::Bind();
}

void CQxDlgItemWindow::AttachWindow(HWND window) {
    m_hWnd = window;
    // The handle is stored even when it is not a live window, but such a handle never enters the
    // map.
    if (!window || !::IsWindow(window))
        return;
    if (!m_hDialog)
        m_hDialog = ::GetParent(window);
    ItemMap()[window] = this;
}

void CQxDlgItemWindow::Detach() {
    if (m_hWnd) {
        auto found = ItemMap().find(m_hWnd);
        // The entry may meanwhile belong to another item attached to the same window, and that one
        // must stay.
        if (found != ItemMap().end() && found->second == this)
            ItemMap().erase(found);
    }
    m_hWnd = nullptr;
}

BOOL CQxDlgItemWindow::HitTest(POINT point) const {
    // The item's own visibility: a dialog still hidden can be hit-tested.
    if (!m_hWnd || !(::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_VISIBLE))
        return FALSE;
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (!::GetWindowPlacement(m_hWnd, &placement))
        return FALSE;
    // For a child window this rectangle is in the parent's client coordinates, so point must be
    // too.
    return ::PtInRect(&placement.rcNormalPosition, point);
}
