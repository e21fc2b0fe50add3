#include "address/dialogs/GroupFilterDlg.h"

#include <commctrl.h>

#include <algorithm>

#include "address/AddressUndoGroup.h"
#include "address/CardFollowFlag.h"
#include "address/EngineValues.h"
#include "address/dialogs/ListViewRows.h"
#include "address/dialogs/WindowRectProfile.h"
#include "addressbook/Adl.h"
#include "uilib/dialog/QxDlgItem.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr WORD kGroupFilterProfileId = 23;
constexpr int kGroupNameColumn = 3, kGroupFilterMark = 6;
// How each item follows the window's size: the list takes it all, the
// method box moves down and widens, its radios move down, the buttons move
// right; the label above the list stays.
constexpr DialogItemAnchor kGroupFilterLayout[] = {
    {CGroupFilterDlg::kGroupList, kQxItemStretchRight | kQxItemStretchBottom},
    {CGroupFilterDlg::kMethodBox, kQxItemStretchRight | kQxItemMoveBottom},
    {CGroupFilterDlg::kAnd, kQxItemMoveBottom},
    {CGroupFilterDlg::kOr, kQxItemMoveBottom},
    {CGroupFilterDlg::kRun, kQxItemMoveRight},
    {CGroupFilterDlg::kClear, kQxItemMoveRight},
    {IDCANCEL, kQxItemMoveRight},
    {IDHELP, kQxItemMoveRight},
};

}  // namespace

CGroupFilterProfile::CGroupFilterProfile() : CDialogProfile(kGroupFilterProfileId) { Load(kExchangeLoad); }

void CGroupFilterProfile::ExchangeItem(int item, int kind, int mode) {
    int* const values[] = {&method, &left, &top, &width, &height};
    if (kind == kItemInt && item >= 1 && item <= 5)
        ExchangeInt(item, *values[item - 1], kind, mode);
}

FW_BEGIN_MESSAGE_MAP(CGroupFilterDlg, CQxDialog)
    FW_ON_WM_CLOSE()
    FW_ON_WM_DESTROY()
    FW_ON_WM_SIZE()
    FW_ON_WM_GETMINMAXINFO()
FW_END_MESSAGE_MAP()

CGroupFilterDlg::CGroupFilterDlg(std::function<void()> refreshPanes, std::function<void()> closeRequest)
    : CQxDialog(kTemplateId, nullptr), m_refreshPanes(std::move(refreshPanes)), m_closeRequest(std::move(closeRequest)) {
    m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, worked by id
}

BOOL CGroupFilterDlg::OnInitDialog() {
    CQxDialog::OnInitDialog();
    HWND list = Item(kGroupList);
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    RECT area{};
    ::GetClientRect(list, &area);
    AddListColumn(list, 0, area.right - ::GetSystemMetrics(SM_CXVSCROLL), L"");
    PlaceWindow();
    FillGroups();
    ::CheckRadioButton(m_hWnd, kAnd, kOr, m_profile.method == 1 ? kOr : kAnd);
    UpdateCaption();
    return TRUE;
}

