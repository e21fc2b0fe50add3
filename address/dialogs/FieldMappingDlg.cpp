#include "address/dialogs/FieldMappingDlg.h"
#include "misc/win/WideText.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>

#include "address/dialogs/ListViewRows.h"
#include "address/dialogs/PathListBox.h"
#include "addressbook/Adl.h"
#include "uilib/dialog/QxDlgItem.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

constexpr wchar_t kAutoFormat[] = L"(自動割付)";

// How each item follows a change of the dialog's size: the item list takes
// the new width, both lists the new height; what stands right of the item
// list moves with the right edge, the rows below the lists with the bottom.
constexpr DialogItemAnchor kMappingLayout[] = {
    {CFieldMappingDlg::kItemList, kQxItemStretchRight | kQxItemStretchBottom},
    {CFieldMappingDlg::kColumnList, kQxItemMoveRight | kQxItemStretchBottom},
    {11171, kQxItemMoveRight},  // the column list's label
    {CFieldMappingDlg::kAssign, kQxItemMoveRight},
    {CFieldMappingDlg::kRemove, kQxItemMoveRight},
    {CFieldMappingDlg::kRemoveAll, kQxItemMoveRight},
    {CFieldMappingDlg::kJoinOptions, kQxItemMoveRight},
    {CFieldMappingDlg::kAutoAssign, kQxItemMoveRight},
    {11149, kQxItemMoveBottom},  // 書式名
    {CFieldMappingDlg::kFormats, kQxItemMoveBottom},
    {CFieldMappingDlg::kRegisterFormat, kQxItemMoveBottom},
    {CFieldMappingDlg::kDeleteFormat, kQxItemMoveBottom},
    {CFieldMappingDlg::kPrevious, kQxItemMoveRight | kQxItemMoveBottom},
    {CFieldMappingDlg::kCounter, kQxItemMoveRight | kQxItemMoveBottom},
    {11169, kQxItemMoveRight | kQxItemMoveBottom},  // 件
    {CFieldMappingDlg::kNext, kQxItemMoveRight | kQxItemMoveBottom},
    {CFieldMappingDlg::kSkipFirst, kQxItemMoveBottom},
    {IDOK, kQxItemMoveRight | kQxItemMoveBottom},
    {IDCANCEL, kQxItemMoveRight | kQxItemMoveBottom},
    {IDHELP, kQxItemMoveRight | kQxItemMoveBottom},
};

}  // namespace

FW_BEGIN_MESSAGE_MAP(CFieldMappingDlg, CQxDialog)
    FW_ON_WM_GETMINMAXINFO()
    FW_ON_WM_SIZE()
    FW_ON_WM_DESTROY()
FW_END_MESSAGE_MAP()

void CFieldMappingDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (m_minimum.cx > 0) {
        info->ptMinTrackSize.x = m_minimum.cx;
        info->ptMinTrackSize.y = m_minimum.cy;
    }
    Default();
}

