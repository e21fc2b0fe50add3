#include "card/DraftListDialog.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>

#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

void SortDraftListings(std::vector<DraftListing>& drafts, DraftSortKey key, bool descending) {
    // Texts in code-page-932 order: kana before kanji, kanji by reading.
    const auto less = [key](const DraftListing& a, const DraftListing& b) {
        switch (key) {
        case DraftSortKey::Time: return ::CompareFileTime(&a.written, &b.written) < 0;
        case DraftSortKey::AddressBook: return WideToCp932(DraftAddressBookText(a)) < WideToCp932(DraftAddressBookText(b));
        default: return WideToCp932(a.name) < WideToCp932(b.name);
        }
    };
    std::stable_sort(drafts.begin(), drafts.end(), [&](const DraftListing& a, const DraftListing& b) {
        return descending ? less(b, a) : less(a, b);
    });
}

std::wstring DraftAddressBookText(const DraftListing& draft) {
    const std::wstring name = std::filesystem::path(draft.addressBook).filename().wstring();
    if (name.empty())
        return name;
    return draft.compulsory && !draft.locked ? L"<" + name + L">" : name;
}

std::wstring DraftTimeText(const FILETIME& written) {
    FILETIME local{};
    SYSTEMTIME time{};
    if (!::FileTimeToLocalFileTime(&written, &local) || !::FileTimeToSystemTime(&local, &time))
        return {};
    wchar_t text[32] = {};
    std::swprintf(text, 32, L"%d/%02d/%02d %02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute);
    return text;
}

void CDraftListDialog::OnInit() {
    HWND list = ::GetDlgItem(GetHwnd(), kList);
    ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    const wchar_t* headings[] = {L"名前", L"住所録", L"更新日時"};
    for (int i = 0; i < 3; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 10;
        column.pszText = const_cast<wchar_t*>(headings[i]);
        ::SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    Fill();
    // The size it opens at is the smallest it can be made.
    RECT window{};
    ::GetWindowRect(GetHwnd(), &window);
    SetMinTrackSize({window.right - window.left, window.bottom - window.top});
    RECT client{};
    ::GetClientRect(GetHwnd(), &client);
    m_client = {client.right, client.bottom};
    ::SetFocus(list);
}

void CDraftListDialog::SizeColumns() {
    HWND list = ::GetDlgItem(GetHwnd(), kList);
    RECT rc{};
    ::GetClientRect(list, &rc);
    const int third = rc.right / 3;
    const int widths[] = {rc.right - 2 * third, third, third};
    for (int i = 0; i < 3; ++i)
        ::SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), MAKELPARAM(widths[i], 0));
}

void CDraftListDialog::OnSize(int width, int height) {
    if (m_client.cx == 0)
        return;
    HWND dialog = GetHwnd();
    const int dx = width - m_client.cx;
    const int dy = height - m_client.cy;
    m_client = {width, height};
    if (dx == 0 && dy == 0)
        return;
    const auto placed = [dialog](int id) {
        RECT rc{};
        ::GetWindowRect(::GetDlgItem(dialog, id), &rc);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    };
    const RECT list = placed(kList);
    ::SetWindowPos(::GetDlgItem(dialog, kList), nullptr, 0, 0, list.right - list.left + dx, list.bottom - list.top + dy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int id : {IDOK, kDelete, IDCANCEL, IDHELP}) {
        const RECT button = placed(id);
        ::SetWindowPos(::GetDlgItem(dialog, id), nullptr, button.left + dx, button.top + dy, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::InvalidateRect(dialog, nullptr, TRUE);
    if (!m_rows.empty())
        Fill();
}

void CDraftListDialog::Fill() {
    HWND dialog = GetHwnd();
    HWND list = ::GetDlgItem(dialog, kList);
    ::SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    SizeColumns();
    DraftList drafts = m_store.List();
    m_rows = std::move(drafts.drafts);
    SortDraftListings(m_rows, m_key, m_descending);
    int selected = 0;
    for (int row = 0; row < GetRowCount(); ++row) {
        const DraftListing& draft = GetRow(row);
        if (draft.name == m_name)
            selected = row;
        const std::wstring texts[] = {draft.name, DraftAddressBookText(draft), DraftTimeText(draft.written)};
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<wchar_t*>(texts[0].c_str());
        ::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        for (int column = 1; column < 3; ++column) {
            item.iSubItem = column;
            item.pszText = const_cast<wchar_t*>(texts[column].c_str());
            ::SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        }
    }
    if (!m_rows.empty()) {
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = state.stateMask;
        ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(&state));
        ::SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(selected), FALSE);
    }
    ::EnableWindow(::GetDlgItem(dialog, IDOK), !m_rows.empty());
    ::EnableWindow(::GetDlgItem(dialog, kDelete), !m_rows.empty());
    if (!drafts.damaged.empty() && !m_damageShown) {
        // Told once; the files stay for the user to rescue.
        m_damageShown = true;
        std::wstring names;
        for (const auto& name : drafts.damaged)
            names += (names.empty() ? L"「" : L"、「") + name + L"」";
        const std::string text = WideToCp932(names);
        const QxMessageInsert insert{CString("PLACE01"), CString(text.c_str())};
        ShowMessageCode(kDamaged, std::span<const QxMessageInsert>(&insert, 1));
    }
}

int CDraftListDialog::FocusedRow() const {
    const LRESULT row = ::SendDlgItemMessageW(GetHwnd(), kList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
    return row >= 0 && row < GetRowCount() ? static_cast<int>(row) : -1;
}

bool CDraftListDialog::OnCommand(int id, int) {
    if (id == IDOK)
        OnOK();
    else if (id == kDelete)
        OnDelete();
    else
        return false;
    return true;
}

void CDraftListDialog::OnOK() {
    const int row = FocusedRow();
    if (row < 0)
        return;
    m_name = GetRow(row).name;
    End(IDOK);
}

void CDraftListDialog::OnDelete() {
    const int row = FocusedRow();
    if (row < 0 || AskMessageCode(kAskDelete) != 5)
        return;
    const std::wstring name = GetRow(row).name;
    while (!m_store.DeleteDraft(name))
        if (ShowErrorCode(kDeleteFailed) != kRetry)
            break;
    Fill();
}

void CDraftListDialog::OnColumnClick(int column) {
    const DraftSortKey key = column == 0 ? DraftSortKey::Name : column == 1 ? DraftSortKey::AddressBook : DraftSortKey::Time;
    m_descending = key == m_key ? !m_descending : false;
    m_key = key;
    Fill();
}

void CDraftListDialog::OnNotify(const NMHDR& header) {
    if (header.idFrom != kList)
        return;
    if (header.code == LVN_COLUMNCLICK)
        OnColumnClick(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem);
    else if (header.code == NM_DBLCLK && reinterpret_cast<const NMITEMACTIVATE&>(header).iItem >= 0)
        OnOK();
}
