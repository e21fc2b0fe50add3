#include "address/dialogs/DuplicateCheckDlg.h"

#include <commctrl.h>

#include "address/EngineValues.h"
#include "address/dialogs/DialogFailed.h"
#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"
#include "uilib/dialog/ProgressDialog.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

// Columns of the item table (ADL_GetMandataAll).
constexpr int kColumnId = 1, kColumnKind = 2, kColumnWidth = 13, kColumnName = 20;
// Send/receive kinds, marks and comments are never compared.
constexpr int kSkippedKinds[] = {6, 7, 8};
constexpr int kCountColumnWidth = 36;
constexpr int kFallbackCharWidth = 8;

const CSprData* Element(const CSprData& list, std::int32_t key)
{
    const CSprData* e = qn::spr::GetElement(&list.Deref(), qn::spr::Key::Int(key));
    return e ? &e->Deref() : nullptr;
}

CSprData IdList(const std::vector<int>& ids)
{
    CSprData list;
    auto& l = list.MakeAssoc();
    for (std::size_t i = 0; i < ids.size(); ++i)
        l.Insert(qn::spr::Key::Int(static_cast<int>(i) + 1)).SetLong(ids[i]);
    return list;
}

std::vector<DuplicateGroupRow> GroupsOf(const CSprData& result, std::size_t fields)
{
    std::vector<DuplicateGroupRow> groups;
    const std::int32_t n = qn::spr::Count(&result.Deref());
    for (std::int32_t i = 1; i <= n; ++i) {
        const CSprData* row = Element(result, i);
        if (!row)
            continue;
        DuplicateGroupRow g;
        if (const CSprData* rids = Element(*row, 2)) {
            const std::int32_t m = qn::spr::Count(rids);
            for (std::int32_t k = 1; k <= m; ++k)
                g.rids.push_back(IntOf(*rids, k));
        }
        for (std::size_t f = 0; f < fields; ++f)
            g.values.push_back(TextOf(*row, static_cast<std::int32_t>(f) + 3));
        groups.push_back(std::move(g));
    }
    return groups;
}

int CharWidthOf(HWND list)
{
    HDC dc = ::GetDC(list);
    if (!dc)
        return kFallbackCharWidth;
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(list, WM_GETFONT, 0, 0)));
    SIZE size{};
    const bool measured = ::GetTextExtentPoint32W(dc, L"x", 1, &size) && size.cx > 0;
    ::SelectObject(dc, old);
    ::ReleaseDC(list, dc);
    return measured ? size.cx : kFallbackCharWidth;
}

void AddColumn(HWND list, int index, const std::wstring& title, int width, int format)
{
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = format;
    column.cx = width;
    column.pszText = const_cast<wchar_t*>(title.c_str());
    ::SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

}  // namespace

CDuplicateCheckProfile::CDuplicateCheckProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CDuplicateCheckProfile::ExchangeItem(int id, int kind, int mode)
{
    if (kind != kItemShort || id < 1 || id > 7)
        return;
    std::int16_t* value = id <= 3   ? &item[static_cast<std::size_t>(id - 1)]
                          : id <= 6 ? &used[static_cast<std::size_t>(id - 4)]
                                    : &action;
    ExchangeShort(id, *value, kind, mode);
}

std::vector<std::int32_t> RecordsForAction(const std::vector<DuplicateGroupRow>& groups, int action)
{
    std::vector<std::int32_t> rids;
    for (const DuplicateGroupRow& g : groups)
        for (std::size_t k = action == kDeleteAllButFirst ? 1 : 0; k < g.rids.size(); ++k)
            rids.push_back(g.rids[k]);
    return rids;
}

