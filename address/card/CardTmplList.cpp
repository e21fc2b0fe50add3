/*
 * Shows the record's contact items as rows of name and value, edited in a single edit control laid
 * over the value cell. BuildList makes the rows from the stored settings and fills m_rows, whose
 * index is the list row; LoadRecord then refreshes the values alone. StartEdit opens the edit and
 * EndEdit closes it, writing through the card when the text was changed. The settings dialog and
 * address tab changes lead back to BuildList.
 */
#include "address/card/CardTmplList.h"

#include <commctrl.h>

#include <optional>
#include <string>

#include "address/card/CardEntryHost.h"
#include "address/card/CardListView.h"
#include "address/card/ContactListProfile.h"
#include "address/card/ContactListSettingsDlg.h"
#include "address/card/ItemLink.h"
#include "address/card/core/ContactListOrder.h"
#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"
#include "uilib/controls/QxControlClass.h"
#include "uilib/dialog/QxMessageBox.h"

bool CCardTmplList::CreatePage(int templateId, CCardEntryHost* container)
{
    // The list view class has to be registered before the dialog is created, or the template's
    // list control cannot be made.
    InitCommonControlClasses(ICC_LISTVIEW_CLASSES);
    return CCardChild::CreatePage(templateId, container);
}

BOOL CCardTmplList::OnInitDialog()
{
    CCardChild::OnInitDialog();
    HWND list = ::GetDlgItem(m_hWnd, kList);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // The names take 70 dialog units, the values the rest.
    RECT names{0, 0, 70, 0};
    ::MapDialogRect(m_hWnd, &names);
    RECT client{};
    ::GetClientRect(list, &client);
    cardlist::AddListColumn(list, 0, names.right);
    // Room is left for the vertical scroll bar, so its appearance does not force a horizontal one.
    // A client width of 300 with names of 105 and a bar of 17 gives a value column of 178.
    cardlist::AddListColumn(list, 1, client.right - names.right - ::GetSystemMetrics(SM_CXVSCROLL));
    BuildList();
    return FALSE;
}

bool CCardTmplList::BuildList()
{
    HWND list = ::GetDlgItem(m_hWnd, kList);
    const int selected = SelectedRow();
    CContactListProfile profile;
    const std::optional<std::vector<int>> shown = ParseItemIdList(profile.shown);
    // Settings that cannot be parsed leave the present rows and the stored text as they are.
    if (!shown) {
        ShowMessageCode(kMsgBadSettings);
        return false;
    }
    m_rows.clear();
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list);
    const int rid = Container() ? Container()->RecordId() : GetCurrentRecordId();
    bool complete = true;
    for (int item : ContactListItems(*shown, AvailableContactItems())) {
        std::u16string name;
        if (!GetItemDefText(item, kDefGroupLabel, name)) {
            ShowErrorCode(ADL_GetLastError());
            // The rows are incomplete from here on, and complete keeps the shortened list from
            // being saved over the settings.
            complete = false;
            break;
        }
        // The row number is the item's index in m_rows; the other methods rely on the two staying
        // equal.
        const int row = static_cast<int>(m_rows.size());
        cardlist::InsertListRow(list, row, name);
        cardlist::SetListCell(list, row, 1, GetRecordItemText(rid, item));
        m_rows.push_back(item);
    }
    // The settings button is not in this set, so the user can still choose items when the list is
    // empty.
    const bool any = !m_rows.empty();
    for (int id : {7015, 7016, kEditButton, kList})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), any);
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    // The selection is kept by row number, not by item. With none, row 0 is selected; if row 4 was
    // selected and 3 rows remain, no row is.
    const int keep = selected < 0 ? 0 : selected;
    if (keep < static_cast<int>(m_rows.size()))
        cardlist::SelectListRow(list, keep);
    UpdateActionButton();
    // Items of a tab the book no longer has leave the stored settings.
    if (complete && FormatItemIdList(m_rows) != profile.shown) {
        profile.shown = FormatItemIdList(m_rows);
        profile.Save();
    }
    return complete;
}

bool CCardTmplList::LoadRecord(int rid)
{
    HWND list = ::GetDlgItem(m_hWnd, kList);
    for (size_t row = 0; row < m_rows.size(); ++row)
        cardlist::SetListCell(list, static_cast<int>(row), 1, GetRecordItemText(rid, m_rows[row]));
    UpdateActionButton();
    // BuildList disables the list and the edit button when there are no rows; focus left on a
    // disabled control would take no keys.
    HWND focus = ::GetFocus();
    if (m_rows.empty() && focus && ::IsChild(m_hWnd, focus))
        ::SetFocus(::GetDlgItem(m_hWnd, kSettingsButton));
    return true;
}

int CCardTmplList::SelectedRow() const
{
    return ListView_GetNextItem(::GetDlgItem(m_hWnd, kList), -1, LVNI_SELECTED);
}

void CCardTmplList::UpdateActionButton()
{
    bool on = false;
    const int row = SelectedRow();
    // A list notification may arrive while BuildList has inserted a row but not yet added its item
    // to m_rows, so the row is checked against the size.
    if (row >= 0 && row < static_cast<int>(m_rows.size()) && Container()) {
        const int item = m_rows[static_cast<size_t>(row)];
        const int role = GetItemRole(item);
        // A web address needs no program check, while a mail item also needs a mail program. An
        // empty value keeps the button off in both cases.
        const bool link = role == kRoleWebAddress || (IsMailRole(role) && MailProgramAvailable());
        on = link && !GetRecordItemText(Container()->RecordId(), item).empty();
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, kActionButton), on);
}