// The stored place, at least the design size and at most the screen; with
// nothing stored the screen's top left corner in the design size.
void CGroupFilterDlg::PlaceWindow() {
    RECT window{}, client{};
    ::GetWindowRect(m_hWnd, &window);
    ::GetClientRect(m_hWnd, &client);
    m_minimum = {window.right - window.left, window.bottom - window.top};
    m_client = {client.right, client.bottom};
    m_grip = ::CreateWindowExW(0, L"SCROLLBAR", nullptr,
                               WS_CHILD | WS_VISIBLE | SBS_SIZEBOX | SBS_SIZEBOXBOTTOMRIGHTALIGN | SBS_SIZEGRIP, 0, 0,
                               client.right, client.bottom, m_hWnd, nullptr, nullptr, nullptr);
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN), screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    const int width = std::min(std::max(m_profile.width, static_cast<int>(m_minimum.cx)), screenWidth);
    const int height = std::min(std::max(m_profile.height, static_cast<int>(m_minimum.cy)), screenHeight);
    ::SetWindowPos(m_hWnd, nullptr, m_profile.left, m_profile.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CGroupFilterDlg::FillGroups() {
    HWND list = Item(kGroupList);
    m_filling = true;
    ListView_DeleteAllItems(list);
    CSprData all;
    const int count = ADL_GetGroupInfoAll(all);
    for (int i = 1; i <= count; ++i) {
        const CSprData* row = all.Deref().Find(i);
        if (!row)
            continue;
        const std::u16string name = TextOf(*row, kGroupNameColumn);
        InsertListRow(list, i - 1, std::wstring(name.begin(), name.end()));
        ListView_SetCheckState(list, i - 1, IntOf(*row, kGroupFilterMark) == 1);
    }
    m_filling = false;
    UpdateButtons();
}

bool CGroupFilterDlg::AnyTicked() const {
    HWND list = Item(kGroupList);
    for (int i = 0; i < ListView_GetItemCount(list); ++i)
        if (ListView_GetCheckState(list, i))
            return true;
    return false;
}

void CGroupFilterDlg::UpdateButtons() {
    ::EnableWindow(Item(kClear), ADL_GetAbstractStatus(1, 0, 0) == 1);
    ::EnableWindow(Item(kRun), AnyTicked());
}

void CGroupFilterDlg::UpdateCaption() {
    const int shown = ADL_GetRecordCount(-3, -3, -1), all = ADL_GetRecordCount(-2, -2, 0);
    const std::wstring caption = shown == all ? L"グループ絞り込み (" + std::to_wstring(all) + L"件)"
                                              : L"グループ絞り込み (" + std::to_wstring(shown) + L"/" +
                                                    std::to_wstring(all) + L"件)";
    if (caption != m_caption) {
        m_caption = caption;
        ::SetWindowTextW(m_hWnd, caption.c_str());
    }
}

bool CGroupFilterDlg::ExecuteGroupFilter() {
    HWND list = Item(kGroupList);
    const int lines = ListView_GetItemCount(list);
    if (!AnyTicked()) {
        ShowMessageCode(kNoGroupTicked);
        return false;
    }
    CCardFollowPause follow;
    CSprData chosen, groups;
    chosen.MakeAssoc();
    groups.MakeAssoc();
    int n = 0;
    for (int i = 0; i < lines; ++i) {
        const bool ticked = ListView_GetCheckState(list, i) != FALSE;
        if (ticked)
            chosen.At(++n).SetLong(i + 1);
        groups.At(i + 1).At(kGroupFilterMark).SetLong(ticked ? 1 : 0);
    }
    const int method = ::IsDlgButtonChecked(m_hWnd, kOr) == BST_CHECKED ? 1 : 0;
    // The ticks are kept with the groups; a failure to keep them does not
    // stop the filter.
    CSprData none;
    none.MakeAssoc();
    if (ADL_EditGroupInfo(none, groups) != 0)
        ShowErrorCode(ADL_GetLastError());
    bool done = false;
    {
        CAddressUndoGroup undo;
        ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));
        if (ADL_ExeGroupAbstract(chosen, method) != 0) {
            ShowErrorCode(ADL_GetLastError());
        } else {
            done = true;
            if (m_refreshPanes)
                m_refreshPanes();
        }
        ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
    }
    UpdateButtons();
    UpdateCaption();
    return done;
}

BOOL CGroupFilterDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
        case kRun: ExecuteGroupFilter(); return TRUE;
        case kClear:
            // The main window clears the filter and every mark, then refills this list.
            if (HWND owner = ::GetWindow(m_hWnd, GW_OWNER))
                ::SendMessageW(owner, WM_COMMAND, kClearCommand, 0);
            UpdateButtons();
            UpdateCaption();
            return TRUE;
        default: break;
        }
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

BOOL CGroupFilterDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom == static_cast<UINT_PTR>(kGroupList) && header->code == LVN_ITEMCHANGED && !m_filling) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if (change->uChanged & LVIF_STATE)
            UpdateButtons();
    }
    return CQxDialog::OnNotify(wParam, lParam, result);
}

void CGroupFilterDlg::OnCancel() { OnClose(); }

void CGroupFilterDlg::OnClose() {
    if (m_closeRequest)
        m_closeRequest();
    else
        DestroyWindow();
}

void CGroupFilterDlg::OnDestroy() {
    m_profile.method = ::IsDlgButtonChecked(m_hWnd, kOr) == BST_CHECKED ? 1 : 0;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (::GetWindowPlacement(m_hWnd, &placement)) {
        const RECT& r = placement.rcNormalPosition;
        m_profile.left = r.left;
        m_profile.top = r.top;
        m_profile.width = r.right - r.left;
        m_profile.height = r.bottom - r.top;
    }
    m_profile.Load(kExchangeSave);
    Default();
}

void CGroupFilterDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (m_minimum.cx > 0) {
        info->ptMinTrackSize.x = m_minimum.cx;
        info->ptMinTrackSize.y = m_minimum.cy;
    }
    Default();
}

void CGroupFilterDlg::OnSize(UINT type, int cx, int cy) {
    Default();
    if (type == SIZE_MINIMIZED || m_client.cx == 0)
        return;
    const int dx = cx - m_client.cx, dy = cy - m_client.cy;
    m_client = {cx, cy};
    AnchorDialogItems(m_hWnd, kGroupFilterLayout, dx, dy);
    if (m_grip) {
        RECT grip{};
        ::GetWindowRect(m_grip, &grip);
        const int w = grip.right - grip.left, h = grip.bottom - grip.top;
        ::SetWindowPos(m_grip, nullptr, cx - w, cy - h, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}
