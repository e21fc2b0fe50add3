/*
 * Reaches three user32 functions through pointers found by name. Each wrapper calls Lookup, which
 * gets the module from GetModule, so the first call of any wrapper loads it. After Unload the load
 * flag stays set, and the wrappers then return FALSE or do nothing.
 */
#include "uilib/base/QxUser32Entries.h"

#include "uilib/base/SystemLibrary.h"

HMODULE CQxUser32Entries::GetModule() {
    if (!m_bLoaded) {
        m_bLoaded = TRUE;
        m_hModule = LoadSystemLibrary("USER32.DLL");
    }
    return m_hModule;
}

FARPROC CQxUser32Entries::Lookup(const char* name) {
    HMODULE module = GetModule();
    return module ? ::GetProcAddress(module, name) : nullptr;
}

BOOL CQxUser32Entries::TrackMouseEvent(TRACKMOUSEEVENT* track) {
    using Fn = BOOL(WINAPI*)(TRACKMOUSEEVENT*);
    auto fn = reinterpret_cast<Fn>(Lookup("TrackMouseEvent"));
    return fn ? fn(track) : FALSE;
}

void CQxUser32Entries::NotifyWinEvent(DWORD event, HWND hwnd, LONG objectId, LONG childId) {
    using Fn = void(WINAPI*)(DWORD, HWND, LONG, LONG);
    if (auto fn = reinterpret_cast<Fn>(Lookup("NotifyWinEvent")))
        fn(event, hwnd, objectId, childId);
}

BOOL CQxUser32Entries::GetComboBoxInfo(HWND combo, COMBOBOXINFO* info) {
    using Fn = BOOL(WINAPI*)(HWND, COMBOBOXINFO*);
    auto fn = reinterpret_cast<Fn>(Lookup("GetComboBoxInfo"));
    return fn ? fn(combo, info) : FALSE;
}

BOOL CQxUser32Entries::Unload() {
    if (!m_hModule)
        return FALSE;
    BOOL freed = ::FreeLibrary(m_hModule);
    // Clearing the handle lets the destructor call Unload again after an explicit call without
    // releasing the module twice.
    m_hModule = nullptr;
    return freed;
}

CQxUser32Entries& CQxUser32Entries::Instance() {
    static CQxUser32Entries entries;
    return entries;
}
