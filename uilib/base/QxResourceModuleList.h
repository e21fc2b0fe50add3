#pragma once
// The application's ordered list of resource modules: resource-only files
// loaded as data files, asked before the program for every library resource.
#include <windows.h>

#include "framework/String.h"

class CQxResourceModule {
public:
    explicit CQxResourceModule(const char* path) : m_strPath(path) {}

    const CString& GetPath() const { return m_strPath; }
    HMODULE GetModule() const { return m_hModule; }
    CQxResourceModule* GetNext() const { return m_pNext; }
    // Loads the file as data when it is not loaded; null when that fails.
    HMODULE EnsureLoaded();
    // FreeLibrary's result; the entry stays, unloaded.
    BOOL Release();

private:
    friend class CQxResourceModuleList;
    CString m_strPath;
    HMODULE m_hModule = nullptr;
    CQxResourceModule* m_pNext = nullptr;
};

class CQxResourceModuleList {
public:
    CQxResourceModuleList() = default;
    ~CQxResourceModuleList() { RemoveAll(); }
    CQxResourceModuleList(const CQxResourceModuleList&) = delete;
    CQxResourceModuleList& operator=(const CQxResourceModuleList&) = delete;

    // LoadLibraryExA as a data file; null on failure (the list is unchanged).
    // An entry with the path takes the handle; otherwise one is appended.
    HMODULE Load(const char* path);
    // Frees and removes the entry of the path: FreeLibrary's result, 1 when
    // it was not loaded or no entry has the path.
    BOOL Unload(const char* path);
    // The first entry that is unloaded or holds the module (any loaded one
    // for null) is freed and removed: FreeLibrary's result, 0 when it was not
    // loaded or the list is empty.
    BOOL UnloadByHandle(HMODULE module);
    void RemoveAll();
    // Paths compare without regard to case (double-byte aware).
    CQxResourceModule* Find(const char* path) const;
    CQxResourceModule* GetHead() const { return m_pHead; }
    int GetCount() const;

private:
    void Remove(CQxResourceModule* entry);
    CQxResourceModule* m_pHead = nullptr;
};
