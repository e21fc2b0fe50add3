/*
 * Keeps each recent file twice, as an 8-bit name in the base class's m_arrNames and as a UTF-16
 * path in m_paths at the same index. PathAt decides which of the two counts, and SyncPaths applies
 * that decision to all entries before they are compared, moved or written. Remembering a file runs
 * through SelectKey, ReadList, an add and WriteListChecked, in that order, since one object serves
 * two keys in the store.
 */
#include "services/content/RecentFileList.h"

#include <algorithm>

#include "services/settings/ProfileStore.h"
#include "framework/FwPath.h"
#include "uilib/text/WideString.h"

namespace {

// Long enough for any path the program opens (\\?\ paths included).
constexpr std::size_t kMaxWidePath = 32768;
constexpr char kDisplayNum[] = "DisplayNum";

bool IsNetAddress(const char* path) {
    return ::_strnicmp(path, "http://", 7) == 0 || ::_strnicmp(path, "ftp://", 6) == 0;
}

}  // namespace

// m_paths takes its length from m_nSize, which the base constructor has set by then; a negative
// size gives no entries. The store is held by reference and must outlive the list.
CRecentFileList::CRecentFileList(CProfileStore& store, int size)
    : CFwRecentFileList(kRecentCardFilesCommand, kRecentFileListKey, "File%d", std::min(size, kRecentFileListMax),
                        kRecentDisplayLength),
      m_store(store), m_paths(static_cast<std::size_t>(std::max(m_nSize, 0))) {}

void CRecentFileList::SelectKey(int kind) {
    m_strSectionName = kind == 1 ? kRecentFileListKey : kRecentFileListQnrKey;
}

// The inner max keeps the upper bound from falling below 1, as std::clamp needs; a list of size 0
// gives 1.
int CRecentFileList::Clamp(int count) const { return std::clamp(count, 1, std::max(1, m_nSize)); }

void CRecentFileList::Add(const char* path) {
    if (!path || !*path || m_nSize == 0)
        return;
    CString entry = path;
    if (!IsNetAddress(path)) {
        CString full;
        // A full path lets the same file be recognised however it was written; if none can be
        // made, the path is kept as given.
        if (FwMakeFullPath(full, path))
            entry = full;
    }
    AddEntry(Cp932ToWide(entry.GetString()));
}

// Adding C to A, B, C, D finds it at 2 and gives C, A, B, D. A path that is not there uses the
// last index, so the final entry drops out. Needs at least one slot, which both callers check.
void CRecentFileList::AddEntry(const std::wstring& path) {
    SyncPaths();
    int found = m_nSize - 1;
    for (int i = 0; i < m_nSize; ++i) {
        // Compared without regard to case and by code unit, not by the user's language; empty
        // slots are passed over.
        if (!m_paths[i].empty() &&
            ::CompareStringOrdinal(m_paths[i].c_str(), -1, path.c_str(), -1, TRUE) == CSTR_EQUAL) {
            found = i;
            break;
        }
    }
    for (int i = found; i > 0; --i) {
        m_paths[i] = m_paths[i - 1];
        m_arrNames[i] = m_arrNames[i - 1];
    }
    m_paths[0] = path;
    m_arrNames[0] = WideToCp932(path).c_str();
}

void CRecentFileList::Remove(int index) {
    SyncPaths();
    if (index < 0 || index >= m_nSize)
        return;
    CFwRecentFileList::Remove(index);
    // The base class removes the 8-bit name; the same step is made here, with an empty entry added
    // at the end so that m_paths keeps m_nSize entries.
    m_paths.erase(m_paths.begin() + index);
    m_paths.emplace_back();
}

std::wstring CRecentFileList::PathAt(int index) const {
    // An empty 8-bit name means no entry, even if a UTF-16 path is still stored beside it.
    if (index < 0 || index >= m_nSize || m_arrNames[index].IsEmpty())
        return {};
    const std::wstring& path = m_paths[static_cast<std::size_t>(index)];
    // A name changed directly (or by an older program) wins over a path that no longer matches it.
    if (!path.empty() && WideToCp932(path) == m_arrNames[index].GetString())
        return path;
    return Cp932ToWide(m_arrNames[index].GetString());
}

