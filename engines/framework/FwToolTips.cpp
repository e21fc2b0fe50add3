/*
 * Keeps one tool registered with the thread's tool-tip control: the one under the pointer. A mouse
 * message is traced to the nearest window with tips enabled, that window's OnToolHitTest names the
 * tool, and a changed answer swaps the old registration for the new one before the message is
 * relayed. The control, the last owner and the last hit code live in the thread state, with the
 * matching record in lastTool, so these must change together.
 */
#include "framework/FwToolTips.h"

#include <commctrl.h>

#include "framework/FwState.h"
#include "framework/FwWnd.h"

namespace {

// Must be created with new, since it deletes itself when its window is destroyed. It clears the
// thread's pointer first, so the next request can create another control.
class CFwToolTipControl : public CFwWnd {
public:
    void PostNcDestroy() override {
        FwThreadState* ts = FwGetThreadState();
        if (ts->m_pToolTip == this) {
            ts->m_pToolTip = nullptr;
        }
        delete this;
    }
};

// The record as it was added; TTM_DELTOOLA finds a tool by its hwnd and uId, so both must still
// match. It is per thread because the control is too.
thread_local TOOLINFOA lastTool;

void RemoveLastTool(FwThreadState* ts) {
    if (ts->m_pLastHit && ts->m_pToolTip && ts->m_nLastHit != -1) {
        ::SendMessageA(ts->m_pToolTip->m_hWnd, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&lastTool));
    }
    ts->m_pLastHit = nullptr;
    ts->m_nLastHit = -1;
}

BOOL IsMouseMessage(UINT msg) {
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_NCMOUSEMOVE && msg <= WM_NCXBUTTONDBLCLK);
}

}  // namespace

// The pointer is stored after creation succeeds, so a failure leaves it null and a later call
// tries again.
CFwWnd* FwGetToolTipControl(BOOL create) {
    FwThreadState* ts = FwGetThreadState();
    if (!ts->m_pToolTip && create) {
        FwEnsureClassesRegistered(FW_CLASS_COMMONCONTROLS);
        auto* tip = new CFwToolTipControl;
        if (tip->CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr)) {
            ts->m_pToolTip = tip;
        }
        // A failed creation ran PostNcDestroy, which deleted the object.
    }
    return ts->m_pToolTip;
}

BOOL CFwWnd::EnableToolTips(BOOL enable) {
    if (enable) {
        if (!FwGetToolTipControl(TRUE)) {
            return FALSE;
        }
        m_nFlags |= FW_WNDF_TOOLTIPS;
    } else {
        m_nFlags &= ~FW_WNDF_TOOLTIPS;
        if (FwGetThreadState()->m_pLastHit == this) {
            // Pop the tip while its tool is still registered, then drop the tool.
            FwCancelToolTips(FALSE);
            RemoveLastTool(FwGetThreadState());
        }
    }
    return TRUE;
}

// Looks at direct children. The child's handle becomes the tool id and its control id the hit
// code, so a child with id -1 counts as no hit. Disabled children are not skipped and can still
// have a tip.
INT_PTR CFwWnd::OnToolHitTest(CFwPoint point, TOOLINFOA* info) const {
    HWND child = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (!child || child == m_hWnd) {
        return -1;
    }
    if (info) {
        info->hwnd = m_hWnd;
        info->uId = reinterpret_cast<UINT_PTR>(child);
        info->uFlags |= TTF_IDISHWND;
        info->lpszText = LPSTR_TEXTCALLBACKA;
    }
    return ::GetDlgCtrlID(child);
}

void FwFilterToolTipMessage(MSG* msg) {
    FwThreadState* ts = FwGetThreadState();
    if (!ts->m_pToolTip) {
        return;
    }
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
        FwCancelToolTips(TRUE);
        return;
    }
    if (!IsMouseMessage(msg->message)) {
        return;
    }
    // Clicks and wheel turns hide the tip but still go on to the hit test and the relay.
    if (msg->message != WM_MOUSEMOVE && msg->message != WM_NCMOUSEMOVE) {
        FwCancelToolTips(FALSE);
    }
    // The nearest window (from the message's up) that shows tool tips.
    CFwWnd* owner = nullptr;
    for (HWND hwnd = msg->hwnd; hwnd && !owner; hwnd = ::GetParent(hwnd)) {
        CFwWnd* wnd = CFwWnd::FromHandlePermanent(hwnd);
        if (wnd && (wnd->m_nFlags & FW_WNDF_TOOLTIPS)) {
            owner = wnd;
        }
        // For a popup GetParent returns the owner, so without this stop an owner with tips enabled
        // would answer for a popup lying over it.
        if (!(::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) {
            break;
        }
    }
    if (!owner) {
        RemoveLastTool(ts);
        return;
    }
    POINT pt = msg->pt;
    ::ScreenToClient(owner->m_hWnd, &pt);
    TOOLINFOA info{};
    // This size is also accepted by common controls older than version 6, which reject the longer
    // structure.
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    INT_PTR hit = owner->OnToolHitTest(CFwPoint(pt), &info);
    // Moving from hit 101 to 102 deletes the first tool and adds the second; moving within 101
    // changes nothing, so the tip's delay is not restarted by a new registration.
    if (hit != ts->m_nLastHit || owner != ts->m_pLastHit) {
        RemoveLastTool(ts);
        if (hit != -1) {
            if (!info.hwnd) {
                info.hwnd = owner->m_hWnd;
            }
            // An empty rectangle would never contain the pointer, so the owner's whole client area
            // stands in. Tools identified by window handle need no rectangle.
            if (!(info.uFlags & TTF_IDISHWND) && ::IsRectEmpty(&info.rect)) {
                ::GetClientRect(owner->m_hWnd, &info.rect);
            }
            if (!info.lpszText) {
                info.lpszText = LPSTR_TEXTCALLBACKA;
            }
            ::SendMessageA(ts->m_pToolTip->m_hWnd, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
            lastTool = info;
            ts->m_pLastHit = owner;
            ts->m_nLastHit = hit;
        }
    }
    ::SendMessageA(ts->m_pToolTip->m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
}

void FwRelayToolTip(MSG* msg) {
    FwFilterToolTipMessage(msg);
}

void FwCancelToolTips(BOOL keys) {
    FwThreadState* ts = FwGetThreadState();
    if (!ts->m_pToolTip) {
        return;
    }
    // Tests the modifiers' state, not the key pressed, so Ctrl+C leaves the tip up just as Ctrl
    // alone does.
    if (keys && (::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0)) {
        return;
    }
    ::SendMessageA(ts->m_pToolTip->m_hWnd, TTM_POP, 0, 0);
}

// Without this m_pLastHit would dangle, and a new window at the same address could pass for the
// old owner.
void FwToolTipsForget(CFwWnd* wnd) {
    FwThreadState* ts = FwGetThreadState();
    if (ts->m_pLastHit == wnd) {
        RemoveLastTool(ts);
    }
}