BOOL CDuplicateCheckDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    CSprData table, kinds, items;
    auto& kindList = kinds.MakeAssoc();
    for (std::size_t i = 0; i < std::size(kSkippedKinds); ++i)
        kindList.Insert(qn::spr::Key::Int(static_cast<int>(i) + 1)).SetLong(kSkippedKinds[i]);
    if (ADL_GetMandataAll(1, table) != 0 || ADL_ChgArrayNotOnlyManid(1, 5, kColumnKind, kinds, table, items) != 0) {
        ShowMessageCode(kTableUnreadable);
        EndDialog(kDialogFailed);
        return TRUE;
    }
    const std::int32_t count = qn::spr::Count(&items.Deref());
    for (std::int32_t i = 1; i <= count; ++i)
        if (const CSprData* row = Element(items, i))
            m_items.push_back({IntOf(*row, kColumnId), IntOf(*row, kColumnWidth), WideOf(TextOf(*row, kColumnName))});
    for (int field = 0; field < 3; ++field) {
        HWND box = ::GetDlgItem(m_hWnd, kItemBox[field]);
        for (const Item& item : m_items)
            ::SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.name.c_str()));
        int position = 0;
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].id == m_profile.item[static_cast<std::size_t>(field)]) {
                position = static_cast<int>(i);
                break;
            }
        ::SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
        ::CheckDlgButton(m_hWnd, kUsed[field], m_profile.used[static_cast<std::size_t>(field)] ? BST_CHECKED : BST_UNCHECKED);
    }
    const int action = m_profile.action >= 0 && m_profile.action <= 2 ? m_profile.action : 0;
    ::CheckRadioButton(m_hWnd, kActions[0], kActions[2], kActions[action]);
    ::SendDlgItemMessageW(m_hWnd, kList, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    UpdateEnabling();
    return TRUE;
}

bool CDuplicateCheckDlg::Used(int field) const { return ::IsDlgButtonChecked(m_hWnd, kUsed[field]) == BST_CHECKED; }

int CDuplicateCheckDlg::Position(int field) const
{
    return static_cast<int>(::SendDlgItemMessageW(m_hWnd, kItemBox[field], CB_GETCURSEL, 0, 0));
}

int CDuplicateCheckDlg::Action() const
{
    for (int a = 0; a < 3; ++a)
        if (::IsDlgButtonChecked(m_hWnd, kActions[a]) == BST_CHECKED)
            return a;
    return 0;
}

void CDuplicateCheckDlg::UpdateEnabling()
{
    bool any = false;
    for (int field = 0; field < 3; ++field) {
        ::EnableWindow(::GetDlgItem(m_hWnd, kItemBox[field]), Used(field));
        any = any || Used(field);
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, kCheckStart), any);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), ::SendDlgItemMessageW(m_hWnd, kList, LVM_GETITEMCOUNT, 0, 0) > 0);
}

BOOL CDuplicateCheckDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == kCheckStart) {
            CheckStart();
            return TRUE;
        }
        for (int used : kUsed)
            if (id == used) {
                UpdateEnabling();
                return TRUE;
            }
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

void CDuplicateCheckDlg::CheckStart()
{
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
            if (Used(a) && Used(b) && Position(a) == Position(b)) {
                ShowErrorCode(kSameItemTwice);
                ::SetFocus(::GetDlgItem(m_hWnd, kItemBox[0]));
                return;
            }
    std::vector<int> fields, ids;
    for (int field = 0; field < 3; ++field) {
        const int position = Position(field);
        if (Used(field) && position >= 0 && position < static_cast<int>(m_items.size())) {
            fields.push_back(field);
            ids.push_back(m_items[static_cast<std::size_t>(position)].id);
        }
    }
    if (ids.empty()) {
        ShowErrorCode(kNoItem);
        ::SetFocus(::GetDlgItem(m_hWnd, kItemBox[0]));
        return;
    }
    CSprData result;
    HCURSOR old = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    const int count = ADL_CheckData(IdList(ids), result, m_hWnd);
    ::SetCursor(old);
    if (count > 0) {
        m_groups = GroupsOf(result, ids.size());
        FillList(fields);
        UpdateEnabling();
        return;
    }
    // A failed check is said as such, not taken for "no duplicates".
    if (count < 0)
        ShowErrorCode(ADL_GetLastError());
    else
        ShowErrorCode(kNoDuplicates);
    m_groups.clear();
    ClearList();
    UpdateEnabling();
    ::SetFocus(::GetDlgItem(m_hWnd, kItemBox[0]));
}

