/*
 * Drives a thread's message loop: Run alternates between idle turns while the queue is empty and
 * pumping until it is empty again. PumpMessage offers a message to PreTranslateMessage, which
 * feeds tool tips and the window chain, and dispatches it if nobody consumed it. IsIdleMessage
 * then decides whether idle work starts over. Construction makes the object the thread's current
 * one, and destruction restores the one before it.
 */
#include "framework/FwUiThread.h"

#include "framework/FwState.h"
#include "framework/FwToolTips.h"
#include "framework/FwWinApp.h"
#include "framework/FwWnd.h"

FW_IMPLEMENT_DYNAMIC(CFwUiThread, CFwCmdTarget)

namespace {

// Sends WM_IDLEUPDATECMDUI to the descendants that asked for it.
BOOL CALLBACK IdleUpdateChild(HWND hwnd, LPARAM) {
    CFwWnd* wnd = CFwWnd::FromHandlePermanent(hwnd);
    if (wnd && (wnd->m_nFlags & FW_WNDF_IDLEUPDATE) && ::IsWindowVisible(hwnd)) {
        ::SendMessageW(hwnd, WM_IDLEUPDATECMDUI, TRUE, 0);
    }
    // TRUE keeps the enumeration going past windows that were skipped.
    return TRUE;
}

}  // namespace

CFwUiThread::CFwUiThread() {
    FwThreadState* ts = FwGetThreadState();
    m_pPreviousThread = ts->m_pCurrentThread;
    ts->m_pCurrentThread = this;
}

CFwUiThread::~CFwUiThread() {
    if (m_bDetachedFromThread) {
        return;
    }
    FwThreadState* ts = FwGetThreadState();
    // Restore only from the top: if a later object is current, it must stay so.
    if (ts->m_pCurrentThread == this) {
        ts->m_pCurrentThread = m_pPreviousThread;
    }
}

BOOL CFwUiThread::InitInstance() {
    return FALSE;
}

int CFwUiThread::ExitInstance() {
    FwGetThreadState()->DeleteTemporaryObjects();
    return m_nExitCode;
}

BOOL CFwUiThread::PumpMessage() {
    if (!::GetMessageW(&m_msgCur, nullptr, 0, 0)) {
        m_nExitCode = static_cast<int>(m_msgCur.wParam);
        return FALSE;
    }
    FwGetThreadState()->m_msgCur = m_msgCur;
    // The kick message has no target window. Taking it off the queue is enough, as it ends the
    // wait and IsIdleMessage lets it restart idle work.
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

int CFwUiThread::Run() {
    BOOL idle = TRUE;
    LONG idleCount = 0;
    MSG peek;
    for (;;) {
        // With an empty queue, count 0 updates commands and answers TRUE, count 1 frees temporary
        // objects and answers FALSE, and PumpMessage then blocks. A message arriving between the
        // two stops the turns; if it is a WM_PAINT, the count resumes at 1 instead of 0.
        while (idle && !::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++)) {
                idle = FALSE;
            }
        }
        do {
            if (!PumpMessage()) {
                return ExitInstance();
            }
            if (IsIdleMessage(&m_msgCur)) {
                idle = TRUE;
                idleCount = 0;
            }
        } while (::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE));
    }
}

void CFwUiThread::UpdateCommandStates() {
    if (CFwWnd* main = m_pMainWnd; main && FwHwndOf(main) && ::IsWindowVisible(main->m_hWnd)) {
        ::SendMessageW(main->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
        ::EnumChildWindows(main->m_hWnd, &IdleUpdateChild, 0);
    }
}

BOOL CFwUiThread::OnIdle(LONG count) {
    if (count <= 0) {
        UpdateCommandStates();
        return TRUE;
    }
    if (count == 1) {
        FwGetThreadState()->DeleteTemporaryObjects();
    }
    return FALSE;
}

BOOL CFwUiThread::IsIdleMessage(const MSG* msg) {
    if (msg->message == WM_MOUSEMOVE || msg->message == WM_NCMOUSEMOVE) {
        POINT pt = msg->pt;
        // The message type counts too, so crossing from client area to frame at the same point is
        // a real move. The initial type 0 lets the first move through.
        if (m_nLastMouseMsg == msg->message && pt.x == m_ptLastMouse.x && pt.y == m_ptLastMouse.y) {
            return FALSE;
        }
        m_ptLastMouse = pt;
        m_nLastMouseMsg = msg->message;
        return TRUE;
    }
    // WM_PAINT and the caret blink (WM_SYSTIMER) come back on their own.
    return msg->message != WM_PAINT && msg->message != 0x0118;
}

BOOL CFwUiThread::PreTranslateMessage(MSG* msg) {
    // Tool tips come first so that they see the message even if a window consumes it below.
    FwFilterToolTipMessage(msg);
    HWND mainHwnd = m_pMainWnd ? FwHwndOf(m_pMainWnd) : nullptr;
    if (CFwWnd::WalkPreTranslateTree(mainHwnd, msg)) {
        return TRUE;
    }
    // A main window disabled by a modal dialog must not act on the dialog's keys as its own
    // shortcuts.
    if (mainHwnd && msg->hwnd && ::IsWindowEnabled(mainHwnd)) {
        HWND top = msg->hwnd;
        // Stops at the first window that is not a child, since GetParent would go on from a popup
        // to its owner and take the main window for the top.
        while ((::GetWindowLongW(top, GWL_STYLE) & WS_CHILD) && ::GetParent(top)) {
            top = ::GetParent(top);
        }
        if (top != mainHwnd) {
            return m_pMainWnd->PreTranslateMessage(msg);
        }
    }
    return FALSE;
}

BOOL CFwUiThread::ProcessMessageFilter(int, MSG*) {
    return FALSE;
}
