#pragma once
// CFwUiThread: the user-interface thread's message loop with idle work,
// message pre-translation and the main window.
#include <windows.h>

#include "framework/FwCmdTarget.h"

class CFwWnd;

class CFwUiThread : public CFwCmdTarget {
    FW_DECLARE_DYNAMIC(CFwUiThread)
public:
    CFwUiThread();
    ~CFwUiThread() override;

    CFwWnd* m_pMainWnd = nullptr;
    CFwWnd* GetMainWnd() const { return m_pMainWnd; }

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop: idle work with rising counts until OnIdle answers
    // FALSE, restarted at 0 by a real message; ends at WM_QUIT and returns
    // ExitInstance().
    virtual int Run();
    // One message from the queue; FALSE on WM_QUIT (its code is kept).
    virtual BOOL PumpMessage();
    // Count 0: WM_IDLEUPDATECMDUI to the main window and the windows that
    // asked for it; count 1: temporary objects are freed. TRUE while more
    // idle work is wanted.
    virtual BOOL OnIdle(LONG count);
    // The bars' and the main window's command states brought up to date now,
    // as the first idle turn does.
    void UpdateCommandStates();
    // Messages that do not restart idle work answer FALSE: the kick-idle
    // message does, a mouse move to the same point and the caret blink do not.
    virtual BOOL IsIdleMessage(const MSG* msg);
    // The chain from the message's window up to its top-level window, then
    // the main window when the message is not for it and it is enabled.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Called from the message-filter hook (menus, system dialog loops).
    virtual BOOL ProcessMessageFilter(int code, MSG* msg);

    // Exit code kept from WM_QUIT.
    int GetExitCode() const { return m_nExitCode; }

    // Set when the thread's state may be gone before this object (a static
    // application object outlives the main thread's state); the destructor
    // then leaves the thread state alone.
    BOOL m_bDetachedFromThread = FALSE;

protected:
    MSG m_msgCur{};
    POINT m_ptLastMouse{-1, -1};
    UINT m_nLastMouseMsg = 0;
    int m_nExitCode = 0;

private:
    CFwUiThread* m_pPreviousThread = nullptr;
};

// Wakes a waiting message loop so that idle work runs again.
inline void FwKickIdle() {
    ::PostThreadMessageW(::GetCurrentThreadId(), WM_KICKIDLE, 0, 0);
}
