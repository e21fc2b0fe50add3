/*
 * Keeps a newest-first list of file names in the profile store, under one of two keys. Both keys
 * share one array of names, so AddToRecentFiles selects the key and reads it in before it adds and
 * writes back. Add by itself changes only memory.
 */
#include "app/content/RecentFileList.h"

#include <algorithm>

#include "app/settings/ProfileStore.h"
#include "framework/FwPath.h"

namespace {

constexpr int kDisplayLength = 30;
constexpr char kDisplayNum[] = "DisplayNum";

bool IsNetAddress(const char* path) {
    return ::_strnicmp(path, "http://", 7) == 0 || ::_strnicmp(path, "ftp://", 6) == 0;
}

}  // namespace

CRecentFileList::CRecentFileList(CProfileStore& store, int size)
    : CFwRecentFileList(kRecentCardFilesCommand, kRecentFileListKey, "File%d", std::min(size, kRecentFileListMax),
                        kDisplayLength),
      m_store(store) {}

void CRecentFileList::SelectKey(int kind) {
    m_strSectionName = kind == 1 ? kRecentFileListKey : kRecentFileListQnrKey;
}

// The inner max keeps the upper bound at 1 even for a list of size 0, because std::clamp needs a
// lower bound that is not above the upper.
int CRecentFileList::Clamp(int count) const { return std::clamp(count, 1, std::max(1, m_nSize)); }

void CRecentFileList::Add(const char* path) {
    if (!path || !*path || m_nSize == 0)
        return;
    CString entry = path;
    if (!IsNetAddress(path)) {
        CString full;
        if (FwMakeFullPath(full, path))
            entry = full;
    }
    // Without a match the last slot is given up, so the oldest entry drops out. With A, B, C held,
    // adding C finds 2 and gives C, A, B; adding D gives D, A, B.
    int found = m_nSize - 1;
    for (int i = 0; i < m_nSize; ++i) {
        if (!m_arrNames[i].IsEmpty() && FwSamePath(m_arrNames[i], entry)) {
            found = i;
            break;
        }
    }
    for (int i = found; i > 0; --i)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = entry;
}

void CRecentFileList::ReadList() {
    for (int i = 0; i < m_nSize; ++i) {
        char buffer[MAX_PATH + 1] = {};
        if (m_store.GetString(m_strSectionName, EntryName(i), buffer, MAX_PATH + 1, nullptr) > 0)
            m_arrNames[i] = buffer;
        else
            m_arrNames[i].Empty();
    }
    int shown = kRecentFileListMax;
    m_store.GetInt(m_strSectionName, kDisplayNum, &shown, kRecentFileListMax);
    m_nDisplayNum = Clamp(shown);
}

void CRecentFileList::WriteList() { WriteListChecked(); }

bool CRecentFileList::WriteListChecked() {
    bool ok = true;
    for (int i = 0; i < m_nSize; ++i)
        ok = m_store.SetString(m_strSectionName, EntryName(i), m_arrNames[i]) && ok;
    return m_store.SetInt(m_strSectionName, kDisplayNum, m_nDisplayNum) && ok;
}

bool CRecentFileList::SetDisplayNum(int count) {
    m_nDisplayNum = Clamp(count);
    return m_store.SetInt(m_strSectionName, kDisplayNum, m_nDisplayNum);
}

bool CRecentFileList::AddToRecentFiles(const char* path, int kind) {
    if (!path || !*path)
        return false;
    SelectKey(kind);
    ReadList();
    Add(path);
    return WriteListChecked();
}
