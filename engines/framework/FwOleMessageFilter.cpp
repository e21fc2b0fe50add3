/*
 * Controls how the program behaves while COM calls are blocked: it answers incoming calls when
 * busy, retries outgoing calls that were refused, and keeps painting while it waits for a reply.
 * COM calls XMessageFilter, which forwards to the virtual On methods and turns exceptions into a
 * fixed answer. Register installs the filter and remembers the previous one, which Revoke puts
 * back. The busy counter governs incoming calls, while m_bUnblocking keeps the two outgoing paths
 * from opening a dialog on top of another.
 */
#include "framework/FwOleMessageFilter.h"

#include "framework/FwDialog.h"
#include "framework/FwDialogTemplateBuilder.h"
#include "framework/FwException.h"

FW_IMPLEMENT_DYNAMIC(CFwOleMessageFilter, CFwCmdTarget)

FW_BEGIN_INTERFACE_MAP(CFwOleMessageFilter, CFwCmdTarget)
    FW_INTERFACE_PART(CFwOleMessageFilter, IID_IMessageFilter, MessageFilter)
FW_END_INTERFACE_MAP()

namespace {

enum { kIdSwitchTo = 100, kIdRetry = 101, kIdText = 102 };

void AddButton(CFwDialogTemplateBuilder& t, WORD id, const wchar_t* text, short x, BOOL isDefault) {
    t.Add(0x0080, WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), id, text, x, 56, 64, 16);
}

// Busy and not-responding dialogs: each button ends the dialog with its answer.
class CFwOleBusyDialog : public CFwDialog {
public:
    explicit CFwOleBusyDialog(BOOL notResponding) : m_bNotResponding(notResponding) {}

    INT_PTR Run() {
        CFwDialogTemplateBuilder t(DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   m_bNotResponding ? L"応答なし" : L"サーバー ビジー", 230, 80, L"MS UI Gothic", 9);
        t.Add(0x0082, SS_LEFT, kIdText,
              m_bNotResponding
                  ? L"相手のアプリケーションが応答していません。作業を切り替えて、相手のアプリケーションの処理を確認してください。"
                  : L"相手のアプリケーションが使用中のため、操作を完了できません。作業を切り替えて相手のアプリケーションの処理を終えるか、再試行してください。",
              10, 10, 210, 36);
        AddButton(t, kIdSwitchTo, L"切り替え(&S)...", 10, FALSE);
        // The not-responding form offers only the switch button, as its caller does not act on the
        // answer.
        if (!m_bNotResponding) {
            AddButton(t, kIdRetry, L"再試行(&R)", 82, TRUE);
            AddButton(t, IDCANCEL, L"キャンセル", 156, FALSE);
        }
        InitModalIndirect(t.Get());
        return DoModal();
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        switch (LOWORD(wParam)) {
        case kIdSwitchTo:
            SwitchToBlocking();
            EndDialog(CFwOleMessageFilter::busySwitchTo);
            return TRUE;
        case kIdRetry:
            EndDialog(CFwOleMessageFilter::busyRetry);
            return TRUE;
        case IDCANCEL:
            // Closing the not-responding dialog counts as switching, since that form has no cancel
            // choice.
            EndDialog(m_bNotResponding ? CFwOleMessageFilter::busySwitchTo : CFwOleMessageFilter::busyCancel);
            return TRUE;
        default:
            return CFwDialog::OnCommand(wParam, lParam);
        }
    }

private:
    // The blocking program's window comes to the front when it has one.
    static void SwitchToBlocking() {
        HWND foreground = ::GetForegroundWindow();
        if (foreground) {
            ::SetForegroundWindow(foreground);
        }
    }
    BOOL m_bNotResponding;
};

// Not owned: the filter's destructor clears it, so FwGetMessageFilter does not return a destroyed
// object.
CFwOleMessageFilter* g_appFilter = nullptr;

}  // namespace

CFwOleMessageFilter* FwGetMessageFilter() {
    return g_appFilter;
}

void FwSetAppMessageFilter(CFwOleMessageFilter* filter) {
    g_appFilter = filter;
}

