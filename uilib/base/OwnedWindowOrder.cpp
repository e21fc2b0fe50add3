#include "uilib/base/OwnedWindowOrder.h"

#include <algorithm>
#include <vector>

namespace {

// The owner may be raised at any answer of the display server (the
// activation's, a click's), so the order is looked at again while the active
// window owns shown windows; the look is a walk over a few windows.
constexpr UINT kCheckPeriodMs = 50;

thread_local HHOOK t_hook = nullptr;
thread_local HWND t_activated = nullptr;
thread_local UINT_PTR t_timer = 0;

bool IsOwnedBy(HWND window, HWND owner) {
    for (HWND up = ::GetWindow(window, GW_OWNER); up; up = ::GetWindow(up, GW_OWNER))
        if (up == owner)
            return true;
    return false;
}

// The shown windows of this thread that owner owns.
std::vector<HWND> OwnedWindows(HWND owner) {
    struct Search {
        HWND owner;
        std::vector<HWND> owned;
    } search{owner, {}};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND w, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (w != s->owner && ::IsWindowVisible(w) && IsOwnedBy(w, s->owner))
                s->owned.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.owned;
}

void StopChecking() {
    if (t_timer)
        ::KillTimer(nullptr, t_timer);
    t_timer = 0;
    t_activated = nullptr;
}

// Puts those of the owned windows that stand below owner back above it, in
// the order they had.
void LiftBelow(HWND owner, std::vector<HWND> owned) {
    // Those below the owner, nearest first; the walk ends once all are seen.
    std::vector<HWND> below;
    for (HWND w = ::GetWindow(owner, GW_HWNDNEXT); w && !owned.empty(); w = ::GetWindow(w, GW_HWNDNEXT))
        if (auto found = std::find(owned.begin(), owned.end(), w); found != owned.end()) {
            below.push_back(w);
            owned.erase(found);
        }
    // The lowest first, so that each lands above the one lifted before it.
    for (auto w = below.rbegin(); w != below.rend(); ++w)
        ::SetWindowPos(*w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CALLBACK CheckOrder(HWND, UINT, UINT_PTR, DWORD) {
    std::vector<HWND> owned;
    if (t_activated && ::IsWindow(t_activated) && ::IsWindowVisible(t_activated))
        owned = OwnedWindows(t_activated);
    if (owned.empty()) {
        StopChecking();
        return;
    }
    LiftBelow(t_activated, std::move(owned));
}

LRESULT CALLBACK WatchActivation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        t_activated = reinterpret_cast<HWND>(wParam);
        // A thread timer: it runs in whatever loop pumps, a dialog's too.
        if (!t_timer)
            t_timer = ::SetTimer(nullptr, 0, kCheckPeriodMs, &CheckOrder);
    }
    return ::CallNextHookEx(t_hook, code, wParam, lParam);
}

}  // namespace

bool KeepOwnedWindowsAbove() {
    if (!t_hook)
        t_hook = ::SetWindowsHookExW(WH_CBT, &WatchActivation, nullptr, ::GetCurrentThreadId());
    return t_hook != nullptr;
}

void StopKeepingOwnedWindowsAbove() {
    StopChecking();
    if (t_hook)
        ::UnhookWindowsHookEx(t_hook);
    t_hook = nullptr;
}
