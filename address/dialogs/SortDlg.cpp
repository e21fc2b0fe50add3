#include "address/dialogs/SortDlg.h"
#include "services/records/RecordItems.h"

#include "address/EngineValues.h"
#include "address/dialogs/ListColumnsDlg.h"
#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// Items whose blank place follows their order (a blank sorts as the lowest).
constexpr int kOrderedBlankKinds[] = {3, 7};
// The labels of a key's blank choice ("空白データのレコードは", "にする").
constexpr int kBlankLabels[3][2] = {{10019, 10020}, {10021, 10022}, {10023, 10024}};
constexpr int kItemLabel[3] = {10397, 10398, 10399};

}  // namespace

CSortProfile::CSortProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CSortProfile::ExchangeItem(int id, int kind, int mode)
{
    if (kind != kItemShort || id < 1 || id > 12)
        return;
    const auto key = static_cast<std::size_t>((id - 1) % 3);
    std::int16_t* value = id <= 6 ? ((id - 1) % 2 == 0 ? &order[static_cast<std::size_t>((id - 1) / 2)]
                                                       : &blanks[static_cast<std::size_t>((id - 1) / 2)])
                          : id <= 9 ? &item[static_cast<std::size_t>(id - 7)]
                                    : &used[key];
    ExchangeShort(id, *value, kind, mode);
}

CSprData BuildSortTable(const std::vector<SortKeyChoice>& keys)
{
    CSprData table;
    auto& rows = table.MakeAssoc();
    for (int row = 1; row <= 3; ++row) {
        auto& values = rows.Insert(qn::spr::Key::Int(row)).MakeAssoc();
        const bool used = static_cast<std::size_t>(row) <= keys.size();
        const SortKeyChoice key = used ? keys[static_cast<std::size_t>(row - 1)] : SortKeyChoice{};
        CSprData& item = values.Insert(qn::spr::Key::Int(1));
        if (used)
            item.SetLong(key.item);
        values.Insert(qn::spr::Key::Int(2)).SetLong(key.order);
        values.Insert(qn::spr::Key::Int(3)).SetLong(key.blanks);
    }
    return table;
}

BOOL CSortDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    const std::optional<std::vector<ListColumn>> items = ReadListColumns();
    if (!items)
        return TRUE;
    for (const ListColumn& c : *items)
        m_itemIds.push_back(c.id);
    for (int key = 0; key < 3; ++key) {
        HWND box = ::GetDlgItem(m_hWnd, kItemBox[key]);
        for (const ListColumn& c : *items)
            ::SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(reinterpret_cast<const wchar_t*>(c.name.c_str())));
        const int stored = m_profile.item[static_cast<std::size_t>(key)];
        int position = stored == 0 ? 0 : -1;
        for (std::size_t i = 0; i < m_itemIds.size(); ++i)
            if (stored != 0 && m_itemIds[i] == stored)
                position = static_cast<int>(i);
        ::SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
        Check(kAscending[key], kDescending[key], m_profile.order[static_cast<std::size_t>(key)] == 0);
        Check(kBlanksFirst[key], kBlanksLast[key], m_profile.blanks[static_cast<std::size_t>(key)] == 0);
        ::CheckDlgButton(m_hWnd, kUsed[key], m_profile.used[static_cast<std::size_t>(key)] ? BST_CHECKED : BST_UNCHECKED);
        UpdateKey(key);
    }
    return TRUE;
}

void CSortDlg::Check(int first, int second, bool firstOn)
{
    ::CheckDlgButton(m_hWnd, first, firstOn ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, second, firstOn ? BST_UNCHECKED : BST_CHECKED);
}

bool CSortDlg::Used(int key) const { return ::IsDlgButtonChecked(m_hWnd, kUsed[key]) == BST_CHECKED; }

int CSortDlg::Position(int key) const
{
    return static_cast<int>(::SendDlgItemMessageW(m_hWnd, kItemBox[key], CB_GETCURSEL, 0, 0));
}

int CSortDlg::ItemAt(int position) const
{
    return position >= 0 && position < static_cast<int>(m_itemIds.size()) ? m_itemIds[static_cast<std::size_t>(position)] : 0;
}

void CSortDlg::UpdateKey(int key)
{
    const bool used = Used(key);
    for (int id : {kItemLabel[key], kItemBox[key], kAscending[key], kDescending[key]})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), used);
    bool blanksFree = used;
    if (const int item = ItemAt(Position(key)); used && item) {
        CSprData kind;
        const int k = ADL_GetMandataOne(2, item, kDefKind, kind) == 0 ? IntOf(kind, 0) : 0;
        for (int ordered : kOrderedBlankKinds)
            if (k == ordered) {
                blanksFree = false;
                // 昇順 puts the blanks first, 降順 last.
                Check(kBlanksFirst[key], kBlanksLast[key], ::IsDlgButtonChecked(m_hWnd, kAscending[key]) == BST_CHECKED);
            }
    }
    for (int id : {kBlanksFirst[key], kBlanksLast[key], kBlankLabels[key][0], kBlankLabels[key][1]})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), blanksFree);
}

BOOL CSortDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    for (int key = 0; key < 3; ++key) {
        const bool orderRadio = (id == kAscending[key] || id == kDescending[key]) && code == BN_CLICKED;
        if (orderRadio || (id == kUsed[key] && code == BN_CLICKED) || (id == kItemBox[key] && code == CBN_SELCHANGE)) {
            UpdateKey(key);
            return TRUE;
        }
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

void CSortDlg::OnOK()
{
    // A used key whose item is no longer offered counts as unused.
    std::vector<int> keys;
    for (int key = 0; key < 3; ++key)
        if (Used(key) && ItemAt(Position(key)))
            keys.push_back(key);
    for (std::size_t a = 0; a < keys.size(); ++a)
        for (std::size_t b = a + 1; b < keys.size(); ++b)
            if (Position(keys[a]) == Position(keys[b])) {
                ShowErrorCode(kSameItemTwice);
                ::SetFocus(::GetDlgItem(m_hWnd, kItemBox[0]));
                return;
            }
    if (keys.empty()) {
        ShowErrorCode(kNoKey);
        ::SetFocus(::GetDlgItem(m_hWnd, kItemBox[0]));
        return;
    }
    std::vector<SortKeyChoice> table;
    for (int key : keys)
        table.push_back({ItemAt(Position(key)), ::IsDlgButtonChecked(m_hWnd, kAscending[key]) == BST_CHECKED ? 1 : 2,
                         ::IsDlgButtonChecked(m_hWnd, kBlanksFirst[key]) == BST_CHECKED ? 1 : 2});
    HCURSOR old = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    ADL_ExeSortDialog(BuildSortTable(table));
    ::SetCursor(old);
    for (int key = 0; key < 3; ++key) {
        const auto k = static_cast<std::size_t>(key);
        m_profile.item[k] = static_cast<std::int16_t>(ItemAt(Position(key)));
        m_profile.order[k] = ::IsDlgButtonChecked(m_hWnd, kAscending[key]) == BST_CHECKED ? 0 : 1;
        m_profile.blanks[k] = ::IsDlgButtonChecked(m_hWnd, kBlanksFirst[key]) == BST_CHECKED ? 0 : 1;
        m_profile.used[k] = Used(key) ? 1 : 0;
    }
    m_profile.Save();
    EndDialog(IDOK);
}