void CCardTmplList::OpenSelectedLink()
{
    const int row = SelectedRow();
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || !Container())
        return;
    const int item = m_rows[static_cast<size_t>(row)];
    const int result = OpenItemLink(Container()->RecordId(), item);
    const bool mail = IsMailRole(GetItemRole(item));
    // kLinkNoText does not say which kind of link was empty, so the item's role picks the message.
    // Other results show nothing.
    if (result == kLinkWebFailed || (result == kLinkNoText && !mail))
        ShowMessageCode(kMsgWebFailed);
    else if (result == kLinkMailFailed || (result == kLinkNoText && mail))
        ShowMessageCode(kMsgMailFailed);
}

void CCardTmplList::StartEdit(int row)
{
    HWND list = ::GetDlgItem(m_hWnd, kList);
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || !Container())
        return;
    cardlist::SelectListRow(list, row);
    ListView_EnsureVisible(list, row, FALSE);
    // The cell comes in the list's coordinates and is mapped to the page's, since the edit is a
    // child of the page.
    RECT cell{};
    if (!ListView_GetSubItemRect(list, row, 1, LVIR_BOUNDS, &cell) || ::IsRectEmpty(&cell))
        return;
    ::MapWindowPoints(list, m_hWnd, reinterpret_cast<POINT*>(&cell), 2);
    HWND edit = ::GetDlgItem(m_hWnd, kInPlaceEdit);
    const int item = m_rows[static_cast<size_t>(row)];
    LimitItemLength(edit, item);
    m_editRow = row;
    // The modify flag is cleared after the text is set, so EndEdit finds it set only if the text
    // was edited since.
    SetItemControlText(edit, cardlist::ListCellText(list, row, 1));
    ::SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
    ::SetWindowPos(edit, HWND_TOP, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top,
                   SWP_SHOWWINDOW);
    ::EnableWindow(edit, TRUE);
    ::SetFocus(edit);
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
}

void CCardTmplList::EndEdit(bool commit)
{
    if (m_editRow < 0)
        return;
    const int row = m_editRow;
    // This is reset before the edit is hidden: hiding or disabling it can move the focus and send
    // EN_KILLFOCUS, and a nested EndEdit must then return at once.
    m_editRow = -1;
    HWND edit = ::GetDlgItem(m_hWnd, kInPlaceEdit);
    HWND list = ::GetDlgItem(m_hWnd, kList);
    const bool changed = commit && ::SendMessageW(edit, EM_GETMODIFY, 0, 0) != 0;
    const std::u16string text = ItemControlText(edit);
    ::ShowWindow(edit, SW_HIDE);
    ::EnableWindow(edit, FALSE);
    if (changed && Container() && Container()->IsReady()) {
        const int item = m_rows[static_cast<size_t>(row)];
        Container()->WriteItem(item, text);
        // The cell shows the text read back from the record, which may differ from what was typed.
        cardlist::SetListCell(list, row, 1, GetRecordItemText(Container()->RecordId(), item));
    }
    // If the user ended the edit by going to another control, the focus stays there; after a
    // cancel it returns to the list.
    if (::GetFocus() == nullptr || ::GetFocus() == edit || !commit)
        ::SetFocus(list);
    cardlist::SelectListRow(list, row);
    UpdateActionButton();
}

void CCardTmplList::RunSettings()
{
    CContactListProfile profile;
    // The dialog gets copies, so leaving it without OK changes nothing in the profile.
    std::string order = profile.order;
    std::string shown = profile.shown;
    CContactListSettingsDlg dialog(order, shown);
    if (dialog.DoModal() != IDOK)
        return;
    profile.order = order;
    profile.shown = shown;
    // Saving must come before BuildList, which reads the settings afresh from its own profile.
    profile.Save();
    BuildList();
    if (Container())
        LoadRecord(Container()->RecordId());
}

void CCardTmplList::OnOK()
{
    // Enter ends the edit, or starts it on the row of the list.
    if (IsEditing())
        EndEdit(true);
    else if (::GetFocus() == ::GetDlgItem(m_hWnd, kList))
        StartEdit(SelectedRow());
    else
        CCardChild::OnOK();
}

void CCardTmplList::OnCancel()
{
    if (IsEditing())
        EndEdit(false);
    else
        CCardChild::OnCancel();
}

BOOL CCardTmplList::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case kEditButton:
        if (code == BN_CLICKED)
            StartEdit(SelectedRow());
        return TRUE;
    case kSettingsButton:
        if (code == BN_CLICKED)
            RunSettings();
        return TRUE;
    case kActionButton:
        if (code == BN_CLICKED)
            OpenSelectedLink();
        return TRUE;
    case kInPlaceEdit:
        // Leaving the edit keeps the text, as Enter does; Esc goes through OnCancel and drops it.
        if (code == EN_KILLFOCUS && IsEditing())
            EndEdit(true);
        return TRUE;
    default:
        return CCardChild::OnCommand(wParam, lParam);
    }
}

LRESULT CCardTmplList::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NOTIFY && wParam == kList) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == LVN_ITEMCHANGED)
            UpdateActionButton();
        else if (header->code == NM_DBLCLK)
            StartEdit(SelectedRow());
        return 0;
    }
    // The book's address tabs changed: the rows follow.
    if (msg == kMsgEngineEvent && wParam == 7)
        BuildList();
    // A contact item changed elsewhere: the values follow.
    if (msg == kMsgItemChanged && (lParam == 1 || lParam == 8) && Container() && !IsEditing())
        LoadRecord(Container()->RecordId());
    // Engine and item messages also go on to the base class, unlike the list's notifications,
    // which end above.
    return CCardChild::WindowProc(msg, wParam, lParam);
}
