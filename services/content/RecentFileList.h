#pragma once
// CRecentFileList: the recent-file list kept in the user settings, one value
// "File%d" per entry and the number of entries shown ("DisplayNum"). The same
// list object serves the card files' key and the address books' key.
// "File%d" holds code page 932, which cannot name every file (𠮷田家): each
// entry is kept in UTF-16 as well ("FileW%d"), and the UTF-16 path is the
// entry whenever it still matches its "File%d"; older lists have "File%d"
// only and read as before.
#include <windows.h>

#include <string>
#include <vector>

#include "commands/CommandIds.h"
#include "framework/FwRecentFileList.h"

class CProfileStore;

constexpr int kRecentFileListMax = 16;
// The longest name a menu shows of an entry, in characters.
constexpr int kRecentDisplayLength = 30;
constexpr UINT kRecentCardFilesCommand = ID_はがきファイル履歴1;
constexpr UINT kRecentAddressBooksCommand = ID_住所録ファイル履歴1;
constexpr char kRecentFileListKey[] = "USER\\System\\RecentFileList";
constexpr char kRecentFileListQnrKey[] = "USER\\System\\RecentFileListQNR";

class CRecentFileList : public CFwRecentFileList {
public:
    // More than 16 entries are cut to 16.
    CRecentFileList(CProfileStore& store, int size);

    // Kind 1: the card list's address books ("RecentFileList"); else the
    // address books' own list ("RecentFileListQNR").
    void SelectKey(int kind);
    const CString& GetKey() const { return m_strSectionName; }

    // A path that is not an http:// or ftp:// address becomes a full path; the
    // same file further down is removed.
    void Add(const char* path) override;
    void ReadList() override;
    // Every entry, then "DisplayNum". False when a write failed.
    void WriteList() override;
    bool WriteListChecked();

    int GetDisplayNum() const { return m_nDisplayNum; }
    // Clamped to 1..size, then written.
    bool SetDisplayNum(int count);

    // The program's way to remember a file: select the list, read it again,
    // add the path, write it back. Nothing for an empty path.
    bool AddToRecentFiles(const char* path, int kind);
    bool AddToRecentFiles(const std::wstring& path, int kind);

    void Remove(int index) override;
    // Entry index as a path; empty for none.
    std::wstring PathAt(int index) const;
    // The name the menu shows of entry index: a location as written, a file
    // by its title (relative to folder); empty when none can be made.
    std::wstring MenuName(int index, const char* folder, int folderLength) const;

private:
    int Clamp(int count) const;
    // The entry first, the same file further down removed.
    void AddEntry(const std::wstring& path);
    // Entries whose 8-bit name was changed directly take that name.
    void SyncPaths();
    CString WideEntryName(int index) const;

    CProfileStore& m_store;
    int m_nDisplayNum = kRecentFileListMax;
    std::vector<std::wstring> m_paths;  // beside m_arrNames, entry by entry
};

// An entry ending in "/" is a location (an address or a folder): the menu
// shows it as written, cut to the display length with "..." when longer.
// Empty for an entry that is not a location.
std::wstring RecentLocationName(const std::wstring& entry);
// The menu text of the number-th entry (from 1): "&<digit> <name>", the
// digit the number's last, an ampersand in the name shown as itself.
std::wstring RecentMenuText(int number, const std::wstring& name);
