/*
 * Ties a control to the dialog member standing for it, and unties them when the member goes first.
 */
#include "uilib/controls/QxControlAlias.h"

#include "uilib/controls/QxControlClass.h"
#include "uilib/controls/QxCustomControl.h"

bool AttachControlToOwner(CQxCustomControl* control, HWND hwnd, CFwWnd& owner) {
    // Takes over control in either case, so the caller must not delete it after a failure.
    if (!AttachControlWindow(control, hwnd)) {
        delete control;
        return false;
    }
    control->Dispatch().m_pOwningProxy = &owner;
    owner.m_hWnd = hwnd;
    return true;
}

void ReleaseControlOwner(CFwWnd& owner) {
    CQxCustomControl* control = CQxCustomControl::FromHandle(owner.m_hWnd);
    // A control that names another proxy is left untouched.
    if (control && control->Dispatch().m_pOwningProxy == &owner) {
        // Left pointing here, the window's last message would write into a dead object.
        control->Dispatch().m_pOwningProxy = nullptr;
        control->m_bDeleteWithWindow = true;
    }
}
