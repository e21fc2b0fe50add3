#pragma once
// The application's OLE message filter: answers incoming calls while the
// application is busy, retries rejected outgoing calls (with the busy
// dialog) and shows the not-responding dialog when the user presses keys or
// buttons during a long outgoing call. The library derives its own filter.
#include <windows.h>
#include <objbase.h>

#include "framework/FwCmdTarget.h"

class CFwOleMessageFilter : public CFwCmdTarget {
    FW_DECLARE_DYNAMIC(CFwOleMessageFilter)
public:
    // Answers of the busy dialog.
    enum { busyCancel = -1, busySwitchTo = 1, busyRetry = 2 };

    CFwOleMessageFilter();
    ~CFwOleMessageFilter() override;

    // CoRegisterMessageFilter with this object; Revoke puts the previous one back.
    BOOL Register();
    void Revoke();
    BOOL IsRegistered() const { return m_bRegistered; }

    // Counted: incoming top-level calls get the busy reply while the count is above 0.
    virtual void BeginBusyState();
    virtual void EndBusyState();
    int GetBusyCount() const { return m_nBusyCount; }

    void SetBusyAnswer(DWORD serverCallReply) { m_nBusyReply = serverCallReply; }      // SERVERCALL_*
    void SetRetryAnswer(DWORD retryMilliseconds) { m_nRetryReply = retryMilliseconds; }
    void SetNotRespondingDelay(DWORD milliseconds) { m_nTimeout = milliseconds; }
    void AllowBusyDialog(BOOL allow = TRUE) { m_bEnableBusy = allow; }
    void AllowNotRespondingDialog(BOOL allow = TRUE) { m_bEnableNotResponding = allow; }

    // The IMessageFilter of this object (no reference added).
    IMessageFilter* GetMessageFilter() { return &m_xMessageFilter; }

    // Handles a message that arrived during an outgoing call; TRUE when it was
    // processed. The base dispatches paints and timers of our windows.
    virtual BOOL OnMessagePending(const MSG* msg);
    // Busy dialog: busyCancel, busyRetry, or anything else to retry later.
    virtual int ShowBusyDialog(HTASK blocking);
    // Not-responding dialog; returns when the user closes it.
    virtual int ShowNotRespondingDialog(HTASK blocking);
    // Keyboard, mouse-button, WM_CLOSE and system-command messages count.
    virtual BOOL IsUserInputQueued(MSG* msg);

    // Fields the library reads and sets.
    int m_nBusyCount = 0;
    BOOL m_bEnableBusy = TRUE;
    BOOL m_bEnableNotResponding = TRUE;
    BOOL m_bUnblocking = FALSE;           // a dialog of this filter is up
    DWORD m_nRetryReply = 10000;          // retry after this many ms (busy dialog not wanted yet)
    DWORD m_nBusyReply = SERVERCALL_RETRYLATER;
    DWORD m_nTimeout = 8000;              // not-responding delay, ms
    BOOL m_bRegistered = FALSE;

protected:
    // The three IMessageFilter answers, callable without COM.
    virtual DWORD OnHandleInComingCall(DWORD callType, HTASK caller, DWORD tickCount);
    virtual DWORD OnRetryRejectedCall(HTASK callee, DWORD tickCount, DWORD rejectType);
    virtual DWORD OnMessagePendingCall(HTASK callee, DWORD tickCount, DWORD pendingType);

    FW_BEGIN_INTERFACE_PART(MessageFilter, IMessageFilter)
        STDMETHOD_(DWORD, HandleInComingCall)(DWORD callType, HTASK caller, DWORD tickCount,
                                              LPINTERFACEINFO info) override;
        STDMETHOD_(DWORD, RetryRejectedCall)(HTASK callee, DWORD tickCount, DWORD rejectType) override;
        STDMETHOD_(DWORD, MessagePending)(HTASK callee, DWORD tickCount, DWORD pendingType) override;
    FW_END_INTERFACE_PART(MessageFilter)
    FW_DECLARE_INTERFACE_MAP()

private:
    IMessageFilter* m_pPrevious = nullptr;
};

// Application-wide filter made by FwStartOle (null before or after OLE).
CFwOleMessageFilter* FwGetMessageFilter();
// Makes filter the application's filter (the library installs its own).
void FwSetAppMessageFilter(CFwOleMessageFilter* filter);