void CFieldMappingDlg::OnSize(UINT type, int cx, int cy) {
    Default();
    if (type == SIZE_MINIMIZED || m_client.cx == 0)
        return;
    const int dx = cx - m_client.cx, dy = cy - m_client.cy;
    m_client = {cx, cy};
    AnchorDialogItems(m_hWnd, kMappingLayout, dx, dy);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CFieldMappingDlg::OnDestroy() {
    m_profile.Store(m_hWnd);
    Default();
}

BOOL CFieldMappingDlg::OnInitDialog() {
    CQxDialog::OnInitDialog();
    RECT window{}, area{};
    ::GetWindowRect(m_hWnd, &window);
    ::GetClientRect(m_hWnd, &area);
    m_minimum = {window.right - window.left, window.bottom - window.top};
    m_client = {area.right, area.bottom};
    RestoreWindowSize(m_hWnd, m_profile, m_minimum);
    wchar_t caption[256] = {};
    ::GetWindowTextW(m_hWnd, caption, 256);
    const std::wstring title = std::wstring(caption) + L"－読込ファイル[" + m_fileName + L"]";
    ::SetWindowTextW(m_hWnd, title.c_str());

    HWND items = Item(kItemList);
    ListView_SetExtendedListViewStyle(items, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    AddListColumn(items, 0, 90, L"項目");
    for (int slot = 1; slot <= kMaxSlots; ++slot)
        AddListColumn(items, slot, 80, L"割付" + std::to_wstring(slot));
    for (size_t row = 0; row < m_targets.size(); ++row)
        InsertListRow(items, static_cast<int>(row), m_targets[row]);
    ListView_SetItemState(items, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    CJoinOptionsDlg::Gaps spaces{};
    spaces.fill(true);
    m_gaps.assign(m_targets.size(), spaces);

    CSprData first;
    if (ADL_GetOrderRecord(1, first) != 0) {
        EndDialog(static_cast<int>(kUnreadableRecord));
        return FALSE;
    }
    columns.resize(static_cast<size_t>(first.Count()));
    for (Assignment& assigned : columns)
        if (assigned.target < 1 || assigned.target > static_cast<int>(m_targets.size()) || assigned.slot < 1 ||
            assigned.slot > (Joinable(assigned.target - 1) ? kMaxSlots : 1))
            assigned = {};
    HWND list = Item(kColumnList);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    RECT client{};
    ::GetClientRect(list, &client);
    AddListColumn(list, 0, client.right * 2, L"");
    for (size_t k = 0; k < columns.size(); ++k)
        InsertListRow(list, static_cast<int>(k), L"");
    SelectRow(list, 0);
    ::CheckDlgButton(m_hWnd, kSkipFirst, skipFirstRow ? BST_CHECKED : BST_UNCHECKED);
    FillFormats({});
    ShowRecord(1);
    // Given no starting assignment, the headings of the first record make one.
    if (!AnyAssigned())
        RunAutoAssign();
    UpdateButtons();
    return TRUE;
}

int CFieldMappingDlg::RowOfItem(int item) const {
    const auto found = std::find(targetItems.begin(), targetItems.end(), item);
    return item != 0 && found != targetItems.end() ? static_cast<int>(found - targetItems.begin()) : -1;
}

int CFieldMappingDlg::ItemOfRow(int row) const {
    return row >= 0 && static_cast<size_t>(row) < targetItems.size() ? targetItems[static_cast<size_t>(row)] : 0;
}

void CFieldMappingDlg::ResetJoins() {
    for (CJoinOptionsDlg::Gaps& gaps : m_gaps)
        gaps.fill(true);
}

// A column the headings place takes its new place; a column that held that
// place before gives it up, so that no two columns share a slot.
void CFieldMappingDlg::RunAutoAssign() {
    std::vector<MappedColumn> found;
    if (!AutoAssignToTargets(m_store, targetItems, found))
        return;
    for (size_t k = 0; k < found.size() && k < columns.size(); ++k) {
        const MappedColumn& place = found[k];
        if (place.target < 1 || place.target > static_cast<int>(m_targets.size()) || place.slot < 1 ||
            place.slot > (Joinable(place.target - 1) ? kMaxSlots : 1))
            continue;
        for (Assignment& other : columns)
            if (other.target == place.target && other.slot == place.slot)
                other = {};
        columns[k] = {place.target, place.slot};
    }
    ShowAssignments();
}

void CFieldMappingDlg::FillFormats(const std::wstring& select) {
    HWND combo = Item(kFormats);
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kAutoFormat));
    std::vector<std::wstring> names;
    m_store.EnumFormats(names);
    int chosen = 0;
    for (const std::wstring& name : names) {
        const auto at = static_cast<int>(::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str())));
        if (!select.empty() && name == select)
            chosen = at;
    }
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    for (int id : {11149, kFormats, kRegisterFormat, kDeleteFormat})
        ::ShowWindow(Item(id), SW_SHOW);
    ::EnableWindow(Item(kDeleteFormat), chosen != 0);
}

std::wstring CFieldMappingDlg::ChosenFormat() const {
    HWND combo = Item(kFormats);
    const auto at = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    if (at <= 0)
        return {};
    std::wstring name(static_cast<size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0)) + 1, L'\0');
    name.resize(static_cast<size_t>(
        ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(name.data()))));
    return name;
}

