#include "address/dialogs/SaveFieldsDlg.h"

#include <commctrl.h>

#include <algorithm>

#include "address/dialogs/ListViewRows.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr int kValueColumnAt = 60;

void SetupColumns(HWND list) {
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    AddListColumn(list, 0, kValueColumnAt * 2, L"項目");
    AddListColumn(list, 1, 200, L"内容");
}

void AddRow(HWND list, int row, const std::wstring& name, const std::wstring& value) {
    InsertListRow(list, row, name);
    SetListCell(list, row, 1, value);
}

int Selected(HWND list) { return ListView_GetNextItem(list, -1, LVNI_SELECTED); }

void Select(HWND list, int row) {
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (row >= 0 && row < ListView_GetItemCount(list)) {
        ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list, row, FALSE);
    }
}

}  // namespace

BOOL CSaveFieldsDlg::OnInitDialog() {
    CQxDialog::OnInitDialog();
    const std::wstring caption = L"保存項目設定-" + m_path;
    ::SetWindowTextW(m_hWnd, caption.c_str());
    SetupColumns(Item(kChosenList));
    SetupColumns(Item(kFieldList));
    HWND fields = Item(kFieldList);
    for (size_t i = 0; i < m_fields.size(); ++i)
        AddRow(fields, static_cast<int>(i), m_fields[i], L"");
    Select(fields, 0);
    ::CheckDlgButton(m_hWnd, kHeader, header ? BST_CHECKED : BST_UNCHECKED);
    FillChosen(0);
    if (!ShowRecord(1)) {
        EndDialog(static_cast<int>(kUnreadableRecord));
        return FALSE;
    }
    UpdateButtons();
    return TRUE;
}

bool CSaveFieldsDlg::IsChosen(int field) const {
    return std::find(m_chosen.begin(), m_chosen.end(), field) != m_chosen.end();
}

bool CSaveFieldsDlg::ShowRecord(int n) {
    std::vector<std::wstring> values;
    if (m_recordCount > 0 && !m_values(n, values))
        return false;
    values.resize(m_fields.size());
    m_shown = values;
    m_record = n;
    HWND fields = Item(kFieldList);
    for (size_t i = 0; i < m_fields.size(); ++i)
        SetListCell(fields, static_cast<int>(i), 1, m_shown[i]);
    HWND chosen = Item(kChosenList);
    for (size_t row = 0; row < m_chosen.size(); ++row)
        SetListCell(chosen, static_cast<int>(row), 1, m_shown[static_cast<size_t>(m_chosen[row])]);
    const std::wstring counter = std::to_wstring(n) + L"/" + std::to_wstring(m_recordCount);
    ::SetDlgItemTextW(m_hWnd, kCounter, counter.c_str());
    const bool previous = n > 1, next = n < m_recordCount;
    if (!previous && ::GetFocus() == Item(kPrevious))
        ::SetFocus(Item(kNext));
    ::EnableWindow(Item(kPrevious), previous);
    ::EnableWindow(Item(kNext), next);
    return true;
}

void CSaveFieldsDlg::FillChosen(int select) {
    HWND chosen = Item(kChosenList);
    ListView_DeleteAllItems(chosen);
    for (size_t row = 0; row < m_chosen.size(); ++row) {
        const auto field = static_cast<size_t>(m_chosen[row]);
        AddRow(chosen, static_cast<int>(row), m_fields[field], field < m_shown.size() ? m_shown[field] : L"");
    }
    // The end line: where a chosen field goes when nothing is selected.
    if (!AllChosen())
        AddRow(chosen, static_cast<int>(m_chosen.size()), L"", L"");
    Select(chosen, std::min(select, ListView_GetItemCount(chosen) - 1));
    ::InvalidateRect(Item(kFieldList), nullptr, TRUE);
}

void CSaveFieldsDlg::UpdateButtons() {
    const int line = Selected(Item(kChosenList));
    const int field = Selected(Item(kFieldList));
    ::EnableWindow(Item(kRemove), line >= 0 && line < static_cast<int>(m_chosen.size()));
    ::EnableWindow(Item(kRemoveAll), !m_chosen.empty());
    const bool free = field >= 0 && !IsChosen(field) && !AllChosen();
    ::EnableWindow(Item(kChoose), free);
    ::EnableWindow(Item(kChooseAll), !AllChosen());
}

void CSaveFieldsDlg::Choose() {
    HWND fields = Item(kFieldList);
    const int field = Selected(fields);
    if (field < 0 || IsChosen(field))
        return;
    const int line = std::max(0, Selected(Item(kChosenList)));
    const int at = std::min(line, static_cast<int>(m_chosen.size()));
    m_chosen.insert(m_chosen.begin() + at, field);
    FillChosen(at + 1);
    Select(fields, std::min(field + 1, static_cast<int>(m_fields.size()) - 1));
    UpdateButtons();
}

void CSaveFieldsDlg::ChooseAll() {
    m_chosen.clear();
    for (int field = 0; field < static_cast<int>(m_fields.size()); ++field)
        m_chosen.push_back(field);
    FillChosen(0);
    UpdateButtons();
}

void CSaveFieldsDlg::Remove() {
    const int line = Selected(Item(kChosenList));
    if (line < 0 || line >= static_cast<int>(m_chosen.size()))
        return;
    const int field = m_chosen[static_cast<size_t>(line)];
    m_chosen.erase(m_chosen.begin() + line);
    FillChosen(line);
    Select(Item(kFieldList), field);
    UpdateButtons();
}

void CSaveFieldsDlg::RemoveAll() {
    m_chosen.clear();
    FillChosen(0);
    UpdateButtons();
}

BOOL CSaveFieldsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kChoose: Choose(); return TRUE;
        case kChooseAll: ChooseAll(); return TRUE;
        case kRemove: Remove(); return TRUE;
        case kRemoveAll: RemoveAll(); return TRUE;
        case kPrevious:
        case kNext:
            if (!ShowRecord(m_record + (LOWORD(wParam) == kNext ? 1 : -1)))
                EndDialog(static_cast<int>(kUnreadableRecord));
            return TRUE;
        default: break;
        }
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

BOOL CSaveFieldsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom == static_cast<UINT_PTR>(kFieldList) || header->idFrom == static_cast<UINT_PTR>(kChosenList)) {
        if (header->code == LVN_ITEMCHANGED) {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
            // A field already written cannot be chosen again: it is not selected.
            if (header->idFrom == static_cast<UINT_PTR>(kFieldList) && (change->uNewState & LVIS_SELECTED) &&
                (IsChosen(change->iItem) || AllChosen()))
                ListView_SetItemState(header->hwndFrom, change->iItem, 0, LVIS_SELECTED);
            UpdateButtons();
        } else if (header->code == NM_DBLCLK && header->idFrom == static_cast<UINT_PTR>(kFieldList)) {
            Choose();
        } else if (header->idFrom == static_cast<UINT_PTR>(kFieldList) &&
                   // Chosen fields are greyed.
                   DrawGreyedListRows(m_hWnd, header, result, [this](int row) { return IsChosen(row); })) {
            return TRUE;
        }
    }
    return CQxDialog::OnNotify(wParam, lParam, result);
}

void CSaveFieldsDlg::OnOK() {
    if (m_chosen.empty()) {
        ShowErrorCode(kNothingChosen);
        return;
    }
    header = ::IsDlgButtonChecked(m_hWnd, kHeader) == BST_CHECKED;
    EndDialog(IDOK);
}
