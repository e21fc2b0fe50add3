/*
 * Offers the kinds in a combo and shows the chosen one in a single row. Combo index n stands for
 * kind position n + 1, so the combo must keep the order of Kinds().
 */
#include "address/card/CardTmplSoujuMini.h"

void CCardTmplSoujuMini::RefreshKinds()
{
    CCardTmplSouju::RefreshKinds();
    HWND list = ::GetDlgItem(m_hWnd, kKindList);
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (const MimaiKindInfo& kind : Kinds())
        ::SendMessageW(list, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(std::wstring(kind.name.begin(), kind.name.end()).c_str()));
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(Position() - 1), 0);
    SetRowsShown(1);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the marks are loaded by this call.
    SetFirstKind(Position());
}

BOOL CCardTmplSoujuMini::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kKindList) {
        if (HIWORD(wParam) == CBN_SELCHANGE)
            SetFirstKind(static_cast<int>(::SendDlgItemMessageW(m_hWnd, kKindList, CB_GETCURSEL, 0, 0)) + 1);
        return TRUE;
    }
    return CCardTmplSouju::OnCommand(wParam, lParam);
}
