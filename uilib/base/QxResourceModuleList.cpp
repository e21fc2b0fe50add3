#include "uilib/base/QxResourceModuleList.h"

#include <mbstring.h>

HMODULE CQxResourceModule::EnsureLoaded() {
    if (!m_hModule)
        m_hModule = ::LoadLibraryExA(m_strPath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    return m_hModule;
}

BOOL CQxResourceModule::Release() {
    if (!m_hModule)
        return TRUE;
    BOOL freed = ::FreeLibrary(m_hModule);
    m_hModule = nullptr;
    return freed;
}

HMODULE CQxResourceModuleList::Load(const char* path) {
    if (!path || !*path)
        return nullptr;
    HMODULE module = ::LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return nullptr;
    if (CQxResourceModule* entry = Find(path)) {
        if (entry->m_hModule && entry->m_hModule != module)
            ::FreeLibrary(entry->m_hModule);
        entry->m_hModule = module;
        return module;
    }
    auto* entry = new CQxResourceModule(path);
    entry->m_hModule = module;
    CQxResourceModule** tail = &m_pHead;
    while (*tail)
        tail = &(*tail)->m_pNext;
    *tail = entry;
    return module;
}

BOOL CQxResourceModuleList::Unload(const char* path) {
    CQxResourceModule* entry = path ? Find(path) : nullptr;
    if (!entry)
        return TRUE;
    BOOL result = entry->Release();
    Remove(entry);
    return result;
}

BOOL CQxResourceModuleList::UnloadByHandle(HMODULE module) {
    for (CQxResourceModule* entry = m_pHead; entry; entry = entry->m_pNext) {
        if (!entry->m_hModule || !module || entry->m_hModule == module) {
            BOOL result = entry->m_hModule ? ::FreeLibrary(entry->m_hModule) : FALSE;
            entry->m_hModule = nullptr;
            Remove(entry);
            return result;
        }
    }
    return FALSE;
}

void CQxResourceModuleList::RemoveAll() {
    UnloadByHandle(nullptr);
    while (m_pHead) {
        m_pHead->Release();
        Remove(m_pHead);
    }
}

CQxResourceModule* CQxResourceModuleList::Find(const char* path) const {
    for (CQxResourceModule* entry = m_pHead; entry; entry = entry->m_pNext) {
        if (_mbsicmp(reinterpret_cast<const unsigned char*>(entry->m_strPath.GetString()),
                     reinterpret_cast<const unsigned char*>(path)) == 0)
            return entry;
    }
    return nullptr;
}

int CQxResourceModuleList::GetCount() const {
    int count = 0;
    for (CQxResourceModule* entry = m_pHead; entry; entry = entry->m_pNext)
        ++count;
    return count;
}

void CQxResourceModuleList::Remove(CQxResourceModule* entry) {
    for (CQxResourceModule** link = &m_pHead; *link; link = &(*link)->m_pNext) {
        if (*link == entry) {
            *link = entry->m_pNext;
            delete entry;
            return;
        }
    }
}
