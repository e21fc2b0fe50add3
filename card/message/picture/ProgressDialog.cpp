/*
 * Shows a run's progress as a bar and a percentage: Begin creates the window or uses the open one,
 * Step repaints it at once, Pump keeps messages flowing, and End destroys it.
 */
#include "card/message/picture/ProgressDialog.h"

#include <commctrl.h>

#include <string>

void CProgressDialog::Begin(int total) {
    m_total = total;
    if (!m_hWnd && !Create(kTemplateId, m_owner))
        return;
    HWND bar = ::GetDlgItem(m_hWnd, kBar);
    ::SendMessageW(bar, PBM_SETRANGE32, 0, total);
    ::SendMessageW(bar, PBM_SETSTEP, 1, 0);
    ::ShowWindow(m_hWnd, SW_SHOW);
    ::UpdateWindow(m_hWnd);
}

// The percentage is cut to a whole number: 3 of 8 shows 37%.
void CProgressDialog::Step(int n) {
    if (!m_hWnd || m_total <= 0 || n > m_total)
        return;
    ::SendMessageW(::GetDlgItem(m_hWnd, kBar), PBM_SETPOS, n, 0);
    ::SetDlgItemTextW(m_hWnd, kPercent, (std::to_wstring(n * 100 / m_total) + L"%").c_str());
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CProgressDialog::End() {
    if (m_hWnd)
        DestroyWindow();
}

void CProgressDialog::Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT is posted again, so that the outer message loop still receives it and ends.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}
