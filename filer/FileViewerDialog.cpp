#include "filer/FileViewerDialog.h"

#include <algorithm>

#include "filer/CompactPath.h"
#include "framework/FwDialog.h"

namespace filer {

namespace {

constexpr int kViewerMargin = 8;  // pixels around the viewer

}  // namespace

CFileViewerDialog::~CFileViewerDialog() { Close(); }

bool CFileViewerDialog::FitsScreen(const RECT& r, const RECT& screen)
{
    return r.right > r.left && r.bottom > r.top && r.left < screen.right && r.right > screen.left && r.top >= screen.top &&
           r.top < screen.bottom && r.right - r.left < screen.right - screen.left &&
           r.bottom - r.top < screen.bottom - screen.top;
}

bool CFileViewerDialog::Create(HWND owner, const RECT& start)
{
    if (m_hwnd)
        return true;
    m_start = start;
    m_lastSize = {-1, -1};
    m_path.clear();
    CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kTemplate), owner, &CFileViewerDialog::DialogProc,
                       reinterpret_cast<LPARAM>(this));
    if (!m_hwnd)
        return false;
    ShowWindow(m_hwnd, SW_SHOWNORMAL);
    return true;
}

void CFileViewerDialog::Close()
{
    if (m_hwnd)
        DestroyWindow(m_hwnd);
}

INT_PTR CALLBACK CFileViewerDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        CFwDialogPlacement placement(hwnd);
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        auto* self = reinterpret_cast<CFileViewerDialog*>(lParam);
        self->m_hwnd = hwnd;
        self->OnInit();
        return TRUE;
    }
    auto* self = reinterpret_cast<CFileViewerDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    return self ? self->Handle(message, wParam, lParam) : FALSE;
}

void CFileViewerDialog::OnInit()
{
    // Room below the help button for the size grip.
    RECT client{}, help{};
    GetClientRect(m_hwnd, &client);
    GetWindowRect(GetDlgItem(m_hwnd, kIdHelp), &help);
    MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&help), 2);
    const int need = help.bottom + GetSystemMetrics(SM_CYHSCROLL) - client.bottom;
    if (need > 0) {
        RECT window{};
        GetWindowRect(m_hwnd, &window);
        SetWindowPos(m_hwnd, nullptr, 0, 0, window.right - window.left, window.bottom - window.top + need,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        GetClientRect(m_hwnd, &client);
    }
    CreateWindowExW(0, L"SCROLLBAR", L"", 0x50000014, 0, 0, client.right, client.bottom, m_hwnd,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdSizeGrip)), GetModuleHandleW(nullptr), nullptr);
    // The viewer fills the room between the file name and the buttons.
    RECT label{};
    GetWindowRect(GetDlgItem(m_hwnd, kIdPathLabel), &label);
    MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&label), 2);
    RECT button{};
    GetWindowRect(GetDlgItem(m_hwnd, IDCANCEL), &button);
    MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&button), 2);
    if (m_pane.Create(m_hwnd, kIdViewer)) {
        SetWindowPos(m_pane.GetSafeHwnd(), nullptr, kViewerMargin, label.bottom + kViewerMargin / 2,
                     client.right - 2 * kViewerMargin, button.top - kViewerMargin - label.bottom - kViewerMargin / 2,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    RECT window{};
    GetWindowRect(m_hwnd, &window);
    m_lastSize = {window.right - window.left, window.bottom - window.top};
    RECT screen{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    if (FitsScreen(m_start, screen))
        SetWindowPos(m_hwnd, nullptr, m_start.left, m_start.top, m_start.right - m_start.left,
                     m_start.bottom - m_start.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFileViewerDialog::SetFile(const std::wstring& path)
{
    if (!m_hwnd)
        return;
    if (path.empty()) {
        m_path.clear();
        m_pane.Clear();
        ShowPathLabel();
        return;
    }
    if (path == m_path)
        return;  // the same file is not loaded again
    m_path = path;
    ShowPathLabel();
    m_pane.ShowFile(path);
}

void CFileViewerDialog::ShowPathLabel()
{
    HWND label = GetDlgItem(m_hwnd, kIdPathLabel);
    RECT r{};
    GetClientRect(label, &r);
    SetWindowTextW(label, CompactPath(label, m_path, r.right - r.left).c_str());
}

std::wstring CFileViewerDialog::PathLabelText() const
{
    wchar_t text[MAX_PATH * 2] = {};
    if (m_hwnd)
        GetDlgItemTextW(m_hwnd, kIdPathLabel, text, int(std::size(text)));
    return text;
}

void CFileViewerDialog::OnSize()
{
    if (m_lastSize.cx < 0)
        return;
    RECT window{};
    GetWindowRect(m_hwnd, &window);
    const int dx = (window.right - window.left) - m_lastSize.cx, dy = (window.bottom - window.top) - m_lastSize.cy;
    if (dx == 0 && dy == 0)
        return;
    SendMessageW(m_hwnd, WM_SETREDRAW, FALSE, 0);
    const auto grow = [&](HWND child, int byX, int byY) {
        RECT r{};
        GetWindowRect(child, &r);
        SetWindowPos(child, nullptr, 0, 0, r.right - r.left + byX, r.bottom - r.top + byY,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    const auto move = [&](HWND child) {
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(child, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    grow(GetDlgItem(m_hwnd, kIdPathLabel), dx, 0);
    grow(m_pane.GetSafeHwnd(), dx, dy);
    move(GetDlgItem(m_hwnd, IDCANCEL));
    move(GetDlgItem(m_hwnd, kIdHelp));
    move(GetDlgItem(m_hwnd, kIdSizeGrip));
    m_lastSize = {window.right - window.left, window.bottom - window.top};
    ShowPathLabel();
    SendMessageW(m_hwnd, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(m_hwnd, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

INT_PTR CFileViewerDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        OnSize();
        return TRUE;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = {kMinimumSize.cx, kMinimumSize.cy};
        return TRUE;
    }
    case WM_INITMENUPOPUP:
        if (HIWORD(lParam)) {
            HMENU menu = reinterpret_cast<HMENU>(wParam);
            for (UINT item : {SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
                EnableMenuItem(menu, item, MF_BYCOMMAND | MF_GRAYED);
        }
        return FALSE;
    case WM_COMMAND:
        // 閉じる, Escape and Enter all close it.
        if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
            DestroyWindow(m_hwnd);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        DestroyWindow(m_hwnd);
        return TRUE;
    case WM_DESTROY:
        GetWindowRect(m_hwnd, &m_lastRect);  // the next viewer opens here
        m_pane.Clear();
        return FALSE;
    case WM_NCDESTROY:
        m_hwnd = nullptr;
        m_path.clear();
        if (m_onClosed)
            m_onClosed();
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace filer
