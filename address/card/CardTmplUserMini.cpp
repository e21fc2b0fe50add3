/*
 * Narrows the user page to one visible memo at a time by hiding the other caption and edit pairs.
 * The arrow buttons step m_memo by one through ShowMemo, which also keeps it within 1 to 5.
 */
#include "address/card/CardTmplUserMini.h"

namespace {
constexpr int kFirstMemoControl = 112;
constexpr int kMemos = 5;
}

BOOL CCardTmplUserMini::OnInitDialog()
{
    CCardTmplUser::OnInitDialog();
    // Zero matches no memo, so ShowMemo(1) gets past its "already shown" test and really hides
    // memos 2 to 5.
    m_memo = 0;
    ShowMemo(1);
    return FALSE;
}

void CCardTmplUserMini::ShowMemo(int memo)
{
    if (memo < 1 || memo > kMemos || memo == m_memo)
        return;
    // Caption and edit ids run in parallel: memo 3 is caption 16787 and edit 114.
    for (int n = 1; n <= kMemos; ++n) {
        const int show = n == memo ? SW_SHOWNA : SW_HIDE;
        ::ShowWindow(::GetDlgItem(m_hWnd, kFirstCaption + n - 1), show);
        ::ShowWindow(::GetDlgItem(m_hWnd, kFirstMemoControl + n - 1), show);
    }
    m_memo = memo;
    // An arrow that would lead nowhere is off; the focus leaves it first.
    for (const auto& [button, enabled] : {std::pair{kPrevious, memo > 1}, std::pair{kNext, memo < kMemos}}) {
        // Disabling a focused window would leave the keyboard with a control that takes no input,
        // so the focus goes to the memo just shown.
        HWND control = ::GetDlgItem(m_hWnd, button);
        if (!enabled && ::GetFocus() == control)
            ::SetFocus(::GetDlgItem(m_hWnd, kFirstMemoControl + memo - 1));
        ::EnableWindow(control, enabled);
    }
}

BOOL CCardTmplUserMini::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if ((id == kPrevious || id == kNext) && HIWORD(wParam) == BN_CLICKED) {
        ShowMemo(m_memo + (id == kNext ? 1 : -1));
        return TRUE;
    }
    return CCardTmplUser::OnCommand(wParam, lParam);
}
