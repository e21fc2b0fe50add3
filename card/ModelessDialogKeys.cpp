#include "card/ModelessDialogKeys.h"

#include <algorithm>
#include <vector>

namespace {

// The thread's dialogs and its one hook, there while any dialog is.
thread_local std::vector<HWND> g_dialogs;
thread_local HHOOK g_hook = nullptr;

HWND DialogOf(HWND window)
{
    for (HWND dialog : g_dialogs)
        if (window == dialog || ::IsChild(dialog, window))
            return dialog;
    return nullptr;
}

LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto* msg = reinterpret_cast<MSG*>(lParam);
    // Only a key taken off the queue for one of the dialogs.
    if (code == HC_ACTION && wParam == PM_REMOVE && msg && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST)
        if (HWND dialog = DialogOf(msg->hwnd); dialog && ::IsDialogMessageW(dialog, msg)) {
            // Handled: the loop dispatches nothing.
            msg->message = WM_NULL;
            msg->wParam = 0;
            msg->lParam = 0;
        }
    return ::CallNextHookEx(g_hook, code, wParam, lParam);
}

}  // namespace

CModelessDialogKeys::CModelessDialogKeys(HWND dialog) : m_dialog(dialog)
{
    g_dialogs.push_back(dialog);
    if (!g_hook)
        g_hook = ::SetWindowsHookExW(WH_GETMESSAGE, &GetMessageHook, nullptr, ::GetCurrentThreadId());
}

CModelessDialogKeys::~CModelessDialogKeys()
{
    g_dialogs.erase(std::remove(g_dialogs.begin(), g_dialogs.end(), m_dialog), g_dialogs.end());
    if (g_dialogs.empty() && g_hook) {
        ::UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
    }
}
