/*
 * Hosts two step pages as child windows and shows one at a time below a pair of radio buttons.
 * Both are created at the start and keep existing while hidden. Refresh reaches only the visible
 * one, so ShowSubPage refreshes a page as it appears, which brings its buttons up to date with the
 * shared working record.
 */
#include "card/format/LayoutTunePage.h"

void CLayoutTunePage::OnInit() {
    m_startLength->Create(m_window);
    m_widthGap->Create(m_window);
    ::CheckRadioButton(m_window, kStartLength, kWidthGap, kStartLength);
    ShowSubPage(0);
}

void CLayoutTunePage::Refresh() {
    if (m_window)
        SubPage(m_shown).Refresh();
}

void CLayoutTunePage::ShowSubPage(int index) {
    // Below the row of the two choices and the button.
    RECT row{0, 0, 0, 20};
    ::MapDialogRect(m_window, &row);
    // MapDialogRect has turned the 20 dialog units into pixels, the unit of m_below.
    const int top = row.bottom + m_below;
    RECT client{};
    ::GetClientRect(m_window, &client);
    for (int i = 0; i < 2; ++i) {
        HWND page = SubPage(i).Window();
        if (i == index)
            ::SetWindowPos(page, HWND_TOP, 0, top, client.right, client.bottom - top, SWP_SHOWWINDOW);
        else
            ::ShowWindow(page, SW_HIDE);
    }
    m_shown = index;
    SubPage(index).Refresh();
}

void CLayoutTunePage::OnCommand(int id, int code) {
    if (PassOkOrCancel(m_owner, id))
        return;
    switch (id) {
    case kStartLength:
    case kWidthGap:
        if (code == BN_CLICKED && Checked(m_window, id))
            ShowSubPage(id == kStartLength ? 0 : 1);
        return;
    case kInitialise:
        if (code != BN_CLICKED)
            return;
        // Both pages first, then one preview for the two.
        m_startLength->RestoreInitial();
        m_widthGap->RestoreInitial();
        m_owner.LayoutChanged();
        return;
    default: return;
    }
}