// A format replaces the whole assignment; columns past the file's last and
// items the book has not are left out.
void CFieldMappingDlg::OnFormatChosen() {
    ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));
    for (Assignment& assigned : columns)
        assigned = {};
    ResetJoins();
    const std::wstring name = ChosenFormat();
    if (name.empty()) {
        RunAutoAssign();
    } else {
        std::vector<std::uint8_t> data;
        const int stored = m_store.LoadFormat(data, name);
        for (int k = 0; k < stored && k < static_cast<int>(columns.size()); ++k) {
            const std::uint8_t* entry = &data[static_cast<size_t>(k) * CFieldMappingStore::kFormatBytesPerColumn];
            const int row = RowOfItem(entry[0]), slot = entry[1];
            if (row < 0 || slot < 1 || slot > (Joinable(row) ? kMaxSlots : 1) || SlotTaken(row, slot))
                continue;
            columns[static_cast<size_t>(k)] = {row + 1, slot};
            if (slot < kMaxSlots)
                m_gaps[static_cast<size_t>(row)][static_cast<size_t>(slot - 1)] = entry[2] != 0;
        }
    }
    ShowAssignments();
    ::EnableWindow(Item(kDeleteFormat), !name.empty());
    UpdateButtons();
    ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
}

void CFieldMappingDlg::OnRegisterFormat() {
    std::vector<std::wstring> existing;
    m_store.EnumFormats(existing);
    CNameEntryDlg entry(CNameEntryDlg::kFormatTemplate, L"", existing, FormatNameRules(), this);
    if (RunFormatName(entry) != IDOK)
        return;
    std::vector<std::uint8_t> data(columns.size() * CFieldMappingStore::kFormatBytesPerColumn, 0);
    for (size_t k = 0; k < columns.size(); ++k) {
        const Assignment& assigned = columns[k];
        const int item = assigned.target ? ItemOfRow(assigned.target - 1) : 0;
        if (item <= 0 || item > 255)
            continue;
        std::uint8_t* bytes = &data[k * CFieldMappingStore::kFormatBytesPerColumn];
        bytes[0] = static_cast<std::uint8_t>(item);
        bytes[1] = static_cast<std::uint8_t>(assigned.slot);
        bytes[2] = assigned.slot < kMaxSlots &&
                   m_gaps[static_cast<size_t>(assigned.target - 1)][static_cast<size_t>(assigned.slot - 1)];
    }
    if (!m_store.SaveFormat(data.data(), static_cast<int>(columns.size()), entry.Name()))
        ShowErrorCode(kFormatNotWritten);
    FillFormats(entry.Name());
}

void CFieldMappingDlg::OnDeleteFormat() {
    const std::wstring name = ChosenFormat();
    if (name.empty()) {
        ::EnableWindow(Item(kDeleteFormat), FALSE);
        return;
    }
    const QxMessageInsert inserts[] = {{CString("PLACE01"), CString(WideToCp932(name).c_str())}};
    if (AskMessageCode(kAskDeleteFormat, inserts) != kAnswerYes)
        return;
    if (!m_store.DeleteFormat(name))
        ShowErrorCode(kFormatNotWritten);
    FillFormats({});
}

// The first row held the headings: the store remembers which item each
// went to, for the next file with the same headings.
void CFieldMappingDlg::LearnHeadings() {
    CSprData pairs;
    pairs.MakeAssoc();
    int n = 0;
    for (size_t k = 0; k < columns.size(); ++k) {
        const int item = columns[k].target ? ItemOfRow(columns[k].target - 1) : 0;
        if (item == 0 || k >= m_texts.size() || m_texts[k].empty())
            continue;
        CSprData& pair = pairs.At(++n);
        pair.At(1).SetLong(item);
        pair.At(2).SetText(std::u16string(m_texts[k].begin(), m_texts[k].end()));
    }
    m_store.LearnHeadings(pairs);
}

int CFieldMappingDlg::FocusedRow() const { return ListView_GetNextItem(Item(kItemList), -1, LVNI_FOCUSED); }

int CFieldMappingDlg::SelectedColumn() const { return SelectedRow(Item(kColumnList)); }

