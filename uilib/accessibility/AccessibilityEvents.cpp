#include "uilib/accessibility/AccessibilityEvents.h"

BOOL CallNotifyWinEvent(DWORD event, HWND window, LONG objectId, LONG childId) {
    using NotifyFn = void(WINAPI*)(DWORD, HWND, LONG, LONG);
    HMODULE user32 = ::GetModuleHandleA("user32.dll");
    if (!user32)
        return FALSE;
    auto notify = reinterpret_cast<NotifyFn>(reinterpret_cast<void*>(::GetProcAddress(user32, "NotifyWinEvent")));
    if (!notify)
        return FALSE;
    notify(event, window, objectId, childId);
    return TRUE;
}

BOOL NotifyWinEventIfEnabled(DWORD event, HWND window, LONG objectId, LONG childId) {
    DWORD flags = 0;
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Corvanta\\Common\\Accessibility", 0, KEY_READ, &key) ==
        ERROR_SUCCESS) {
        DWORD type = 0, value = 0, size = sizeof value;
        if (::RegQueryValueExA(key, "EventFlags", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) ==
                ERROR_SUCCESS &&
            type == REG_DWORD && size == sizeof value)
            flags = value;
        ::RegCloseKey(key);
    }
    if (!(flags & (1u << (event % 32))))
        return FALSE;
    return CallNotifyWinEvent(event, window, objectId, childId);
}
