#pragma once
// CFwRecentFileList: the most-recently-used file names, newest first, with
// their menu items. The library derives its own list and overrides Add,
// UpdateMenu, ReadList and WriteList.
#include <windows.h>

#include "framework/FwObject.h"
#include "framework/String.h"

class CFwCmdUI;

class CFwRecentFileList : public CFwObject {
public:
    // startId: command id of the first entry; section and entryFormat
    // ("File%d", numbered from 1) name the profile values.
    CFwRecentFileList(UINT startId, const char* section, const char* entryFormat, int size,
                      int maxDisplayLength = 30);
    ~CFwRecentFileList() override;
    CFwRecentFileList(const CFwRecentFileList&) = delete;
    CFwRecentFileList& operator=(const CFwRecentFileList&) = delete;

    int GetSize() const { return m_nSize; }
    CString& operator[](int index) { return m_arrNames[index]; }
    const CString& operator[](int index) const { return m_arrNames[index]; }

    // Full path to the front; the same file further down is removed.
    virtual void Add(const char* path);
    // Removes the entry and moves later ones up.
    virtual void Remove(int index);
    // Replaces the placeholder item of the menu with one item per entry
    // ("&1 name"), or shows the placeholder disabled when the list is empty.
    virtual void UpdateMenu(CFwCmdUI* cmdUI);
    // Through the application's profile values.
    virtual void ReadList();
    virtual void WriteList();

    // The file title for the menu: the name alone when the file is in
    // curDir (curDirLen bytes), else the path, shortened to the display
    // length. FALSE when no name can be made.
    virtual BOOL GetDisplayName(CString& name, int index, const char* curDir, int curDirLen,
                                BOOL atLeastName = TRUE) const;

    CString* m_arrNames;
    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart;
    int m_nSize;
    int m_nMaxDisplayLength;
    CString m_strOriginal;  // the placeholder item's text

protected:
    // The profile entry of an index ("File1" for 0).
    CString EntryName(int index) const;
};