std::wstring CFieldMappingDlg::ColumnText(int column) const {
    wchar_t number[16] = {};
    std::swprintf(number, 16, L"%02d", column + 1);
    const auto at = static_cast<size_t>(column);
    return std::wstring(number) + L" " + (at < m_texts.size() ? m_texts[at] : L"");
}

bool CFieldMappingDlg::ShowRecord(int n) {
    CSprData record;
    if (ADL_GetOrderRecord(n, record) != 0)
        return false;
    m_record = n;
    m_texts.assign(columns.size(), L"");
    for (size_t k = 0; k < columns.size(); ++k)
        if (const CSprData* value = record.Find(static_cast<int>(k) + 1))
            m_texts[k] = qn::misc::ToWide(value->ToText().View());
    HWND list = Item(kColumnList);
    for (size_t k = 0; k < columns.size(); ++k)
        SetListCell(list, static_cast<int>(k), 0, ColumnText(static_cast<int>(k)));
    ShowAssignments();
    ::EnableWindow(Item(kPrevious), n > 1);
    ::EnableWindow(Item(kNext), n < m_recordCount);
    const std::wstring counter = std::to_wstring(n) + L"/" + std::to_wstring(m_recordCount);
    ::SetDlgItemTextW(m_hWnd, kCounter, counter.c_str());
    return true;
}

bool CFieldMappingDlg::ColumnAssigned(int column) const {
    return column >= 0 && static_cast<size_t>(column) < columns.size() && columns[static_cast<size_t>(column)].target != 0;
}

// Every change of the assignment comes here: the column list greys the
// columns that are placed.
void CFieldMappingDlg::ShowAssignments() {
    ::InvalidateRect(Item(kColumnList), nullptr, FALSE);
    HWND items = Item(kItemList);
    for (int row = 0; row < static_cast<int>(m_targets.size()); ++row)
        for (int slot = 1; slot <= kMaxSlots; ++slot)
            SetListCell(items, row, slot, L"");
    for (size_t k = 0; k < columns.size(); ++k) {
        if (columns[k].target == 0)
            continue;
        SetListCell(items, columns[k].target - 1, columns[k].slot, ColumnText(static_cast<int>(k)));
    }
}

bool CFieldMappingDlg::SlotTaken(int row, int slot) const {
    for (const Assignment& assigned : columns)
        if (assigned.target == row + 1 && assigned.slot == slot)
            return true;
    return false;
}

bool CFieldMappingDlg::Joinable(int row) const {
    return row < 0 || static_cast<size_t>(row) >= joinable.size() || joinable[static_cast<size_t>(row)];
}

// The place for one more column of the row: the first empty of 割付1 … 割付5,
// else 割付6; 0 when the row is full (an item that is not joined takes one).
int CFieldMappingDlg::FreeSlot(int row) const {
    const int last = Joinable(row) ? kMaxSlots : 1;
    for (int slot = 1; slot <= last; ++slot)
        if (!SlotTaken(row, slot))
            return slot;
    return 0;
}

bool CFieldMappingDlg::AnyAssigned() const {
    for (const Assignment& assigned : columns)
        if (assigned.target != 0)
            return true;
    return false;
}

void CFieldMappingDlg::Assign(int column, int row, int slot) {
    columns[static_cast<size_t>(column)] = {row + 1, slot};
    ShowAssignments();
}

void CFieldMappingDlg::UpdateButtons() {
    const int row = FocusedRow(), column = SelectedColumn();
    const int free = row >= 0 ? FreeSlot(row) : 0;
    const bool columnFree = column >= 0 && column < static_cast<int>(columns.size()) &&
                            columns[static_cast<size_t>(column)].target == 0;
    const bool first = row >= 0 && SlotTaken(row, 1);
    ::SetDlgItemTextW(m_hWnd, kAssign, Joinable(row) && first ? L"＜ 追加(&S)" : L"＜ 指定(&S)");
    ::EnableWindow(Item(kAssign), free != 0 && columnFree);
    ::EnableWindow(Item(kRemove), first);
    ::EnableWindow(Item(kRemoveAll), AnyAssigned());
    ::EnableWindow(Item(kJoinOptions), row >= 0 && Joinable(row));
}

