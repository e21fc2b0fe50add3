#include "address/dialogs/JoinOptionsDlg.h"

#include <commctrl.h>

#include "address/dialogs/ListViewRows.h"

namespace {

constexpr const wchar_t* kGapNames[CJoinOptionsDlg::kGaps] = {
    L"割付1と割付2の間", L"割付2と割付3の間", L"割付3と割付4の間", L"割付4と割付5の間", L"割付5と割付6の間"};

}  // namespace

CJoinOptionsDlg::CJoinOptionsDlg(std::wstring itemName, const Gaps& gaps, CFwWnd* parent)
    : CQxDialog(kTemplateId, parent), m_itemName(std::move(itemName)), m_gaps(gaps)
{
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, worked by id
}

BOOL CJoinOptionsDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    // The item's name in a sunken field where the template marks its place.
    RECT place{};
    ::GetWindowRect(::GetDlgItem(m_hWnd, kNamePlace), &place);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
    HWND name = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"STATIC", m_itemName.c_str(), WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE,
                                  place.left, place.top, place.right - place.left, place.bottom - place.top, m_hWnd,
                                  nullptr, nullptr, nullptr);
    ::SendMessageW(name, WM_SETFONT, ::SendMessageW(m_hWnd, WM_GETFONT, 0, 0), FALSE);

    HWND list = GapList();
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    RECT client{};
    ::GetClientRect(list, &client);
    AddListColumn(list, 0, client.right, L"");
    m_filling = true;
    for (int gap = 0; gap < kGaps; ++gap) {
        InsertListRow(list, gap, kGapNames[gap]);
        ListView_SetCheckState(list, gap, m_gaps[static_cast<size_t>(gap)]);
    }
    m_filling = false;
    UpdateButtons();
    return TRUE;
}

bool CJoinOptionsDlg::Checked(int gap) const { return ListView_GetCheckState(GapList(), gap) != FALSE; }

void CJoinOptionsDlg::CheckAll(bool on)
{
    m_filling = true;
    for (int gap = 0; gap < kGaps; ++gap)
        ListView_SetCheckState(GapList(), gap, on);
    m_filling = false;
    UpdateButtons();
}

void CJoinOptionsDlg::UpdateButtons()
{
    int checked = 0;
    for (int gap = 0; gap < kGaps; ++gap)
        checked += Checked(gap) ? 1 : 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, kAllOn), checked < kGaps);
    ::EnableWindow(::GetDlgItem(m_hWnd, kAllOff), checked > 0);
}

BOOL CJoinOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == kAllOn || LOWORD(wParam) == kAllOff)) {
        CheckAll(LOWORD(wParam) == kAllOn);
        return TRUE;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

BOOL CJoinOptionsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
    if (change->hdr.idFrom == static_cast<UINT_PTR>(kGapList) && change->hdr.code == LVN_ITEMCHANGED &&
        (change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_STATEIMAGEMASK) != (change->uOldState & LVIS_STATEIMAGEMASK) &&
        !m_filling)
        UpdateButtons();
    return CQxDialog::OnNotify(wParam, lParam, result);
}

void CJoinOptionsDlg::OnOK()
{
    for (int gap = 0; gap < kGaps; ++gap)
        m_gaps[static_cast<size_t>(gap)] = Checked(gap);
    EndDialog(IDOK);
}
