/*
 * Lets the user reorder and tick the contact items in a check list. OnInitDialog parses the two
 * texts into rows, MoveSelected shifts a row by one place, and OnOK writes both texts back through
 * the references taken by the constructor. m_order runs parallel to the list rows, so every
 * insertion or move must change both alike. The caller's strings must outlive the dialog.
 */
#include "address/card/ContactListSettingsDlg.h"

#include <commctrl.h>

#include <optional>
#include <utility>

#include "address/card/CardListView.h"
#include "address/card/core/ContactListOrder.h"
#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"
#include "uilib/controls/QxControlClass.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

void InsertRow(HWND list, int row, const std::u16string& text, bool checked)
{
    // The row has to exist before its check state can be set.
    cardlist::InsertListRow(list, row, text);
    ListView_SetCheckState(list, row, checked ? TRUE : FALSE);
}

}  // namespace

CContactListSettingsDlg::CContactListSettingsDlg(std::string& order, std::string& shown)
    : m_orderText(order), m_shownText(shown)
{
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL CContactListSettingsDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    const std::optional<std::vector<int>> order = ParseItemIdList(m_orderText);
    const std::optional<std::vector<int>> shown = ParseItemIdList(m_shownText);
    // If either text cannot be parsed, the dialog ends with 3 before any row is made, and both
    // texts stay as they were.
    if (!order || !shown) {
        ShowMessageCode(kMsgBadSettings);
        EndDialog(3);
        return TRUE;
    }
    HWND list = ::GetDlgItem(m_hWnd, kList);
    cardlist::SetUpCheckList(list);
    for (const ContactListRow& row : ContactSettingsRows(*order, *shown, AvailableContactItems())) {
        std::u16string label;
        if (!GetItemDefText(row.item, kDefGroupLabel, label)) {
            ShowErrorCode(ADL_GetLastError());
            EndDialog(3);
            return TRUE;
        }
        // The size of m_order before the push_back is the index of the new row, which keeps both
        // in step.
        InsertRow(list, static_cast<int>(m_order.size()), label, row.shown);
        m_order.push_back(row.item);
    }
    if (!m_order.empty())
        cardlist::SelectListRow(list, 0);
    UpdateButtons();
    return TRUE;
}

int CContactListSettingsDlg::Selected() const
{
    // Gives -1 when no row is selected, which turns both arrows off in UpdateButtons.
    return ListView_GetNextItem(::GetDlgItem(m_hWnd, kList), -1, LVNI_SELECTED);
}

void CContactListSettingsDlg::UpdateButtons()
{
    const int row = Selected();
    ::EnableWindow(::GetDlgItem(m_hWnd, kUp), row > 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, kDown), row >= 0 && row + 1 < static_cast<int>(m_order.size()));
}

void CContactListSettingsDlg::MoveSelected(bool up)
{
    HWND list = ::GetDlgItem(m_hWnd, kList);
    const int row = Selected();
    const int other = up ? row - 1 : row + 1;
    // The test of row itself is needed: with nothing selected, moving down makes other 0, which
    // would pass the range check.
    if (row < 0 || other < 0 || other >= static_cast<int>(m_order.size()))
        return;
    // The row keeps its text and check in its new place.
    const std::u16string text = cardlist::ListCellText(list, row, 0);
    const bool checked = ListView_GetCheckState(list, row) != 0;
    ListView_DeleteItem(list, row);
    // Moving B down in A, B, C deletes row 1, leaving A, C, and inserts at 2, giving A, C, B. The
    // index needs no correction, and since the places are neighbours a swap does the same to
    // m_order.
    InsertRow(list, other, text, checked);
    std::swap(m_order[static_cast<size_t>(row)], m_order[static_cast<size_t>(other)]);
    cardlist::SelectListRow(list, other);
    ListView_EnsureVisible(list, other, FALSE);
    UpdateButtons();
}

BOOL CContactListSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if ((id == kUp || id == kDown) && HIWORD(wParam) == BN_CLICKED) {
        MoveSelected(id == kUp);
        return TRUE;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

LRESULT CContactListSettingsDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NOTIFY && wParam == kList) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // State changes include the selection, on which the arrows depend.
        if (change->hdr.code == LVN_ITEMCHANGED && (change->uChanged & LVIF_STATE))
            UpdateButtons();
    }
    return CQxDialog::WindowProc(msg, wParam, lParam);
}

void CContactListSettingsDlg::OnOK()
{
    HWND list = ::GetDlgItem(m_hWnd, kList);
    std::vector<int> shown;
    // Order keeps unticked items too, so they hold their place: 38, 37, 42 with 37 unticked gives
    // all three as order and 38, 42 as shown.
    for (size_t row = 0; row < m_order.size(); ++row)
        if (ListView_GetCheckState(list, static_cast<int>(row)))
            shown.push_back(m_order[row]);
    m_orderText = FormatItemIdList(m_order);
    m_shownText = FormatItemIdList(shown);
    CQxDialog::OnOK();
}