void CFieldMappingDlg::OnJoinOptions() {
    const int row = FocusedRow();
    if (row < 0 || row >= static_cast<int>(m_targets.size()) || !Joinable(row))
        return;
    CJoinOptionsDlg dialog(m_targets[static_cast<size_t>(row)], m_gaps[static_cast<size_t>(row)], this);
    if (RunJoinOptions(dialog) == IDOK)
        m_gaps[static_cast<size_t>(row)] = dialog.GetGaps();
}

void CFieldMappingDlg::OnAssign() {
    const int row = FocusedRow(), column = SelectedColumn();
    if (row < 0 || column < 0 || column >= static_cast<int>(columns.size()) ||
        columns[static_cast<size_t>(column)].target != 0)
        return;
    const int slot = FreeSlot(row);
    if (slot == 0)
        return;
    Assign(column, row, slot);
    // On to the next item and the next column: files list them in order.
    HWND items = Item(kItemList);
    if (row + 1 < static_cast<int>(m_targets.size())) {
        ListView_SetItemState(items, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_SetItemState(items, row + 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(items, row + 1, FALSE);
    }
    if (column + 1 < static_cast<int>(columns.size()))
        SelectRow(Item(kColumnList), column + 1);
    UpdateButtons();
}

void CFieldMappingDlg::OnRemove() {
    const int row = FocusedRow();
    int freed = -1;
    for (size_t k = 0; k < columns.size(); ++k)
        if (columns[k].target == row + 1) {
            columns[k] = {};
            if (freed < 0)
                freed = static_cast<int>(k);
        }
    if (freed >= 0)
        SelectRow(Item(kColumnList), freed);
    ShowAssignments();
    UpdateButtons();
}

void CFieldMappingDlg::OnRemoveAll() {
    for (Assignment& assigned : columns)
        assigned = {};
    SelectRow(Item(kColumnList), 0);
    ShowAssignments();
    UpdateButtons();
}

BOOL CFieldMappingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kFormats && code == CBN_SELENDOK) {
        OnFormatChosen();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case kAssign: OnAssign(); return TRUE;
        case kRemove: OnRemove(); return TRUE;
        case kRemoveAll: OnRemoveAll(); return TRUE;
        case kJoinOptions: OnJoinOptions(); return TRUE;
        case kAutoAssign: RunAutoAssign(); UpdateButtons(); return TRUE;
        case kRegisterFormat: OnRegisterFormat(); return TRUE;
        case kDeleteFormat: OnDeleteFormat(); return TRUE;
        case kPrevious:
        case kNext: ShowRecord(m_record + (id == kNext ? 1 : -1)); return TRUE;
        default: break;
        }
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

BOOL CFieldMappingDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const bool items = header->idFrom == static_cast<UINT_PTR>(kItemList);
    const bool columnList = header->idFrom == static_cast<UINT_PTR>(kColumnList);
    if ((items || columnList) && header->code == LVN_ITEMCHANGED)
        UpdateButtons();
    else if (columnList && DrawGreyedListRows(m_hWnd, header, result, [this](int k) { return ColumnAssigned(k); }))
        return TRUE;
    else if (columnList && header->code == NM_DBLCLK)
        OnAssign();
    return CQxDialog::OnNotify(wParam, lParam, result);
}

void CFieldMappingDlg::OnOK() {
    if (!AnyAssigned()) {
        ShowErrorCode(kNothingAssigned);
        return;
    }
    skipFirstRow = ::IsDlgButtonChecked(m_hWnd, kSkipFirst) == BST_CHECKED;
    // Each joined column carries its row's switch for the gap after it; the
    // last slot has no gap after it.
    for (Assignment& assigned : columns)
        if (assigned.target != 0)
            assigned.spaceAfter = assigned.slot < kMaxSlots &&
                                  m_gaps[static_cast<size_t>(assigned.target - 1)][static_cast<size_t>(assigned.slot - 1)];
    if (skipFirstRow)
        LearnHeadings();
    EndDialog(IDOK);
}
