/*
 * Reopens recent card files, from a menu entry or from the rows ticked in the history dialog, and
 * rebuilds the part of the File menu that lists them. Both ways in end in OpenCardHistoryPath,
 * which leaves the loading to the caller's open function and deals itself with a file that is
 * gone. Nothing here redraws the menu when the list changes; UpdateCardHistoryMenu has to be
 * called for that.
 */
#include "app/commands/CardFileHistory.h"

#include <filesystem>

#include "app/commands/RecentBooks.h"
#include "services/content/FileHelpers.h"
#include "services/content/RecentFileList.h"
#include "commands/CommandIds.h"
#include "framework/FwWinApp.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

constexpr int kCardList = CRecentBookEntries::kCardList;
constexpr DWORD kRecentCardMissing = 0x0F80115C;
// The ids from first to last must stay consecutive: list index i gets kFirstEntry + i, and the
// deleting loop walks the same range.
constexpr UINT kFirstEntry = ID_はがきファイル履歴1;
constexpr UINT kLastEntry = ID_はがきファイル履歴9;
constexpr UINT kDetails = ID_はがき読込履歴詳細;

}  // namespace

bool OpenCardHistoryPath(CRecentFileList& list, const std::wstring& path,
                         const std::function<bool(const std::wstring&)>& open) {
    if (path.empty())
        return false;
    std::error_code error;
    // With the error_code form a path that cannot be examined throws nothing and is treated like a
    // deleted file. A folder of that name does not count as a file either.
    if (std::filesystem::is_regular_file(std::filesystem::path(path), error))
        return open(path);
    const QxMessageInsert insert{CString("PLACE01"), CString(WideToCp932(path).c_str())};
    if (AskMessageCode(kRecentCardMissing, std::span<const QxMessageInsert>(&insert, 1)) != 5)
        return false;
    // Found again by its path: an entry opened before may have moved it.
    list.SelectKey(kCardList);
    list.ReadList();
    for (int i = 0; i < list.GetSize(); ++i) {
        if (list.PathAt(i) == path) {
            list.Remove(i);
            list.WriteList();
            break;
        }
    }
    return false;
}

bool OpenCardFromHistory(CRecentFileList& list, int entry, const std::function<bool(const std::wstring&)>& open) {
    if (entry < 1 || entry > list.GetSize())
        return false;
    return OpenCardHistoryPath(list, list.PathAt(entry - 1), open);
}

int RunCardHistory(CRecentFileList& list, CFwWnd* owner, const std::function<bool(const std::wstring&)>& open) {
    CRecentBookEntries entries(list, CRecentBookEntries::kCardList);
    CLoadHistoryDialog dialog(entries, owner);
    if (dialog.DoModal() != IDOK || !dialog.selected)
        return 0;
    int opened = 0;
    // Goes by the paths the dialog showed, not by list indexes, so an entry removed or moved by
    // one opening cannot shift the rows still to come.
    for (size_t row = 0; row < dialog.shown.size() && row < dialog.selection.size(); ++row)
        if (dialog.selection[row] && OpenCardHistoryPath(list, dialog.shown[row], open))
            ++opened;
    return opened;
}

void UpdateCardHistoryMenu(HMENU fileMenu, const CRecentFileList& list) {
    // Our separator is the one right before the details item.
    for (int i = ::GetMenuItemCount(fileMenu) - 1; i >= 0; --i) {
        if (::GetMenuItemID(fileMenu, i) != kDetails)
            continue;
        ::DeleteMenu(fileMenu, static_cast<UINT>(i), MF_BYPOSITION);
        if (i > 0 && (::GetMenuState(fileMenu, static_cast<UINT>(i - 1), MF_BYPOSITION) & MF_SEPARATOR))
            ::DeleteMenu(fileMenu, static_cast<UINT>(i - 1), MF_BYPOSITION);
        break;
    }
    for (UINT id = kFirstEntry; id <= kLastEntry; ++id)
        ::DeleteMenu(fileMenu, id, MF_BYCOMMAND);

    char folder[MAX_PATH] = {};
    DWORD folderLength = ::GetCurrentDirectoryA(MAX_PATH, folder);
    // When the buffer is too small the call returns the size it needs and no usable folder text,
    // so the length is set to 0.
    if (folderLength >= MAX_PATH)
        folderLength = 0;
    const int count = std::min(list.GetSize(), static_cast<int>(kLastEntry - kFirstEntry + 1));
    int added = 0;
    // Only the first entry carries MF_MENUBARBREAK, which starts the new column. An empty name
    // ends the entries early.
    for (int i = 0; i < count; ++i) {
        const std::wstring name = list.MenuName(i, folder, static_cast<int>(folderLength));
        if (name.empty())
            break;
        ::AppendMenuW(fileMenu, MF_STRING | (added == 0 ? MF_MENUBARBREAK : 0), kFirstEntry + static_cast<UINT>(i),
                      RecentMenuText(i + 1, name).c_str());
        ++added;
    }
    if (added == 0)
        return;
    ::AppendMenuW(fileMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(fileMenu, MF_STRING, kDetails, L"履歴詳細(&D)...");
}
