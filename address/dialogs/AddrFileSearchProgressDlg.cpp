#include "address/dialogs/AddrFileSearchProgressDlg.h"

#include "uilib/dialog/MessagePump.h"

bool CAddrFileSearchProgressDlg::PumpMessages() {
    // The program ending stops the search as 中止 does.
    if (!PumpWaitingMessages(m_hWnd, &m_aborted))
        m_aborted = true;
    return m_aborted;
}

void CAddrFileSearchProgressDlg::ShowFolder(const std::wstring& path) {
    // The text field shortens the path to its width.
    if (m_hWnd)
        ::SetDlgItemTextW(m_hWnd, kFolderText, path.c_str());
}

void CAddrFileSearchProgressDlg::OnCancel() { m_aborted = true; }
