#pragma once
// CRecentFileList: the recent-file list kept in the user settings, one value
// "File%d" per entry and the number of entries shown ("DisplayNum"). The same
// list object serves the card files' key and the address books' key.
#include <windows.h>

#include "commands/CommandIds.h"
#include "framework/FwRecentFileList.h"

class CProfileStore;

constexpr int kRecentFileListMax = 16;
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

private:
    int Clamp(int count) const;

    CProfileStore& m_store;
    int m_nDisplayNum = kRecentFileListMax;
};
