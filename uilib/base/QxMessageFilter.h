#pragma once
// CQxMessageFilter: the application's OLE message filter. While an outgoing
// call waits, paints go on, timers and close requests are dropped, and the
// not-responding dialog opens once the call takes too long.
#include <windows.h>

#include "framework/FwOleMessageFilter.h"

// Posted to the thread so that the message loop runs its idle work after an
// incoming call.
constexpr UINT kQxMsgIdleAfterCall = 0x036A;

class CQxMessageFilter : public CFwOleMessageFilter {
public:
    CQxMessageFilter();  // not-responding delay 16 s
    // WM_PAINT is dispatched (TRUE); a WM_CLOSE or WM_TIMER is removed from
    // the queue (TRUE when one was); anything else FALSE.
    BOOL OnMessagePending(const MSG* msg) override;

    // The answers, callable without COM.
    DWORD HandleInComingCall(DWORD callType) { return OnHandleInComingCall(callType, nullptr, 0); }
    DWORD RetryRejectedCall(DWORD elapsed, DWORD rejectType) { return OnRetryRejectedCall(nullptr, elapsed, rejectType); }
    DWORD MessagePending(DWORD elapsed) { return OnMessagePendingCall(nullptr, elapsed, 0); }

protected:
    DWORD OnHandleInComingCall(DWORD callType, HTASK caller, DWORD tickCount) override;
    DWORD OnRetryRejectedCall(HTASK callee, DWORD tickCount, DWORD rejectType) override;
    DWORD OnMessagePendingCall(HTASK callee, DWORD tickCount, DWORD pendingType) override;

private:
    bool InputQueued();
};

// Replaces the application's OLE message filter by the library's once OLE
// is started; FALSE when OLE is not started or the filter cannot be
// registered (the application then has none).
BOOL InstallLibraryMessageFilter();
