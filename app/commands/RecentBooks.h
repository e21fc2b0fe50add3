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

// The entries of one of the recent lists (2 the address books, 1 the card
// files), through the one list object the program shares between them.
class CRecentBookEntries : public IRecentEntries {
public:
    static constexpr int kCardList = 1;
    static constexpr int kAddressBookList = 2;
    explicit CRecentBookEntries(CRecentFileList& list, int key = kAddressBookList) : m_list(list), m_key(key) {}
    std::vector<std::wstring> Entries() override;
    void Remove(int index) override;
    void RemoveAll() override;

private:
    CRecentFileList& m_list;
    int m_key;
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
