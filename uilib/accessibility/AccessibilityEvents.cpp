#include "uilib/accessibility/AccessibilityEvents.h"

#include <atomic>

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

namespace {
DWORD ReadEventFlags() {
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
    return flags;
}

// The flags as last read, kept for a moment: a list filled with thousands of
// rows raises an event per row, and three registry calls each would make
// filling it slow. A change still takes effect within the moment.
constexpr DWORD kEventFlagsFreshMs = 50;
}  // namespace

BOOL NotifyWinEventIfEnabled(DWORD event, HWND window, LONG objectId, LONG childId) {
    static std::atomic<DWORD> s_flags{0};
    static std::atomic<DWORD> s_readAt{0};
    static std::atomic<bool> s_read{false};
    DWORD now = ::GetTickCount();
    if (!s_read || now - s_readAt >= kEventFlagsFreshMs) {
        s_flags = ReadEventFlags();
        s_readAt = now;
        s_read = true;
    }
    DWORD flags = s_flags;
    if (!(flags & (1u << (event % 32))))
        return FALSE;
    return CallNotifyWinEvent(event, window, objectId, childId);
}