CFwOleMessageFilter::CFwOleMessageFilter() = default;

CFwOleMessageFilter::~CFwOleMessageFilter() {
    Revoke();
    if (g_appFilter == this) {
        g_appFilter = nullptr;
    }
}

BOOL CFwOleMessageFilter::Register() {
    // A second registration would get this filter back as the previous one and lose the real
    // predecessor.
    if (m_bRegistered) {
        return TRUE;
    }
    IMessageFilter* previous = nullptr;
    if (FAILED(::CoRegisterMessageFilter(&m_xMessageFilter, &previous))) {
        return FALSE;
    }
    // The reference that came with the previous filter is kept until Revoke.
    m_pPrevious = previous;
    m_bRegistered = TRUE;
    return TRUE;
}

void CFwOleMessageFilter::Revoke() {
    if (!m_bRegistered) {
        return;
    }
    // Receives the filter being replaced, whose reference from COM must be released here.
    // m_pPrevious can be released afterwards, because COM takes its own reference when it is
    // installed again.
    IMessageFilter* ours = nullptr;
    ::CoRegisterMessageFilter(m_pPrevious, &ours);
    if (ours) {
        ours->Release();
    }
    if (m_pPrevious) {
        m_pPrevious->Release();
        m_pPrevious = nullptr;
    }
    m_bRegistered = FALSE;
}

// Busy states nest: after two Begin calls, one End still leaves the program busy. An extra End at
// zero is ignored, so the count never goes negative.
void CFwOleMessageFilter::BeginBusyState() {
    ++m_nBusyCount;
}

void CFwOleMessageFilter::EndBusyState() {
    if (m_nBusyCount > 0) {
        --m_nBusyCount;
    }
}

// Dispatches at most one paint or timer message per call, so windows keep redrawing during a
// blocked call. Other messages stay queued; running input here could re-enter code that is still
// waiting for its reply.
BOOL CFwOleMessageFilter::OnMessagePending(const MSG* msg) {
    if (msg->message == WM_PAINT || msg->message == WM_TIMER) {
        MSG m;
        if (::PeekMessageW(&m, msg->hwnd, msg->message, msg->message, PM_REMOVE | PM_NOYIELD)) {
            ::DispatchMessageW(&m);
            return TRUE;
        }
    }
    return FALSE;
}

int CFwOleMessageFilter::ShowBusyDialog(HTASK) {
    return static_cast<int>(CFwOleBusyDialog(FALSE).Run());
}

int CFwOleMessageFilter::ShowNotRespondingDialog(HTASK) {
    return static_cast<int>(CFwOleBusyDialog(TRUE).Run());
}

// Tells whether the user is trying to do something, which is what makes the not-responding dialog
// worth showing. Closing and system commands count; mouse movement does not.
BOOL CFwOleMessageFilter::IsUserInputQueued(MSG* msg) {
    switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_CLOSE:
    case WM_SYSCOMMAND:
        return TRUE;
    case WM_CHAR:
    case WM_SYSCHAR:
        return TRUE;
    default:
        return FALSE;
    }
}

DWORD CFwOleMessageFilter::OnHandleInComingCall(DWORD callType, HTASK, DWORD) {
    if (m_nBusyCount == 0) {
        return SERVERCALL_ISHANDLED;
    }
    // Nested calls of a call we made ourselves must go through.
    if (callType == CALLTYPE_TOPLEVEL || callType == CALLTYPE_TOPLEVEL_CALLPENDING) {
        // Only new top-level calls get the busy reply. Refusing a nested call could deadlock,
        // since the program we are waiting for may need its answer first.
        return m_nBusyReply;
    }
    return SERVERCALL_ISHANDLED;
}

