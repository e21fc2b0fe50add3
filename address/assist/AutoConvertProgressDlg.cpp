#include "address/assist/AutoConvertProgressDlg.h"

#include <shlwapi.h>

namespace {

// A path shortened with an ellipsis to fit its control.
void SetPathText(HWND control, const std::wstring& path)
{
    wchar_t fitted[MAX_PATH * 2] = {};
    path.copy(fitted, MAX_PATH * 2 - 1);
    RECT room{};
    ::GetClientRect(control, &room);
    if (HDC dc = ::GetDC(control)) {
        HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(control, WM_GETFONT, 0, 0)));
        ::PathCompactPathW(dc, fitted, static_cast<UINT>(room.right));
        ::SelectObject(dc, old);
        ::ReleaseDC(control, dc);
    }
    ::SetWindowTextW(control, fitted);
}

}  // namespace

void CAutoConvertListDlg::ShowFolder(const std::wstring& folder) { ::SetDlgItemTextW(m_hWnd, kFolder, folder.c_str()); }

void CAutoConvertListDlg::ShowSearching(const std::wstring& folder)
{
    ::SetDlgItemTextW(m_hWnd, kPhase, L"他社製住所録ファイルを検索しています。");
    for (int id : {kArrow, kOutput})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    SetPathText(::GetDlgItem(m_hWnd, kPath), folder);
}

void CAutoConvertListDlg::ShowConverting(const std::wstring& source, const std::wstring& output)
{
    ::SetDlgItemTextW(m_hWnd, kPhase, L"ポルタカード住所録ファイルに変換しています。");
    for (int id : {kArrow, kOutput})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_SHOW);
    SetPathText(::GetDlgItem(m_hWnd, kPath), source);
    ::SetDlgItemTextW(m_hWnd, kOutput, output.c_str());
}
