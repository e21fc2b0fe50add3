/*
 * Splits the kinds into two views of the grid, one starting at kind 1 and one at kind 6.
 * SetFirstKind does the switching: it sets the number of used rows, labels them, hides the others
 * and has the base class load the marks. Both RefreshKinds and the paging button go through it.
 */
#include "address/card/CardTmplSoujuMimai.h"

#include <algorithm>
#include <string>

void CCardTmplSoujuMimai::RefreshKinds()
{
    CCardTmplSouju::RefreshKinds();
    const int kinds = static_cast<int>(Kinds().size());
    ::ShowWindow(::GetDlgItem(m_hWnd, kNextKinds), kinds > kRows ? SW_SHOWNA : SW_HIDE);
    // The second view survives a refresh only while it still has kinds to show.
    SetFirstKind(Position() > kRows && kinds > kRows ? kRows + 1 : 1);
}

void CCardTmplSoujuMimai::SetFirstKind(int position)
{
    const int kinds = static_cast<int>(Kinds().size());
    // With 7 kinds, position 6 gives 2 rows; position 1 gives 7, cut to 5.
    SetRowsShown(std::clamp(kinds - position + 1, 0, kRows));
    ::SetDlgItemTextW(m_hWnd, kNextKinds, position > kRows ? L"前の種類" : L"次の種類");
    for (int row = 1; row <= RowsShown(); ++row) {
        const std::u16string& name = Kinds()[static_cast<size_t>(position + row - 2)].name;
        ::SetDlgItemTextW(m_hWnd, RowLabel(row), std::wstring(name.begin(), name.end()).c_str());
    }
    ShowRows();
    // Comes last because it loads the marks, and KindOfRow needs the new row count for that.
    CCardTmplSouju::SetFirstKind(position);
}

void CCardTmplSoujuMimai::ShowRows()
{
    // Rows past the kinds shown go with their labels and buttons.
    for (int row = 1; row <= kRows; ++row) {
        const bool shown = row <= RowsShown();
        HWND label = ::GetDlgItem(m_hWnd, RowLabel(row));
        ::ShowWindow(label, shown ? SW_SHOWNA : SW_HIDE);
        for (int i = 0; i < kYears * 2; ++i) {
            HWND button = ::GetDlgItem(m_hWnd, RowBase(row) + i);
            ::ShowWindow(button, shown ? SW_SHOWNA : SW_HIDE);
            ::EnableWindow(button, shown);
        }
    }
}

BOOL CCardTmplSoujuMimai::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kNextKinds) {
        if (HIWORD(wParam) == BN_CLICKED)
            SetFirstKind(Position() <= kRows && Kinds().size() > static_cast<size_t>(kRows) ? kRows + 1 : 1);
        return TRUE;
    }
    return CCardTmplSouju::OnCommand(wParam, lParam);
}
