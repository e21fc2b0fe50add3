/*
 * Keeps recently used file paths in a fixed-size array, newest at index 0, and shows them in a
 * menu. ReadList fills the array from the profile, Add and Remove change it in memory, and only
 * WriteList stores it, so changes are lost unless it is called. UpdateMenu makes the items through
 * GetDisplayName and stops at the first slot without a name, so an empty slot in the middle hides
 * those after it.
 */
#include "framework/FwRecentFileList.h"

#include "framework/FwCmdTarget.h"
#include "framework/FwMenu.h"
#include "framework/FwPath.h"
#include "framework/FwWinApp.h"

namespace {

// Menu text shows '&' only when doubled.
CString DoubleAmpersands(const CString& text) {
    // Steps by whole characters, so only a single-byte '&' is doubled: "R&D.txt" becomes
    // "R&&D.txt".
    CString result;
    const char* p = text;
    for (int i = 0; p[i];) {
        int next = FwNextCharIndex(p, i);
        if (next == i + 1 && p[i] == '&') {
            result += '&';
        }
        result += CString(p + i, next - i);
        i = next;
    }
    return result;
}

}  // namespace

// A size of zero or less still allocates one string, so m_arrNames is a real array, while m_nSize
// of 0 makes the methods treat the list as empty.
CFwRecentFileList::CFwRecentFileList(UINT startId, const char* section, const char* entryFormat, int size,
                                     int maxDisplayLength)
    : m_arrNames(new CString[size > 0 ? size : 1]),
      m_strSectionName(section),
      m_strEntryFormat(entryFormat),
      m_nStart(startId),
      m_nSize(size > 0 ? size : 0),
      m_nMaxDisplayLength(maxDisplayLength) {}

CFwRecentFileList::~CFwRecentFileList() {
    delete[] m_arrNames;
}

void CFwRecentFileList::Add(const char* path) {
    if (!path || !*path || m_nSize == 0) {
        return;
    }
    CString full;
    if (!FwMakeFullPath(full, path)) {
        full = path;
    }
    // Without a match the last slot is given up, so the oldest entry drops out. From A, B, C, D,
    // adding C gives C, A, B, D; adding E gives E, A, B, C.
    int found = m_nSize - 1;
    for (int i = 0; i < m_nSize; ++i) {
        if (!m_arrNames[i].IsEmpty() && FwSamePath(m_arrNames[i], full)) {
            found = i;
            break;
        }
    }
    for (int i = found; i > 0; --i) {
        m_arrNames[i] = m_arrNames[i - 1];
    }
    m_arrNames[0] = full;
}

void CFwRecentFileList::Remove(int index) {
    if (index < 0 || index >= m_nSize) {
        return;
    }
    for (int i = index; i < m_nSize - 1; ++i) {
        m_arrNames[i] = m_arrNames[i + 1];
    }
    m_arrNames[m_nSize - 1].Empty();
}

BOOL CFwRecentFileList::GetDisplayName(CString& name, int index, const char* curDir, int curDirLen,
                                       BOOL atLeastName) const {
    name.Empty();
    if (index < 0 || index >= m_nSize || m_arrNames[index].IsEmpty()) {
        return FALSE;
    }
    const CString& path = m_arrNames[index];
    CString shown = path;
    if (curDir && curDirLen > 0 && curDirLen < path.GetLength() &&
        path.Left(curDirLen).CompareNoCase(CString(curDir, curDirLen)) == 0) {
        CString rest = path.Mid(curDirLen);
        // A root such as "C:\" already ends in the separator, so one is stripped only when
        // present.
        if (rest[0] == '\\') {
            rest = rest.Mid(1);
        }
        // Only files directly in the current folder lose their folder.
        if (rest.Find('\\') < 0 && !rest.IsEmpty()) {
            shown = rest;
        }
    }
    name = FwAbbreviatePath(shown, m_nMaxDisplayLength, atLeastName);
    return !name.IsEmpty();
}

void CFwRecentFileList::UpdateMenu(CFwCmdUI* cmdUI) {
    CFwMenu* menu = cmdUI->m_pMenu;
    if (!menu) {
        cmdUI->Enable(m_nSize > 0 && !m_arrNames[0].IsEmpty());
        return;
    }
    // Read once, while the placeholder is still in the menu; the code below replaces it with file
    // items.
    if (m_strOriginal.IsEmpty()) {
        menu->GetMenuString(cmdUI->m_nIndex, m_strOriginal, MF_BYPOSITION);
    }
    if (m_nSize == 0 || m_arrNames[0].IsEmpty()) {
        if (!m_strOriginal.IsEmpty()) {
            cmdUI->SetText(m_strOriginal);
        }
        cmdUI->Enable(FALSE);
        return;
    }
    // Covers the whole id range, since the number of items inserted last time is not kept.
    for (int i = 0; i < m_nSize; ++i) {
        menu->DeleteMenu(m_nStart + static_cast<UINT>(i), MF_BYCOMMAND);
    }
    char curDir[MAX_PATH] = {};
    int curDirLen = static_cast<int>(::GetCurrentDirectoryA(MAX_PATH, curDir));
    // A result this large is the buffer size needed, not a length, and curDir holds no usable
    // path; 0 turns off the folder shortening.
    if (curDirLen >= MAX_PATH) {
        curDirLen = 0;
    }
    int inserted = 0;
    for (int i = 0; i < m_nSize; ++i) {
        CString name;
        if (!GetDisplayName(name, i, curDir, curDirLen)) {
            break;
        }
        CString text;
        // The tenth entry gets the digit 0, and the eleventh gets 1 again.
        text.Format("&%d %s", (i + 1) % 10, DoubleAmpersands(name).GetString());
        menu->InsertMenu(cmdUI->m_nIndex + static_cast<UINT>(inserted), MF_STRING | MF_BYPOSITION,
                         m_nStart + static_cast<UINT>(i), text);
        ++inserted;
    }
    // Leaves the index on the last inserted item: three entries inserted at 5, 6 and 7 leave 7.
    // The item count has changed too, so the caller's limit is renewed.
    cmdUI->m_nIndex += static_cast<UINT>(inserted > 0 ? inserted - 1 : 0);
    cmdUI->m_nIndexMax = static_cast<UINT>(menu->GetMenuItemCount());
    cmdUI->m_bEnableChanged = TRUE;
}

CString CFwRecentFileList::EntryName(int index) const {
    CString entry;
    entry.Format(m_strEntryFormat, index + 1);
    return entry;
}

void CFwRecentFileList::ReadList() {
    CFwWinApp* app = FwGetApp();
    if (!app) {
        return;
    }
    for (int i = 0; i < m_nSize; ++i) {
        m_arrNames[i] = app->GetProfileString(m_strSectionName, EntryName(i), "");
    }
}

void CFwRecentFileList::WriteList() {
    CFwWinApp* app = FwGetApp();
    if (!app) {
        return;
    }
    // Empty slots are passed on as well, as null, so that a shortened list also reaches entries
    // written for a longer one.
    for (int i = 0; i < m_nSize; ++i) {
        app->WriteProfileString(m_strSectionName, EntryName(i),
                                m_arrNames[i].IsEmpty() ? nullptr : m_arrNames[i].GetString());
    }
}