// The result follows COM's rule: -1 gives up the call, 0 to 99 retries at once, and 100 or more
// waits that many milliseconds first.
DWORD CFwOleMessageFilter::OnRetryRejectedCall(HTASK callee, DWORD tickCount, DWORD rejectType) {
    if (rejectType == SERVERCALL_REJECTED) {
        return static_cast<DWORD>(-1);
    }
    // Wait quietly first; the dialog only when the callee stays busy.
    if (tickCount < m_nRetryReply || !m_bEnableBusy || m_bUnblocking) {
        return m_nRetryReply < 100 ? m_nRetryReply : 100;
    }
    // The dialog runs its own message loop, in which further COM calls can be refused; the flag
    // makes those wait quietly.
    m_bUnblocking = TRUE;
    int answer = ShowBusyDialog(callee);
    m_bUnblocking = FALSE;
    if (answer == busyCancel) {
        return static_cast<DWORD>(-1);
    }
    if (answer == busyRetry) {
        return 0;
    }
    return 100;  // switched away: try again shortly
}

DWORD CFwOleMessageFilter::OnMessagePendingCall(HTASK callee, DWORD tickCount, DWORD) {
    MSG msg;
    // All conditions must hold: the timeout has passed, no dialog is open, the dialog is enabled,
    // and the next queued message is user input. The peek leaves that message in the queue.
    if (tickCount > m_nTimeout && !m_bUnblocking && m_bEnableNotResponding &&
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD) && IsUserInputQueued(&msg)) {
        m_bUnblocking = TRUE;
        ShowNotRespondingDialog(callee);
        m_bUnblocking = FALSE;
        // The dialog's answer is not used; COM goes on waiting and gives the queued input its
        // default treatment.
        return PENDINGMSG_WAITDEFPROCESS;
    }
    if (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD)) {
        OnMessagePending(&msg);
    }
    // Keeps waiting for the reply and leaves messages not dispatched above in the queue.
    return PENDINGMSG_WAITNOPROCESS;
}

// The interface part has no count of its own: references go to the outer object, so holding the
// interface keeps the whole filter alive.
ULONG CFwOleMessageFilter::XMessageFilter::AddRef() {
    FW_METHOD_PROLOGUE(CFwOleMessageFilter, MessageFilter);
    return pThis->ComAddRef();
}

ULONG CFwOleMessageFilter::XMessageFilter::Release() {
    FW_METHOD_PROLOGUE(CFwOleMessageFilter, MessageFilter);
    return pThis->ComRelease();
}

HRESULT CFwOleMessageFilter::XMessageFilter::QueryInterface(REFIID iid, void** ppv) {
    FW_METHOD_PROLOGUE(CFwOleMessageFilter, MessageFilter);
    return pThis->ComQueryInterface(iid, ppv);
}

DWORD CFwOleMessageFilter::XMessageFilter::HandleInComingCall(DWORD callType, HTASK caller, DWORD tickCount,
                                                              LPINTERFACEINFO) {
    FW_MANAGE_STATE();
    FW_METHOD_PROLOGUE(CFwOleMessageFilter, MessageFilter);
    try {
        return pThis->OnHandleInComingCall(callType, caller, tickCount);
    } catch (CFwException* e) {
        e->Delete();
    } catch (...) {
    }
    // After an exception the caller is asked to try later, not told that the call was refused for
    // good.
    return SERVERCALL_RETRYLATER;
}

DWORD CFwOleMessageFilter::XMessageFilter::RetryRejectedCall(HTASK callee, DWORD tickCount, DWORD rejectType) {
    FW_MANAGE_STATE();
    FW_METHOD_PROLOGUE(CFwOleMessageFilter, MessageFilter);
    try {
        return pThis->OnRetryRejectedCall(callee, tickCount, rejectType);
    } catch (CFwException* e) {
        e->Delete();
    } catch (...) {
    }
    // An exception gives up the outgoing call, so a failing handler cannot cause endless retries.
    return static_cast<DWORD>(-1);
}

DWORD CFwOleMessageFilter::XMessageFilter::MessagePending(HTASK callee, DWORD tickCount, DWORD pendingType) {
    FW_MANAGE_STATE();
    FW_METHOD_PROLOGUE(CFwOleMessageFilter, MessageFilter);
    try {
        return pThis->OnMessagePendingCall(callee, tickCount, pendingType);
    } catch (CFwException* e) {
        e->Delete();
    } catch (...) {
    }
    // An exception does not cancel the pending call; COM waits on with its default message
    // handling.
    return PENDINGMSG_WAITDEFPROCESS;
}