void CDuplicateCheckDlg::ClearList()
{
    HWND list = ::GetDlgItem(m_hWnd, kList);
    ::SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    while (::SendMessageW(list, LVM_DELETECOLUMN, 0, 0))
        ;
}

void CDuplicateCheckDlg::FillList(const std::vector<int>& fields)
{
    ClearList();
    HWND list = ::GetDlgItem(m_hWnd, kList);
    const int charWidth = CharWidthOf(list);
    AddColumn(list, 0, L"件数", kCountColumnWidth, LVCFMT_RIGHT);
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const Item& item = m_items[static_cast<std::size_t>(Position(fields[f]))];
        AddColumn(list, static_cast<int>(f) + 1, item.name, item.width * charWidth, LVCFMT_LEFT);
    }
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        std::wstring count = std::to_wstring(m_groups[g].rids.size());
        LVITEMW row{};
        row.mask = LVIF_TEXT;
        row.iItem = static_cast<int>(g);
        row.pszText = count.data();
        const int at = static_cast<int>(::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row)));
        for (std::size_t f = 0; f < m_groups[g].values.size(); ++f) {
            std::wstring text = WideOf(m_groups[g].values[f]);
            LVITEMW cell{};
            cell.iSubItem = static_cast<int>(f) + 1;
            cell.pszText = text.data();
            ::SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&cell));
        }
    }
}

int CDuplicateCheckDlg::SelectDuplicates()
{
    const std::vector<std::int32_t> rids = RecordsForAction(m_groups, Action());
    const int total = static_cast<int>(rids.size());
    if (total == 0)
        return 0;
    ADL_ClsSelRecord();
    CProgressDialog progress(this);
    progress.SetTitle(L"しばらくお待ち下さい");
    progress.SetRange(0, total);
    progress.Open();
    ::EnableWindow(m_hWnd, FALSE);
    int selected = 0;
    for (std::int32_t rid : rids) {
        if (progress.PumpMessages()) {
            selected = -1;
            break;
        }
        progress.SetPos(selected);
        if (ADL_SelRecord(rid, 0) == 0)
            ++selected;
    }
    ::EnableWindow(m_hWnd, TRUE);
    ::SetActiveWindow(m_hWnd);
    progress.Close();
    return selected;
}

void CDuplicateCheckDlg::OnOK()
{
    for (int field = 0; field < 3; ++field) {
        const auto f = static_cast<std::size_t>(field);
        const int position = Position(field);
        if (position >= 0 && position < static_cast<int>(m_items.size()))
            m_profile.item[f] = static_cast<std::int16_t>(m_items[static_cast<std::size_t>(position)].id);
        m_profile.used[f] = Used(field) ? 1 : 0;
    }
    m_profile.action = static_cast<std::int16_t>(Action());
    HCURSOR old = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    const int selected = SelectDuplicates();
    int failed = 0;
    if (selected == -1) {
        ADL_ClsSelRecord();
    } else if (selected > 0) {
        if (m_profile.action == kDeleteAllButFirst)
            failed = ADL_DelSelRecord();
        else if (m_profile.action == kFilterToThem)
            failed = ADL_ExeSelAbstract();
    }
    ::SetCursor(old);
    if (selected == -1)
        return;
    // A refused deletion or filter is said, not passed over.
    if (failed != 0)
        ShowErrorCode(ADL_GetLastError());
    m_profile.Save();
    EndDialog(IDOK);
}
