/*
 * Keeps one hidden popup per thread in a TLS slot and uses it as the owner of dialogs made while
 * the current module state is not the application's. GetThreadOwnerWindow reuses that popup as
 * long as its owner is still the root of the main window, and otherwise replaces it. Destruction
 * passes through PostNcDestroy, which empties the slot before the object is deleted. While it
 * lives, the popup offers messages to the windows below it and carries its own enabled state over
 * to the windows it owns.
 */
#include "uilib/base/QxThreadOwnerWnd.h"


#include "framework/FwException.h"
#include "framework/FwState.h"
#include "framework/FwWinApp.h"

namespace {

// The slot is allocated at static initialisation and freed once at exit.
struct OwnerSlot {
    DWORD index = ::TlsAlloc();
    ~OwnerSlot() {
        if (index == TLS_OUT_OF_INDEXES)
            return;
        auto* window = static_cast<CQxThreadOwnerWnd*>(::TlsGetValue(index));
        ::TlsSetValue(index, nullptr);
        if (window) {
            // The framework's thread state is gone by now: the window dies
            // with the process, only the object is freed.
            window->m_hWnd = nullptr;
            delete window;
        }
        ::TlsFree(index);
        index = TLS_OUT_OF_INDEXES;
    }
} g_slot;

CQxThreadOwnerWnd* SlotWindow() {
    return g_slot.index == TLS_OUT_OF_INDEXES ? nullptr : static_cast<CQxThreadOwnerWnd*>(::TlsGetValue(g_slot.index));
}

// The main window may itself be a child, so its root is taken; null when there is no application
// or main window.
HWND MainTopLevel() {
    CFwWinApp* app = FwGetApp();
    HWND main = app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
    return main ? ::GetAncestor(main, GA_ROOT) : nullptr;
}

}  // namespace

HWND GetThreadOwnerWindow() {
    if (g_slot.index == TLS_OUT_OF_INDEXES)
        return nullptr;
    HWND owner = MainTopLevel();
    if (CQxThreadOwnerWnd* old = SlotWindow()) {
        // With no main window owner is null, which matches a popup that was made without an owner,
        // so that one is reused too.
        if (::IsWindow(old->m_hWnd) && ::GetWindow(old->m_hWnd, GW_OWNER) == owner)
            return old->m_hWnd;
        ::TlsSetValue(g_slot.index, nullptr);
        // A live window is only destroyed, since PostNcDestroy deletes the object. The direct
        // delete is for an object whose window is already gone.
        if (::IsWindow(old->m_hWnd))
            old->DestroyWindow();
        else
            delete old;
    }
    CQxThreadOwnerWnd* window = nullptr;
    try {
        window = new CQxThreadOwnerWnd;
        const char* className = FwMakeWindowClass(0);
        if (!window->CreateEx(0, className, "", WS_POPUP, 0, 0, 0, 0, owner, nullptr)) {
            delete window;
            return nullptr;
        }
    } catch (CFwException* e) {
        e->Delete();
        delete window;
        return nullptr;
    }
    ::TlsSetValue(g_slot.index, window);
    return window->m_hWnd;
}

// The dialog argument is not used: the module state alone decides. The result may be null in
// either case.
HWND GetDialogOwner(CFwWnd*) {
    if (FwGetModuleState() != FwAppModuleState())
        return GetThreadOwnerWindow();
    CFwWinApp* app = FwGetApp();
    return app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
}

void DestroyThreadOwnerWindow(CQxThreadOwnerWnd* window) {
    if (g_slot.index != TLS_OUT_OF_INDEXES && SlotWindow() == window)
        ::TlsSetValue(g_slot.index, nullptr);
    delete window;
}

void CQxThreadOwnerWnd::PostNcDestroy() { DestroyThreadOwnerWindow(this); }

BOOL CQxThreadOwnerWnd::PreTranslateMessage(MSG* msg) {
    // For a popup GetParent returns the owner, so the walk climbs from a control through its
    // dialog up to this window. Handles without a permanent object are passed over, and the first
    // object that takes the message ends the walk.
    for (HWND hwnd = msg->hwnd; hwnd && hwnd != m_hWnd; hwnd = ::GetParent(hwnd)) {
        CFwWnd* wnd = CFwWnd::FromHandlePermanent(hwnd);
        if (wnd && wnd != this && wnd->PreTranslateMessage(msg))
            return TRUE;
    }
    return FALSE;
}

namespace {

struct EnableOwned {
    HWND owner;
    BOOL enable;
};

BOOL CALLBACK EnableOwnedWindow(HWND hwnd, LPARAM lParam) {
    auto* state = reinterpret_cast<EnableOwned*>(lParam);
    // Both states are reduced to true or false before comparing, so a window already in the wanted
    // state is not switched again.
    if (hwnd != state->owner && ::GetWindow(hwnd, GW_OWNER) == state->owner &&
        (::IsWindowEnabled(hwnd) != FALSE) != (state->enable != FALSE))
        ::EnableWindow(hwnd, state->enable);
    return TRUE;
}

}  // namespace

LRESULT CQxThreadOwnerWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = CFwWnd::WindowProc(msg, wParam, lParam);
    // The owned windows follow only after the base class has handled WM_ENABLE, and a nonzero
    // answer to WM_DISABLEMODAL leaves them as they are.
    if (msg == WM_ENABLE && CFwWnd::FromHandlePermanent(m_hWnd) == this &&
        !::SendMessageA(m_hWnd, WM_DISABLEMODAL, 0, 0)) {
        EnableOwned state{m_hWnd, static_cast<BOOL>(wParam)};
        ::EnumThreadWindows(::GetCurrentThreadId(), EnableOwnedWindow, reinterpret_cast<LPARAM>(&state));
    }
    return result;
}
