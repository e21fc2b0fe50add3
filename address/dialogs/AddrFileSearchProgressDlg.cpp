#include "address/dialogs/AddrFileSearchProgressDlg.h"

bool CAddrFileSearchProgressDlg::PumpMessages() {
    MSG msg{};
    while (!m_aborted && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Not ours to take: the loop that runs the program ends on it.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            m_aborted = true;
            break;
        }
        if (m_hWnd && ::IsDialogMessageW(m_hWnd, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return m_aborted;
}

void CAddrFileSearchProgressDlg::ShowFolder(const std::wstring& path) {
    // The text field shortens the path to its width.
    if (m_hWnd)
        ::SetDlgItemTextW(m_hWnd, kFolderText, path.c_str());
}

void CAddrFileSearchProgressDlg::OnCancel() { m_aborted = true; }
