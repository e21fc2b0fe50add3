/*
 * Shows the progress of a pass that runs on the window's own thread. The pass calls Open, then
 * alternates SetPos with PumpMessages, which lets a click on the cancel button arrive. OnCancel
 * only sets m_cancelled; the pass has to read it and stop. Title and range are also kept in
 * members, so they can be set before the window exists.
 */
#include "uilib/dialog/ProgressDialog.h"

#include <commctrl.h>

#include "uilib/dialog/MessagePump.h"

const CProgressDialog::Look CProgressDialog::kRecords{kTemplateId, kBar, kCountText, &CProgressDialog::RecordCount};

std::wstring CProgressDialog::RecordCount(int n, int total)
{
    return L" " + std::to_wstring(n) + L" / " + std::to_wstring(total) + L" 件";
}

CProgressDialog::CProgressDialog(CFwWnd* parent, const Look& look)
    : CQxDialog(look.templateId, parent), m_parent(parent), m_look(look)
{
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, set by id
}

CProgressDialog::~CProgressDialog() { Close(); }

bool CProgressDialog::Open()
{
    // A window that is already there is reused and only gets its range, step and title again.
    if (!m_hWnd && !Create(m_look.templateId, m_parent))
        return false;
    ::SendDlgItemMessageW(m_hWnd, m_look.bar, PBM_SETRANGE32, static_cast<WPARAM>(m_first), m_last);
    ::SendDlgItemMessageW(m_hWnd, m_look.bar, PBM_SETSTEP, 1, 0);
    if (!m_title.empty())
        ::SetWindowTextW(m_hWnd, m_title.c_str());
    ::ShowWindow(m_hWnd, SW_SHOW);
    ::UpdateWindow(m_hWnd);
    return true;
}

void CProgressDialog::SetTitle(const std::wstring& text)
{
    m_title = text;
    if (m_hWnd)
        ::SetWindowTextW(m_hWnd, text.c_str());
}

void CProgressDialog::SetRange(int first, int last)
{
    m_first = first;
    m_last = last;
    if (m_hWnd)
        ::SendDlgItemMessageW(m_hWnd, m_look.bar, PBM_SETRANGE32, static_cast<WPARAM>(first), last);
}

// Repaints before returning, since the busy thread may not handle paint messages soon. The total
// itself is still shown: with m_last 10, step 10 appears and 11 is ignored.
void CProgressDialog::SetPos(int n)
{
    if (!m_hWnd || m_cancelled || n > m_last)
        return;
    // A look without a format function moves the bar alone.
    if (m_look.format)
        ::SetDlgItemTextW(m_hWnd, m_look.countText, m_look.format(n, m_last).c_str());
    ::SendDlgItemMessageW(m_hWnd, m_look.bar, PBM_SETPOS, static_cast<WPARAM>(n), 0);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The flag doubles as the pump's stop signal, so a cancel handled during dispatch leaves the
// remaining messages waiting.
bool CProgressDialog::PumpMessages()
{
    // The program ending stops the pass as 中止 does.
    if (!PumpWaitingMessages(m_hWnd, &m_cancelled))
        m_cancelled = true;
    return m_cancelled;
}

void CProgressDialog::Close()
{
    if (m_hWnd)
        DestroyWindow();
}

void CProgressDialog::OnCancel()
{
    // The pass sees the flag at its next step and closes the window itself.
    m_cancelled = true;
    if (m_hWnd)
        ::EnableWindow(::GetDlgItem(m_hWnd, IDCANCEL), FALSE);
}
