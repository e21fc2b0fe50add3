#pragma once
// user32 functions that older systems lack, looked up by name at every call
// so that the program starts without them.
#include <windows.h>

class CQxUser32Entries {
public:
    ~CQxUser32Entries() { Unload(); }

    // Loads "USER32.DLL" on the first call only (a failed load is not retried).
    HMODULE GetModule();
    // 0 when the module or the function is missing.
    BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);
    void NotifyWinEvent(DWORD event, HWND hwnd, LONG objectId, LONG childId);
    BOOL GetComboBoxInfo(HWND combo, COMBOBOXINFO* info);
    // FreeLibrary's result, 0 when nothing was held; never loads again.
    BOOL Unload();

    // The process-wide object.
    static CQxUser32Entries& Instance();

private:
    FARPROC Lookup(const char* name);
    BOOL m_bLoaded = FALSE;
    HMODULE m_hModule = nullptr;
};
