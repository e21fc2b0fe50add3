#include "address/tools/BulkGroupAssignDlg.h"

#include <commctrl.h>

#include "address/EngineValues.h"
#include "address/dialogs/DialogFailed.h"
#include "address/dialogs/ListViewRows.h"
#include "addressbook/Adl.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr WORD kGroupProfileId = 26;
constexpr int kGroupNameColumn = 3, kGroupTickColumn = 7;
constexpr RecordRangeIds kGroupRangeIds{CBulkGroupAssignDlg::kAllShown, CBulkGroupAssignDlg::kRun,
                                   CBulkGroupAssignDlg::kSelected, CBulkGroupAssignDlg::kFrom,
                                   CBulkGroupAssignDlg::kTo, 10259, 10261, 10258, 10260};
constexpr int kGroupMethods[] = {CBulkGroupAssignDlg::kAdd, CBulkGroupAssignDlg::kRemove, CBulkGroupAssignDlg::kOnly};

}  // namespace

CBulkGroupAssignProfile::CBulkGroupAssignProfile() : CDialogProfile(kGroupProfileId) { Load(kExchangeLoad); }

void CBulkGroupAssignProfile::ExchangeItem(int item, int kind, int mode)
{
    if (kind == kItemInt && (item == 1 || item == 2))
        ExchangeInt(item, item == 1 ? method : range, kind, mode);
}

CBulkGroupAssignDlg::CBulkGroupAssignDlg() : CQxDialog(kTemplateId, nullptr), m_range(kGroupRangeIds)
{
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, read by id
}

BOOL CBulkGroupAssignDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    const int method = m_profile.method >= 0 && m_profile.method <= 2 ? m_profile.method : 0;
    ::CheckRadioButton(m_hWnd, kAdd, kOnly, kGroupMethods[method]);
    HWND list = ::GetDlgItem(m_hWnd, kGroupList);
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    RECT area{};
    ::GetClientRect(list, &area);
    AddListColumn(list, 0, area.right - ::GetSystemMetrics(SM_CXVSCROLL), L"");
    CSprData all;
    const int count = ADL_GetGroupInfoAll(all);
    if (count < 0) {
        SetPendingErrorCode(ADL_GetLastError());
        EndDialog(kDialogFailed);
        return FALSE;
    }
    for (int i = 1; i <= count; ++i) {
        const CSprData* row = all.Deref().Find(i);
        const std::u16string name = row ? TextOf(*row, kGroupNameColumn) : std::u16string();
        InsertListRow(list, i - 1, std::wstring(name.begin(), name.end()));
        ListView_SetCheckState(list, i - 1, row && IntOf(*row, kGroupTickColumn) == 1);
    }
    if (count > 0)
        ListView_SetItemState(list, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    m_range.Init(m_hWnd, m_profile.range, false);
    return TRUE;
}

int CBulkGroupAssignDlg::Method() const
{
    for (int i = 0; i < 3; ++i)
        if (::IsDlgButtonChecked(m_hWnd, kGroupMethods[i]) == BST_CHECKED)
            return i;
    return 0;
}

BOOL CBulkGroupAssignDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && m_range.OnClicked(LOWORD(wParam)))
        return TRUE;
    return CQxDialog::OnCommand(wParam, lParam);
}

void CBulkGroupAssignDlg::OnOK()
{
    if (!m_range.CheckRun(false))
        return;
    HWND list = ::GetDlgItem(m_hWnd, kGroupList);
    const int lines = ListView_GetItemCount(list);
    CSprData ticks, chosen;
    ticks.MakeAssoc();
    chosen.MakeAssoc();
    int n = 0;
    for (int i = 0; i < lines; ++i) {
        const bool ticked = ListView_GetCheckState(list, i) != FALSE;
        ticks.At(i + 1).At(kGroupTickColumn).SetLong(ticked ? 1 : 0);
        if (ticked)
            chosen.At(++n).SetLong(i + 1);
    }
    if (n == 0) {
        ShowErrorCode(kNoGroupTicked);
        ::SetFocus(list);
        return;
    }
    if (AskMessageCode(kAskToChange) != kAnswerYes)
        return;
    CSprData none;
    none.MakeAssoc();
    if (ADL_EditGroupInfo(none, ticks) != 0) {
        SetPendingErrorCode(ADL_GetLastError());
        EndDialog(kDialogFailed);
        return;
    }
    m_profile.method = Method();
    m_profile.range = m_range.Option();
    m_profile.Save();
    m_result.method = Method() + 1;
    m_result.groups = chosen;
    m_result.range = m_range.Code();
    m_result.from = m_range.From();
    m_result.to = m_range.To();
    EndDialog(IDOK);
}

int ApplyBulkGroupAssignment(const BulkGroupAssignment& a)
{
    ADL_SaveUndoData();
    return ADL_SetGroupData(a.method, a.groups, a.range, a.from, a.to);
}