std::wstring CRecentFileList::MenuName(int index, const char* folder, int folderLength) const {
    const std::wstring entry = PathAt(index);
    if (entry.empty())
        return {};
    if (std::wstring location = RecentLocationName(entry); !location.empty())
        return location;
    CString name;
    if (!GetDisplayName(name, index, folder, folderLength))
        return {};
    return Cp932ToWide(name.GetString());
}

std::wstring RecentLocationName(const std::wstring& entry) {
    if (entry.empty() || entry.back() != L'/')
        return {};
    if (entry.size() <= static_cast<std::size_t>(kRecentDisplayLength))
        return entry;
    // Three characters are given up for the dots: an entry of 40 keeps its first 27 and comes out
    // at 30.
    return entry.substr(0, kRecentDisplayLength - 3) + L"...";
}

// Number 12 with the name "A&B" gives "&2 A&&B"; number 10 gets the digit 0.
std::wstring RecentMenuText(int number, const std::wstring& name) {
    std::wstring text = L"&" + std::to_wstring(number % 10) + L" ";
    for (wchar_t c : name) {
        text += c;
        if (c == L'&')
            text += L'&';
    }
    return text;
}

void CRecentFileList::SyncPaths() {
    for (int i = 0; i < m_nSize; ++i)
        m_paths[static_cast<std::size_t>(i)] = PathAt(i);
}

CString CRecentFileList::WideEntryName(int index) const {
    CString name;
    name.Format("FileW%d", index + 1);
    return name;
}

void CRecentFileList::ReadList() {
    for (int i = 0; i < m_nSize; ++i) {
        char buffer[MAX_PATH + 1] = {};
        if (m_store.GetString(m_strSectionName, EntryName(i), buffer, MAX_PATH + 1, nullptr) > 0)
            m_arrNames[i] = buffer;
        else
            m_arrNames[i].Empty();
        std::wstring wide(kMaxWidePath, L'\0');
        const int bytes = m_store.GetBinary(m_strSectionName, WideEntryName(i), wide.data(),
                                            static_cast<std::uint32_t>(wide.size() * sizeof(wchar_t)));
        // The store answers in bytes, so the length is halved into characters. A missing value
        // leaves the path empty, and PathAt then falls back to the 8-bit name.
        wide.resize(bytes > 0 ? static_cast<std::size_t>(bytes) / sizeof(wchar_t) : 0);
        m_paths[static_cast<std::size_t>(i)] = wide;
    }
    // The starting value and the default are both 16; Clamp then brings the count down to the size
    // of this list.
    int shown = kRecentFileListMax;
    m_store.GetInt(m_strSectionName, kDisplayNum, &shown, kRecentFileListMax);
    m_nDisplayNum = Clamp(shown);
}

void CRecentFileList::WriteList() { WriteListChecked(); }

bool CRecentFileList::WriteListChecked() {
    SyncPaths();
    bool ok = true;
    for (int i = 0; i < m_nSize; ++i) {
        const std::wstring& path = m_paths[static_cast<std::size_t>(i)];
        // The write stands before "&& ok", so one failure does not stop the rest. Empty entries
        // are written too, which clears the values of removed ones.
        ok = m_store.SetString(m_strSectionName, EntryName(i), m_arrNames[i]) && ok;
        ok = m_store.SetBinary(m_strSectionName, WideEntryName(i), path.data(),
                               static_cast<std::uint32_t>(path.size() * sizeof(wchar_t))) && ok;
    }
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
    // Must come before the add: every entry is written back under the selected key, and without a
    // fresh read those of the other key would land there.
    ReadList();
    Add(path);
    return WriteListChecked();
}

bool CRecentFileList::AddToRecentFiles(const std::wstring& path, int kind) {
    if (path.empty() || m_nSize == 0)
        return false;
    SelectKey(kind);
    ReadList();
    std::wstring entry = path;
    // The 8-bit form serves only to test for an address; the entry itself stays in UTF-16.
    if (!IsNetAddress(WideToCp932(path).c_str())) {
        std::wstring full(kMaxWidePath, L'\0');
        const DWORD length = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        // 0 means failure, and a length not below the buffer's is the size that would have been
        // needed, with no path delivered. In both cases the path stays as given.
        if (length > 0 && length < full.size())
            entry.assign(full.data(), length);
    }
    AddEntry(entry);
    return WriteListChecked();
}
