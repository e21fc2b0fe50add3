/*
 * Puts a message filter through the three questions OLE asks of one: how to answer an incoming
 * call, what to do after a rejected call, and what to do with window messages that arrive while a
 * call is pending. A scripted subclass replaces the two dialogs with counters and prepared
 * answers, so a case runs without a user. The cases share the thread's message queue, so they
 * empty it before they rely on its contents. The last case starts OLE and follows the library's
 * filter from installation to shutdown.
 */
#include <gtest/gtest.h>

#include "framework/FwOle.h"
#include "framework/FwWnd.h"
#include "uilib/base/QxMessageFilter.h"

namespace {

// Stands in for the user: busyAnswer is what the busy dialog reports to RetryRejectedCall, where
// -1 cancels, 2 retries at once and 1 waits for the retry time.
class ScriptedFilter : public CQxMessageFilter {
public:
    int ShowBusyDialog(HTASK) override {
        ++busyShown;
        return busyAnswer;
    }
    int ShowNotRespondingDialog(HTASK) override {
        ++notRespondingShown;
        // The flag has to be sampled while the dialog is up, because it is FALSE again once
        // MessagePending returns.
        unblockingSeen = m_bUnblocking;
        return 0;
    }
    int busyAnswer = 0;
    int busyShown = 0;
    int notRespondingShown = 0;
    BOOL unblockingSeen = FALSE;
};

int QueuedCount(UINT message) {
    // Counted by taking them out; callers put back nothing.
    int count = 0;
    MSG msg;
    // Do not count WM_PAINT this way: PM_REMOVE leaves it pending until the window is validated,
    // so the loop would not end.
    while (::PeekMessageA(&msg, nullptr, message, message, PM_REMOVE))
        ++count;
    return count;
}

void DrainQueue() {
    MSG msg;
    // Nothing is dispatched here, so call this only while no window of the thread has an area
    // waiting to be painted; its WM_PAINT would come back on each peek.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

TEST(MessageFilterTest, IncomingCalls) {
    ScriptedFilter filter;
    DrainQueue();
    filter.SetBusyAnswer(SERVERCALL_RETRYLATER);
    struct Case {
        // The busy answer stays set for all the rows, but it is given only to top-level calls in
        // the busy state. A nested call is handled even then, and the rows that are not busy get
        // SERVERCALL_ISHANDLED.
        bool busy;
        DWORD callType;
        DWORD answer;
        int idlePosts;
    } cases[] = {
        {true, CALLTYPE_TOPLEVEL, SERVERCALL_RETRYLATER, 0},
        {true, CALLTYPE_TOPLEVEL_CALLPENDING, SERVERCALL_RETRYLATER, 0},
        {true, CALLTYPE_NESTED, SERVERCALL_ISHANDLED, 0},
        {false, CALLTYPE_TOPLEVEL, SERVERCALL_ISHANDLED, 1},
        {false, CALLTYPE_ASYNC, SERVERCALL_ISHANDLED, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callType);
        if (c.busy)
            filter.BeginBusyState();
        EXPECT_EQ(filter.HandleInComingCall(c.callType), c.answer);
        EXPECT_EQ(filter.HandleInComingCall(c.callType), c.answer);  // at most one post queued
        if (c.busy)
            filter.EndBusyState();
        // Counting also empties the queue, so the post of one row is not counted again in the
        // next.
        EXPECT_EQ(QueuedCount(kQxMsgIdleAfterCall), c.idlePosts);
    }
}

TEST(MessageFilterTest, RejectedCalls) {
    // COM reads -1 from RetryRejectedCall as giving the call up, 0 as an immediate retry and 1000
    // as a retry after that many milliseconds.
    constexpr DWORD kCancel = static_cast<DWORD>(-1);
    struct Case {
        const char* label;
        DWORD elapsed, rejectType;
        BOOL busyDialog;
        int busyAnswer;
        DWORD answer;
        int shown;
    } cases[] = {
        {"rejected cancels", 50, SERVERCALL_REJECTED, TRUE, 0, kCancel, 0},
        {"early retries at once", 1000, SERVERCALL_RETRYLATER, TRUE, 0, 0, 0},
        {"late without the dialog", 1001, SERVERCALL_RETRYLATER, FALSE, 0, 1000, 0},
        {"late, dialog cancels", 1001, SERVERCALL_RETRYLATER, TRUE, -1, kCancel, 1},
        {"late, dialog retries", 1001, SERVERCALL_RETRYLATER, TRUE, 2, 0, 1},
        {"late, dialog switches", 1001, SERVERCALL_RETRYLATER, TRUE, 1, 1000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScriptedFilter filter;
        // With 1000 set here, a call 1000 ms old is retried at once without a dialog. At 1001 ms
        // the dialog decides, or, where it is not allowed, the answer is to wait 1000 ms.
        filter.SetRetryAnswer(1000);
        filter.AllowBusyDialog(c.busyDialog);
        filter.busyAnswer = c.busyAnswer;
        EXPECT_EQ(filter.RetryRejectedCall(c.elapsed, c.rejectType), c.answer);
        EXPECT_EQ(filter.busyShown, c.shown);
    }
}

class MessageFilterWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // A pointer left over the window's corner by an earlier program would
        // queue a mouse move ahead of the messages these cases put there.
        ::SetCursorPos(400, 300);
        DrainQueue();
        // The class is never unregistered, so registering it fails from the second case on; the
        // window is then made from the first registration.
        WNDCLASSA wc = {};
        wc.lpfnWndProc = CountingProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "QxFilterTestWindow";
        ::RegisterClassA(&wc);
        window = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr,
                                   wc.hInstance, nullptr);
        ASSERT_NE(window, nullptr);
        ::ValidateRect(window, nullptr);
        // The first paint was cancelled just above and the counts restart here, so the one paint
        // expected later can only come from InvalidateRect.
        paints = timers = 0;
    }
    void TearDown() override { ::DestroyWindow(window); }
    static LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        // BeginPaint validates the window. Without it Windows would go on producing WM_PAINT, and
        // the check that none is left would fail.
        if (msg == WM_PAINT) {
            ++paints;
            PAINTSTRUCT ps;
            ::BeginPaint(hwnd, &ps);
            ::EndPaint(hwnd, &ps);
            return 0;
        }
        if (msg == WM_TIMER)
            ++timers;
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    HWND window = nullptr;
    // Static because the window procedure is a plain callback without access to the fixture; the
    // values therefore survive a case and SetUp resets them.
    static inline int paints = 0;
    static inline int timers = 0;
};

