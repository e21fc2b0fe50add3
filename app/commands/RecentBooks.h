#pragma once
// The recent address books: read from the settings for the switch dialog,
// listed in the address-book file menu, and the history dialog's view of
// them (履歴詳細), which opens the first checked book.
#include <windows.h>

#include <string>
#include <vector>

#include "address/dialogs/LoadHistoryDialog.h"

class CMainFrame;
class CRecentFileList;

// The address books' entries of the recent list, through the one list
// object the program shares between its lists.
class CRecentBookEntries : public IRecentEntries {
public:
    explicit CRecentBookEntries(CRecentFileList& list) : m_list(list) {}
    std::vector<std::wstring> Entries() override;
    void Remove(int index) override;
    void RemoveAll() override;

private:
    CRecentFileList& m_list;
};

// The application's recent list, or null.
CRecentFileList* GetRecentList();
// The recent address books, newest first; empty without a list.
std::vector<std::wstring> RecentAddressBooks();
// The menu text of entry index: "&<digit> name", "&" of the name doubled.
std::wstring RecentBookMenuText(int index, const std::wstring& path);
// Puts the books (newest first) and 履歴詳細 in a file menu that holds the
// switch command, before the exit; earlier entries are taken out first.
void InsertRecentBookItems(HMENU popup, const std::vector<std::wstring>& books);
// The same with the recent address books.
void InsertRecentBookItems(HMENU popup);
// 履歴詳細 in the address-book mode: opens the first checked book.
void RunAddressBookHistory(CMainFrame& frame);
