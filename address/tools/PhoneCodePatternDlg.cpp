/*
 * Shows the renumbering rules in a resizable list and remembers the focused line when OK or a
 * double click closes it. Rows go in by their index in m_rules, and Chosen uses the row number as
 * that index again. OnInitDialog records the opening sizes; OnSize then shifts the items by the
 * difference from the last client size. Both size handlers can run before OnInitDialog and leave
 * the layout alone until those sizes are known.
 */
#include "address/tools/PhoneCodePatternDlg.h"

#include <commctrl.h>

#include "address/dialogs/ListViewRows.h"
#include "address/dialogs/WindowRectProfile.h"
#include "misc/core/Cp932.h"

namespace {

// The rules hold CP932 bytes, which the list cannot take; the UTF-16 units can be copied one for
// one because wchar_t has 16 bits on Windows.
std::wstring WideOfCp932(const std::string& cp932)
{
    const std::u16string text = qn::misc::Cp932ToUtf16(cp932);
    return std::wstring(text.begin(), text.end());
}

// The list takes what the window grows by; the buttons stay at its bottom right.
constexpr DialogItemAnchor kPatternLayout[] = {
    {CPhoneCodePatternDlg::kList, kQxItemStretchRight | kQxItemStretchBottom},
    {IDOK, kQxItemMoveRight | kQxItemMoveBottom},
    {IDCANCEL, kQxItemMoveRight | kQxItemMoveBottom},
};

}  // namespace

FW_BEGIN_MESSAGE_MAP(CPhoneCodePatternDlg, CQxDialog)
    FW_ON_WM_SIZE()
    FW_ON_WM_GETMINMAXINFO()
FW_END_MESSAGE_MAP()

CPhoneCodePatternDlg::CPhoneCodePatternDlg(std::vector<qn::assist::CodeChangeRule> rules)
    : CQxDialog(kTemplateId, nullptr), m_rules(std::move(rules))
{
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL CPhoneCodePatternDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    RECT window{}, client{};
    ::GetWindowRect(m_hWnd, &window);
    ::GetClientRect(m_hWnd, &client);
    // Two measures are needed: the minimum applies to the whole window with its frame, while
    // WM_SIZE reports the client area.
    m_minimum = {window.right - window.left, window.bottom - window.top};
    m_client = {client.right, client.bottom};
    HWND list = ::GetDlgItem(m_hWnd, kList);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    // Widths in dialog units of the template's font.
    const int columns[][2] = {{130, 0}, {95, 1}, {95, 2}, {72, 3}};
    const wchar_t* titles[] = {L"県 / 料金課金地域", L"変更前", L"変更後", L"実施時期"};
    for (const auto& c : columns) {
        RECT width{0, 0, c[0], 0};
        ::MapDialogRect(m_hWnd, &width);
        // The second number of each pair serves as both column index and title index.
        AddListColumn(list, c[1], width.right, titles[c[1]]);
    }
    for (std::size_t i = 0; i < m_rules.size(); ++i) {
        const int row = static_cast<int>(i);
        InsertListRow(list, row, WideOfCp932(m_rules[i].name));
        SetListCell(list, row, 1, WideOfCp932(m_rules[i].oldPattern));
        SetListCell(list, row, 2, WideOfCp932(m_rules[i].newPattern));
        SetListCell(list, row, 3, WideOfCp932(m_rules[i].date));
    }
    // OK without moving in the list thus takes the first rule.
    if (!m_rules.empty())
        ListView_SetItemState(list, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    ::SetFocus(list);
    // FALSE keeps the focus just set; TRUE would let the dialog manager place it.
    return FALSE;
}

BOOL CPhoneCodePatternDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // A double click below the last row arrives with iItem -1 and must not close the dialog.
    if (header->idFrom == static_cast<UINT_PTR>(kList) && header->code == NM_DBLCLK &&
        reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem >= 0) {
        OnOK();
        return TRUE;
    }
    return CQxDialog::OnNotify(wParam, lParam, result);
}

void CPhoneCodePatternDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    // Windows sends this message while the window is being created, when m_minimum is still zero.
    if (m_minimum.cx > 0) {
        info->ptMinTrackSize.x = m_minimum.cx;
        info->ptMinTrackSize.y = m_minimum.cy;
    }
    Default();
}

void CPhoneCodePatternDlg::OnSize(UINT type, int cx, int cy)
{
    Default();
    // Minimizing reports a size of zero. Skipping it keeps m_client, so restoring to the same size
    // moves nothing.
    if (type == SIZE_MINIMIZED || m_client.cx == 0)
        return;
    // From 400x300 to 450x320 the list grows by 50 and 20 and the buttons move by as much.
    // m_client must then be updated, or the next call would add the same difference again.
    AnchorDialogItems(m_hWnd, kPatternLayout, cx - m_client.cx, cy - m_client.cy);
    m_client = {cx, cy};
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CPhoneCodePatternDlg::OnOK()
{
    m_chosen = ListView_GetNextItem(::GetDlgItem(m_hWnd, kList), -1, LVNI_FOCUSED);
    EndDialog(IDOK);
}

bool CPhoneCodePatternDlg::Chosen(std::string& before, std::string& after) const
{
    if (m_chosen < 0 || m_chosen >= static_cast<int>(m_rules.size()))
        return false;
    before = m_rules[static_cast<std::size_t>(m_chosen)].oldPattern;
    after = m_rules[static_cast<std::size_t>(m_chosen)].newPattern;
    // Both strings are already overwritten when this returns false, so callers go by the result.
    return !before.empty() && !after.empty();
}