TEST_F(MessageFilterWindowTest, PaintsGoOnAndTimersAreDropped) {
    ScriptedFilter filter;
    ::PostMessageA(window, WM_TIMER, 1, 0);
    EXPECT_EQ(filter.MessagePending(10), static_cast<DWORD>(PENDINGMSG_WAITNOPROCESS));
    EXPECT_EQ(QueuedCount(WM_TIMER), 0);
    EXPECT_EQ(timers, 0);  // dropped, never delivered later

    ::InvalidateRect(window, nullptr, TRUE);
    EXPECT_EQ(filter.MessagePending(10), static_cast<DWORD>(PENDINGMSG_WAITNOPROCESS));
    EXPECT_EQ(paints, 1);
    MSG msg;
    EXPECT_FALSE(::PeekMessageA(&msg, window, WM_PAINT, WM_PAINT, PM_NOREMOVE));

    ::PostMessageA(window, WM_CLOSE, 0, 0);
    // DefWindowProc answers WM_CLOSE by destroying the window, so the window still being there
    // shows that the message was removed without being dispatched.
    filter.MessagePending(10);
    EXPECT_EQ(QueuedCount(WM_CLOSE), 0);
    EXPECT_TRUE(::IsWindow(window));
}

TEST_F(MessageFilterWindowTest, LongCallsWithInputOpenTheNotRespondingDialogOnce) {
    ScriptedFilter filter;
    ::PostMessageA(window, WM_KEYDOWN, 'A', 0);
    ::PostMessageA(window, WM_LBUTTONDOWN, 0, 0);
    // 16001 is one past the limit, as 16000 below opens nothing. Two input messages are waiting,
    // yet one dialog is shown for both.
    EXPECT_EQ(filter.MessagePending(16001), static_cast<DWORD>(PENDINGMSG_WAITNOPROCESS));
    EXPECT_EQ(filter.notRespondingShown, 1);
    EXPECT_TRUE(filter.unblockingSeen);
    EXPECT_FALSE(filter.m_bUnblocking);
    EXPECT_EQ(QueuedCount(WM_KEYDOWN) + QueuedCount(WM_LBUTTONDOWN), 0);  // the input is thrown away

    // Not late enough, or the dialog already up: no second dialog.
    ::PostMessageA(window, WM_KEYDOWN, 'A', 0);
    filter.MessagePending(16000);
    // Setting the flag by hand imitates an open dialog. The answer then changes to
    // PENDINGMSG_WAITDEFPROCESS, however long the call has lasted.
    filter.m_bUnblocking = TRUE;
    EXPECT_EQ(filter.MessagePending(20000), static_cast<DWORD>(PENDINGMSG_WAITDEFPROCESS));
    EXPECT_EQ(filter.notRespondingShown, 1);
    DrainQueue();
}

}  // namespace

namespace {

// The order matters: installing fails before FwStartOle, succeeds after it, and a second install
// keeps the same object. FwStopOle takes the filter away, so the pointer is not used after that.
TEST(MessageFilterTest, LibraryFilterReplacesTheFrameworkOne) {
    EXPECT_FALSE(InstallLibraryMessageFilter());  // OLE not started yet
    ASSERT_TRUE(FwStartOle());
    EXPECT_TRUE(InstallLibraryMessageFilter());
    auto* filter = dynamic_cast<CQxMessageFilter*>(FwGetMessageFilter());
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->IsRegistered());
    EXPECT_EQ(filter->m_nTimeout, 16000u);
    EXPECT_TRUE(InstallLibraryMessageFilter());  // already ours: kept
    EXPECT_EQ(FwGetMessageFilter(), filter);
    FwStopOle();
    EXPECT_EQ(FwGetMessageFilter(), nullptr);
}

}  // namespace
