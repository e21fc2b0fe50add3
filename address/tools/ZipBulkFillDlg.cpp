/*
 * Collects the settings for a bulk fill of postal codes and changes no record itself. The first
 * entry of the target list stands for all addresses and entry n for m_tabs[n - 1], an order
 * OnInitDialog sets up and EnableWorkSearch and OnOK rely on. OnOK gathers the controls into a
 * local result and publishes it only once the range is accepted.
 */
#include "address/tools/ZipBulkFillDlg.h"

#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr RecordRangeIds kZipRangeIds{CZipBulkFillDlg::kAllShown, CZipBulkFillDlg::kRun, CZipBulkFillDlg::kSelected,
                                   CZipBulkFillDlg::kFrom,     CZipBulkFillDlg::kTo,  12022,
                                   12023,                      12019,                 12020};

}  // namespace

int PostalItemOf(int item)
{
    // Two items can share one target: 46 and 50 both give 49. An item not listed gives 0, which
    // callers must take as none.
    switch (item) {
    case 34: return 33;
    case 46: case 50: return 49;
    case 119: case 123: return 122;
    case 134: case 138: return 137;
    case 149: case 153: return 152;
    default: return 0;
    }
}

CZipBulkFillDlg::CZipBulkFillDlg() : CQxDialog(kTemplateId, nullptr), m_range(kZipRangeIds)
{
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, read by id
}

BOOL CZipBulkFillDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    HWND d = m_hWnd;
    ::SendDlgItemMessageW(d, kTarget, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"すべての住所"));
    ::SendDlgItemMessageW(d, kTarget, CB_SETCURSEL, 0, 0);
    m_tabs = ReadAddressTabs();
    for (const AddressTab& t : m_tabs)
        ::SendDlgItemMessageW(d, kTarget, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.name.c_str()));
    // The range starts at all displayed records and not at a stored option, though Init still
    // switches to the selection when there is one.
    m_range.Init(d, CRecordRangeBox::kAll, true);
    ::CheckDlgButton(d, kOverwrite, BST_CHECKED);
    ::CheckDlgButton(d, kChoose, BST_CHECKED);
    ::CheckRadioButton(d, kByAddress, kByCompany, kByAddress);
    // Must follow the filling of the list and of m_tabs, since it reads both.
    EnableWorkSearch();
    return TRUE;
}

void CZipBulkFillDlg::EnableWorkSearch()
{
    const int at = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kTarget, CB_GETCURSEL, 0, 0));
    // No entry chosen (-1) counts as all addresses, as entry 0 does. Entry 2 looks at m_tabs[1];
    // the upper bound keeps the index inside the list.
    const bool on = at <= 0 || (at <= static_cast<int>(m_tabs.size()) && m_tabs[static_cast<std::size_t>(at - 1)].company);
    for (int id : {kWorkBox, kByAddress, kByCompany})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), on);
}

BOOL CZipBulkFillDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == kTarget && HIWORD(wParam) == CBN_SELCHANGE) {
        EnableWorkSearch();
        return TRUE;
    }
    // The notification code is tested first, so other messages from the same controls reach the
    // base class.
    if (HIWORD(wParam) == BN_CLICKED && m_range.OnClicked(id))
        return TRUE;
    return CQxDialog::OnCommand(wParam, lParam);
}

void CZipBulkFillDlg::OnOK()
{
    HWND d = m_hWnd;
    const int at = static_cast<int>(::SendDlgItemMessageW(d, kTarget, CB_GETCURSEL, 0, 0));
    ZipBulkFill r;
    r.all = at <= 0;
    // Item is 0 for all addresses, and r.all says so explicitly.
    r.item = r.all || at > static_cast<int>(m_tabs.size()) ? 0 : m_tabs[static_cast<std::size_t>(at - 1)].line1;
    r.mode = ::IsDlgButtonChecked(d, kByCompany) == BST_CHECKED ? 4 : 2;
    r.range = m_range.Code();
    const bool run = m_range.Option() == CRecordRangeBox::kRun;
    // The fields keep their numbers while disabled, so they are passed on only for a numbered run.
    r.from = run ? m_range.From() : 0;
    r.to = run ? m_range.To() : 0;
    r.overwrite = ::IsDlgButtonChecked(d, kOverwrite) == BST_CHECKED;
    r.choose = ::IsDlgButtonChecked(d, kChoose) == BST_CHECKED;
    // With true the numbers matter only for a run. A refusal leaves the dialog open and m_result
    // as it was.
    if (!m_range.CheckRun(true))
        return;
    m_result = r;
    EndDialog(IDOK);
}
