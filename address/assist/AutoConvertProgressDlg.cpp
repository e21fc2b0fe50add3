#include "address/assist/AutoConvertProgressDlg.h"

#include <shlwapi.h>

#include "uilib/text/WideString.h"

namespace {

constexpr UINT kSearchingText = 2533, kConvertingText = 2534;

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
    ::SetDlgItemTextW(m_hWnd, kPhase, CWideString(MAKEINTRESOURCEW(kSearchingText)));
    for (int id : {kArrow, kOutput})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    SetPathText(::GetDlgItem(m_hWnd, kPath), folder);
}

void CAutoConvertListDlg::ShowConverting(const std::wstring& source, const std::wstring& output)
{
    ::SetDlgItemTextW(m_hWnd, kPhase, CWideString(MAKEINTRESOURCEW(kConvertingText)));
    for (int id : {kArrow, kOutput})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_SHOW);
    SetPathText(::GetDlgItem(m_hWnd, kPath), source);
    ::SetDlgItemTextW(m_hWnd, kOutput, output.c_str());
}
