/*
 * Lists the address-book files a search found and hands back the one selected when OK is pressed.
 * Opening measures the window first; those measurements set the smallest size for OnGetMinMaxInfo
 * and the base from which OnSize works out each change. The size at closing goes into m_profile,
 * which the next opening restores from.
 */
#include "address/dialogs/AddrFileSearchResultDlg.h"

#include "address/dialogs/PathListBox.h"

FW_BEGIN_MESSAGE_MAP(CAddrFileSearchResultDlg, CQxDialog)
    FW_ON_WM_GETMINMAXINFO()
    FW_ON_WM_SIZE()
    FW_ON_WM_DESTROY()
FW_END_MESSAGE_MAP()

BOOL CAddrFileSearchResultDlg::OnInitDialog() {
    CQxDialog::OnInitDialog();
    RECT window{}, client{};
    ::GetWindowRect(m_hWnd, &window);
    ::GetClientRect(m_hWnd, &client);
    // Both sizes are taken before the restore below, so a resize it causes already has a base in
    // OnSize.
    m_minimum = {window.right - window.left, window.bottom - window.top};
    m_client = {client.right, client.bottom};
    RestoreWindowSize(m_hWnd, m_profile, m_minimum);
    FillPathList(::GetDlgItem(m_hWnd, kResultList), m_found);
    return TRUE;
}

void CAddrFileSearchResultDlg::OnDestroy() {
    m_profile.Store(m_hWnd);
    Default();
}

void CAddrFileSearchResultDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    // This message can arrive before OnInitDialog has measured anything; the minimum is still zero
    // then.
    if (m_minimum.cx > 0) {
        info->ptMinTrackSize.x = m_minimum.cx;
        info->ptMinTrackSize.y = m_minimum.cy;
    }
    Default();
}

// The list takes the new room; the buttons keep their distance from the
// bottom right corner.
void CAddrFileSearchResultDlg::OnSize(UINT type, int cx, int cy) {
    Default();
    // Minimizing reports a client area of 0 by 0; skipping it keeps the last real size as the
    // base.
    if (type == SIZE_MINIMIZED || m_client.cx == 0)
        return;
    // From 400 to 450 wide, dx is 50: the list grows by 50 and the buttons move right by 50.
    const int dx = cx - m_client.cx, dy = cy - m_client.cy;
    m_client = {cx, cy};
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        const int id = ::GetDlgCtrlID(child);
        if (id == kResultList)
            ::SetWindowPos(child, nullptr, 0, 0, rect.right - rect.left + dx, rect.bottom - rect.top + dy,
                           SWP_NOMOVE | SWP_NOZORDER);
        else if (id == IDOK || id == IDCANCEL || id == IDHELP)
            ::SetWindowPos(child, nullptr, rect.left + dx, rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CAddrFileSearchResultDlg::OnOK() {
    path = SelectedPath(::GetDlgItem(m_hWnd, kResultList));
    // With no path selected the dialog stays open.
    if (!path.empty())
        EndDialog(IDOK);
}
