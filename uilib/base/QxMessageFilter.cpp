#include "uilib/base/QxMessageFilter.h"

#include "framework/FwException.h"
#include "framework/FwOle.h"
#include "framework/FwWinApp.h"

CQxMessageFilter::CQxMessageFilter() { m_nTimeout = 16000; }

DWORD CQxMessageFilter::OnHandleInComingCall(DWORD callType, HTASK, DWORD) {
    if (callType != CALLTYPE_TOPLEVEL && callType != CALLTYPE_TOPLEVEL_CALLPENDING)
        return SERVERCALL_ISHANDLED;
    if (m_nBusyCount > 0)
        return m_nBusyReply;
    MSG msg;
    if (!::PeekMessageW(&msg, nullptr, kQxMsgIdleAfterCall, kQxMsgIdleAfterCall, PM_NOREMOVE | PM_NOYIELD))
        ::PostThreadMessageA(::GetCurrentThreadId(), kQxMsgIdleAfterCall, 0, 0);
    return SERVERCALL_ISHANDLED;
}

DWORD CQxMessageFilter::OnRetryRejectedCall(HTASK callee, DWORD tickCount, DWORD rejectType) {
    constexpr DWORD kCancel = static_cast<DWORD>(-1);
    if (rejectType == SERVERCALL_REJECTED)
        return kCancel;
    if (tickCount <= m_nRetryReply)
        return 0;
    if (!m_bEnableBusy)
        return m_nRetryReply;
    switch (ShowBusyDialog(callee)) {
    case busyCancel:
        return kCancel;
    case busyRetry:
        return 0;
    default:
        return m_nRetryReply;
    }
}

bool CQxMessageFilter::InputQueued() {
    // The user's input may wait behind other messages: look for it by kind.
    const struct {
        UINT first, last;
    } ranges[] = {{WM_KEYFIRST, WM_KEYLAST}, {WM_MOUSEFIRST, WM_MOUSELAST}, {WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK},
                  {WM_CLOSE, WM_CLOSE}, {WM_SYSCOMMAND, WM_SYSCOMMAND}};
    for (const auto& range : ranges) {
        MSG msg;
        if (::PeekMessageW(&msg, nullptr, range.first, range.last, PM_NOREMOVE | PM_NOYIELD) && IsUserInputQueued(&msg))
            return true;
    }
    return false;
}

DWORD CQxMessageFilter::OnMessagePendingCall(HTASK callee, DWORD tickCount, DWORD) {
    MSG msg;
    if (tickCount > m_nTimeout && !m_bUnblocking && m_bEnableNotResponding && InputQueued()) {
        m_bUnblocking = TRUE;
        // The user's input was meant for a program that could not answer.
        while (::PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_REMOVE | PM_NOYIELD)) {
        }
        while (::PeekMessageW(&msg, nullptr, WM_KEYDOWN, 0x108, PM_REMOVE | PM_NOYIELD)) {
        }
        ShowNotRespondingDialog(callee);
        m_bUnblocking = FALSE;
        return PENDINGMSG_WAITNOPROCESS;
    }
    if (m_bUnblocking)
        return PENDINGMSG_WAITDEFPROCESS;
    if (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD))
        OnMessagePending(&msg);
    return PENDINGMSG_WAITNOPROCESS;
}

BOOL CQxMessageFilter::OnMessagePending(const MSG* msg) {
    switch (msg->message) {
    case WM_PAINT:
        ::DispatchMessageW(msg);
        return TRUE;
    case WM_CLOSE:
    case WM_TIMER: {
        MSG removed;
        return ::PeekMessageW(&removed, nullptr, msg->message, msg->message, PM_REMOVE | PM_NOYIELD);
    }
    default:
        return FALSE;
    }
}

BOOL InstallLibraryMessageFilter() {
    if (!FwIsOleStarted())
        return FALSE;
    CFwOleMessageFilter* old = FwGetMessageFilter();
    if (dynamic_cast<CQxMessageFilter*>(old))
        return TRUE;
    CFwWinApp* app = FwGetApp();
    if (old) {
        if (app && app->m_pMessageFilter == old->GetMessageFilter())
            app->m_pMessageFilter = nullptr;
        old->Revoke();
        FwSetAppMessageFilter(nullptr);
        old->ComRelease();
    }
    CQxMessageFilter* filter = nullptr;
    try {
        filter = new CQxMessageFilter;
    } catch (CFwException* e) {
        e->Delete();
        return FALSE;
    }
    if (!filter->Register()) {
        filter->ComRelease();
        return FALSE;
    }
    FwSetAppMessageFilter(filter);
    if (app)
        app->m_pMessageFilter = filter->GetMessageFilter();
    return TRUE;
}
