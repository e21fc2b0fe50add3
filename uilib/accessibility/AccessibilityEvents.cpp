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
