/*
 * Decides during a drag whether it goes on, drops or is cancelled. TakeDragButton records the drop
 * and cancel buttons before the drag starts, and OLE then calls XDropSource repeatedly, which
 * forwards to the virtual methods that compare the current key state with them. Exceptions from
 * those methods stop at the interface and become a fixed answer.
 */
#include "framework/FwOleDropSource.h"

#include "framework/FwException.h"

FW_IMPLEMENT_DYNAMIC(CFwOleDropSource, CFwCmdTarget)

FW_BEGIN_INTERFACE_MAP(CFwOleDropSource, CFwCmdTarget)
    FW_INTERFACE_PART(CFwOleDropSource, IID_IDropSource, DropSource)
FW_END_INTERFACE_MAP()

FW_IMPLEMENT_IUNKNOWN(CFwOleDropSource, DropSource)

void CFwOleDropSource::TakeDragButton() {
    // GetAsyncKeyState reports physical buttons while the MK_ flags follow the swapped meaning, so
    // the keys are exchanged first. With swapped buttons, holding the physical left one counts as
    // right and gives MK_RBUTTON.
    BOOL swapped = ::GetSystemMetrics(SM_SWAPBUTTON);
    BOOL right = (::GetAsyncKeyState(swapped ? VK_LBUTTON : VK_RBUTTON) & 0x8000) != 0;
    BOOL left = (::GetAsyncKeyState(swapped ? VK_RBUTTON : VK_LBUTTON) & 0x8000) != 0;
    if (right && !left) {
        m_dwButtonDrop = MK_RBUTTON;
        m_dwButtonCancel = MK_LBUTTON;
    } else {
        // Also the choice when both buttons or neither is down.
        m_dwButtonDrop = MK_LBUTTON;
        m_dwButtonCancel = MK_RBUTTON;
    }
}

SCODE CFwOleDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
    // Tested before the drop, so pressing the other button cancels even if the drag button is
    // released at the same moment.
    if (escapePressed || (keyState & m_dwButtonCancel)) {
        return DRAGDROP_S_CANCEL;
    }
    if (!(keyState & m_dwButtonDrop)) {
        return DRAGDROP_S_DROP;
    }
    return S_OK;
}

SCODE CFwOleDropSource::GiveFeedback(DROPEFFECT) {
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

BOOL CFwOleDropSource::OnDragStart(CFwWnd*) {
    return TRUE;
}

HRESULT CFwOleDropSource::XDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
    FW_MANAGE_STATE();
    FW_METHOD_PROLOGUE(CFwOleDropSource, DropSource);
    try {
        return pThis->QueryContinueDrag(escapePressed, keyState);
    } catch (CFwException* e) {
        e->Delete();
    } catch (...) {
    }
    // A handler that throws ends the drag without a drop.
    return DRAGDROP_S_CANCEL;
}

HRESULT CFwOleDropSource::XDropSource::GiveFeedback(DWORD effect) {
    FW_MANAGE_STATE();
    FW_METHOD_PROLOGUE(CFwOleDropSource, DropSource);
    try {
        return pThis->GiveFeedback(effect);
    } catch (CFwException* e) {
        e->Delete();
    } catch (...) {
    }
    return DRAGDROP_S_USEDEFAULTCURSORS;
}
