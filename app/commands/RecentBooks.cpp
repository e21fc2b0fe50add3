/*
 * Reads and edits the recent lists, shows the recent address books in a file menu and opens one
 * from the history dialog. One list object is shared between the lists, so each operation of
 * CRecentBookEntries first selects its key and reads the list again, and an edit writes it back.
 * The menu functions work on the resulting paths, and a rebuild takes out the earlier entries
 * before it adds new ones.
 */
#include "app/commands/RecentBooks.h"

#include <filesystem>

#include "app/commands/AddressBookOpen.h"
#include "app/commands/FrameBookUi.h"
#include "services/content/RecentFileList.h"
#include "app/frame/MainFrame.h"
#include "commands/CommandIds.h"
#include "framework/FwWinApp.h"
#include "uilib/text/WideString.h"

namespace {

// Derived from the command ids, which must be consecutive: entry i gets the first id plus i.
constexpr int kMaxMenuEntries = ID_住所録ファイル履歴9 - ID_住所録ファイル履歴1 + 1;

}  // namespace

CRecentFileList* GetRecentList() {
    CFwWinApp* app = FwGetApp();
    // The cast gives null for a missing list and for one of another class, so callers need a
    // single test.
    return app ? dynamic_cast<CRecentFileList*>(app->m_pRecentFileList) : nullptr;
}

std::vector<std::wstring> CRecentBookEntries::Entries() {
    m_list.SelectKey(m_key);
    m_list.ReadList();
    std::vector<std::wstring> entries;
    // Stops at the first empty entry instead of skipping it, so that a position in the result is
    // also the position in the list, as Remove expects.
    for (int i = 0; i < m_list.GetSize() && i < m_list.GetDisplayNum(); ++i) {
        std::wstring entry = m_list.PathAt(i);
        if (entry.empty())
            break;
        entries.push_back(std::move(entry));
    }
    return entries;
}

void CRecentBookEntries::Remove(int index) {
    m_list.SelectKey(m_key);
    m_list.ReadList();
    if (index >= 0 && index < m_list.GetSize()) {
        // Entries kept beyond those shown go first: a delete must not bring
        // back files the user no longer saw.
        for (int i = m_list.GetDisplayNum(); i < m_list.GetSize(); ++i)
            m_list[i].Empty();
        m_list.WriteList();
        m_list.Remove(index);
        m_list.WriteList();
    }
}

void CRecentBookEntries::RemoveAll() {
    m_list.SelectKey(m_key);
    m_list.ReadList();
    for (int i = m_list.GetSize() - 1; i >= 0; --i)
        m_list[i].Empty();
    m_list.WriteList();
}

std::vector<std::wstring> RecentAddressBooks() {
    CRecentFileList* list = GetRecentList();
    if (!list)
        return {};
    CRecentBookEntries entries(*list);
    return entries.Entries();
}

std::wstring RecentBookMenuText(int index, const std::wstring& path) {
    // Three names are tried in turn, so the item is blank only when the path itself is empty.
    std::wstring name = RecentLocationName(path);
    if (name.empty())
        name = std::filesystem::path(path).filename().wstring();
    if (name.empty())
        name = path;
    return RecentMenuText(index + 1, name);
}

void InsertRecentBookItems(HMENU popup) { InsertRecentBookItems(popup, RecentAddressBooks()); }

void InsertRecentBookItems(HMENU popup, const std::vector<std::wstring>& books) {
    // A result of -1 means that the popup does not hold the switch command, so it is left as it
    // is.
    if (::GetMenuState(popup, ID_住所録ファイル切替, MF_BYCOMMAND) == static_cast<UINT>(-1))
        return;
    for (UINT id = ID_住所録ファイル履歴1; id <= ID_住所録読込履歴削除; ++id)
        ::DeleteMenu(popup, id, MF_BYCOMMAND);
    // The separator above the list carries no id: it is found by its place.
    const int count = ::GetMenuItemCount(popup);
    int exitAt = -1;
    for (int i = 0; i < count; ++i)
        if (::GetMenuItemID(popup, i) == ID_ポルタカードの終了)
            exitAt = i;
    if (exitAt < 0)
        return;
    MENUITEMINFOW mark{};
    mark.cbSize = sizeof mark;
    mark.fMask = MIIM_DATA | MIIM_FTYPE;
    // With the id items gone, the separator of an earlier run stands two places above the exit,
    // and the id in its item data tells it from other items. With the exit at 9, the one at 7 is
    // deleted and exitAt becomes 8.
    if (exitAt >= 2 && ::GetMenuItemInfoW(popup, static_cast<UINT>(exitAt - 2), TRUE, &mark) &&
        mark.dwItemData == ID_住所録読込履歴削除)
        ::DeleteMenu(popup, static_cast<UINT>(exitAt-- - 2), MF_BYPOSITION);
    if (books.empty())
        return;
    // Items inserted here push the exit's separator down: with the exit at 8 they start at 7.
    UINT at = static_cast<UINT>(exitAt - 1);  // above the exit's separator
    MENUITEMINFOW separator{};
    separator.cbSize = sizeof separator;
    separator.fMask = MIIM_FTYPE | MIIM_DATA;
    separator.fType = MFT_SEPARATOR;
    separator.dwItemData = ID_住所録読込履歴削除;
    ::InsertMenuItemW(popup, at++, TRUE, &separator);
    for (int i = 0; i < static_cast<int>(books.size()) && i < kMaxMenuEntries; ++i) {
        const std::wstring text = RecentBookMenuText(i, books[static_cast<size_t>(i)]);
        ::InsertMenuW(popup, at++, MF_BYPOSITION | MF_STRING, ID_住所録ファイル履歴1 + static_cast<UINT>(i), text.c_str());
    }
    ::InsertMenuW(popup, at, MF_BYPOSITION | MF_STRING, ID_住所録読込履歴削除, L"履歴詳細(&D)...");
}

void RunAddressBookHistory(CMainFrame& frame) {
    CRecentFileList* list = GetRecentList();
    if (!list)
        return;
    CRecentBookEntries entries(*list);
    CLoadHistoryDialog dialog(entries, &frame);
    // One book is open at a time.
    dialog.SetMultiOpen(FALSE);
    if (dialog.DoModal() != IDOK || !dialog.selected)
        return;
    for (size_t row = 0; row < dialog.shown.size(); ++row) {
        if (!dialog.selection[row])
            continue;
        CFrameBookUi ui(frame);
        OpenAddressBookWithQuery(ui, dialog.shown[row]);
        return;
    }
}
