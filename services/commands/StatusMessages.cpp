/*
 * Keeps the status bar text right while busy messages nest. Showing turns a kind into text, runs
 * it through two shared slots and puts the slots' answer in the bar; restoring goes back one step.
 * Each show needs its restore, which the scope classes pair by lifetime.
 */
#include "services/commands/StatusMessages.h"

#include <windows.h>

#include "framework/FwDefs.h"
#include "framework/FwState.h"
#include "framework/FwWinApp.h"
#include "framework/FwWnd.h"
#include "services/commands/CommandHost.h"
#include "uilib/bars/QxStatusBar.h"

std::wstring StatusMessageText(int kind, const std::wstring& text) {
    switch (kind) {
    case 3: return L"Shift:サイズのみ Ctrl:縦横自由";
    case 4: return L"Shift:縦横 Ctrl:複写";
    case kStatusReading: return text + L"を読込中...";
    case 6: return L"Ctrl:縦横自由";
    case 7: return L"Shift:サイズのみ";
    case kStatusAutoBackup: return L"自動バックアップ中です";
    default: return L"しばらくお待ちください";
    }
}

// With A up, Show(B) copies A to the nested slot and returns A, so B is not displayed. The first
// Restore gives A again and empties that slot, the second gives the empty text.
std::wstring CStatusMessageSlots::Show(const std::wstring& message) {
    if (!m_held.empty())
        m_nested = m_held;
    if (!m_nested.empty())
        return m_nested;
    m_held = message;
    return m_held;
}

std::wstring CStatusMessageSlots::Restore() {
    m_held = m_nested;
    m_nested.clear();
    return m_held;
}

namespace {

CStatusMessageSlots g_slots;

HWND StatusBarWindow() {
    ICommandHost* host = GetCommandHost();
    CQxStatusBar* bar = host ? host->GetStatusBar() : nullptr;
    // A bar object whose window is gone counts as no bar.
    return bar && ::IsWindow(bar->m_hWnd) ? bar->m_hWnd : nullptr;
}

HWND MainWindow() {
    CFwWinApp* app = FwGetApp();
    return app && app->m_pMainWnd && ::IsWindow(app->m_pMainWnd->m_hWnd) ? app->m_pMainWnd->m_hWnd : nullptr;
}

void PutText(const std::wstring& text) {
    HWND bar = StatusBarWindow();
    if (!bar)
        return;
    if (!text.empty())
        ::SetWindowTextW(bar, text.c_str());
    else if (HWND frame = MainWindow())
        ::SendMessageW(frame, WM_SETMESSAGESTRING, FW_IDS_IDLEMESSAGE, 0);  // the frame's idle prompt
    ::UpdateWindow(bar);
}

}  // namespace

void ShowStatusMessage(int kind, const std::wstring& text) { PutText(g_slots.Show(StatusMessageText(kind, text))); }

void RestoreStatusMessage() { PutText(g_slots.Restore()); }

std::wstring HeldStatusMessage() { return g_slots.Held(); }

CBusyTextScope::CBusyTextScope(const std::wstring& name) {
    ShowStatusMessage(kStatusReading, name);
    // Painted directly, without waiting for the message loop that a long read would hold up.
    if (HWND frame = MainWindow())
        ::UpdateWindow(frame);
}
