#pragma once
// Records the accessibility events raised on this thread, from `first` to
// `last`, while a recorder lives; the events of one window's child in order.
#include <windows.h>

#include <vector>

#include "WindowTestKit.h"

namespace pctest {

struct WinEvent {
    DWORD event;
    HWND window;
    LONG object, child;
};

inline std::vector<WinEvent> g_winEvents;

inline void CALLBACK RecordWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    g_winEvents.push_back({event, window, object, child});
}

class WinEventRecorder {
public:
    explicit WinEventRecorder(DWORD first = EVENT_OBJECT_CREATE, DWORD last = EVENT_OBJECT_NAMECHANGE) {
        g_winEvents.clear();
        m_hook = ::SetWinEventHook(first, last, nullptr, RecordWinEvent, ::GetCurrentProcessId(),
                                   ::GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
    }
    ~WinEventRecorder() {
        if (m_hook)
            ::UnhookWinEvent(m_hook);
    }
    WinEventRecorder(const WinEventRecorder&) = delete;
    WinEventRecorder& operator=(const WinEventRecorder&) = delete;
    // The events for one child id of the window's client object, in order.
    std::vector<DWORD> For(HWND window, LONG child) {
        PumpPending();
        std::vector<DWORD> found;
        for (const WinEvent& e : g_winEvents)
            if (e.window == window && e.object == OBJID_CLIENT && e.child == child)
                found.push_back(e.event);
        return found;
    }
    void Clear() {
        PumpPending();
        g_winEvents.clear();
    }

private:
    HWINEVENTHOOK m_hook = nullptr;
};

}  // namespace pctest
