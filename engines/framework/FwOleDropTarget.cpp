/*
 * Receives OLE drag calls for a registered window and passes them to virtual handlers that a
 * derived class overrides. DragEnter stores the offered object in m_dataObject, and DragOver
 * reuses it until DragLeave or Drop releases it. Enter and over share OnDragMove, while Drop
 * attaches the object again and asks for the effect once more before the data is handed over. The
 * base handlers refuse everything. Exceptions are caught before they can reach OLE.
 */
#include "framework/FwOleDropTarget.h"

#include "framework/FwException.h"
#include "framework/FwWnd.h"

FW_IMPLEMENT_DYNAMIC(CFwOleDropTarget, CFwCmdTarget)

FW_BEGIN_INTERFACE_MAP(CFwOleDropTarget, CFwCmdTarget)
    FW_INTERFACE_PART(CFwOleDropTarget, IID_IDropTarget, DropTarget)
FW_END_INTERFACE_MAP()

FW_IMPLEMENT_IUNKNOWN(CFwOleDropTarget, DropTarget)

CFwOleDropTarget::~CFwOleDropTarget() {
    Revoke();
}

BOOL CFwOleDropTarget::Register(CFwWnd* window) {
    HWND hwnd = FwHwndOf(window);
    if (!hwnd) {
        return FALSE;
    }
    // The external lock keeps the object alive while OLE may call it, independent of other
    // references. It is taken before RegisterDragDrop and undone if that fails.
    IUnknown* unknown = &m_xDropTarget;
    if (FAILED(::CoLockObjectExternal(unknown, TRUE, FALSE))) {
        return FALSE;
    }
    if (FAILED(::RegisterDragDrop(hwnd, &m_xDropTarget))) {
        ::CoLockObjectExternal(unknown, FALSE, FALSE);
        return FALSE;
    }
    m_pWnd = window;
    m_hWndRegistered = hwnd;
    return TRUE;
}

// m_hWndRegistered doubles as the registered flag, so a second call does nothing and the
// destructor can call this at any time. The stored handle is used, so the CFwWnd object is not
// needed.
void CFwOleDropTarget::Revoke() {
    if (!m_hWndRegistered) {
        return;
    }
    ::RevokeDragDrop(m_hWndRegistered);
    ::CoLockObjectExternal(&m_xDropTarget, FALSE, TRUE);
    m_hWndRegistered = nullptr;
    m_pWnd = nullptr;
}

DROPEFFECT CFwOleDropTarget::OnDragEnter(CFwWnd*, CFwOleDataObject*, DWORD, CFwPoint) {
    return DROPEFFECT_NONE;
}

DROPEFFECT CFwOleDropTarget::OnDragOver(CFwWnd*, CFwOleDataObject*, DWORD, CFwPoint) {
    return DROPEFFECT_NONE;
}

BOOL CFwOleDropTarget::OnDrop(CFwWnd*, CFwOleDataObject*, DROPEFFECT, CFwPoint) {
    return FALSE;
}

// The base returns a marker that is no real effect, which sends Drop on to OnDrop.
DROPEFFECT CFwOleDropTarget::OnDropWithEffect(CFwWnd*, CFwOleDataObject*, DROPEFFECT, DROPEFFECT, CFwPoint) {
    return static_cast<DROPEFFECT>(-1);
}

void CFwOleDropTarget::OnDragLeave(CFwWnd*) {}

DROPEFFECT CFwOleDropTarget::OnDragScroll(CFwWnd*, DWORD, CFwPoint) {
    return DROPEFFECT_NONE;
}

// OLE passes screen coordinates. With no registered window the point stays in them.
CFwPoint CFwOleDropTarget::ClientPoint(POINTL screen) const {
    POINT p{screen.x, screen.y};
    if (m_hWndRegistered) {
        ::ScreenToClient(m_hWndRegistered, &p);
    }
    return CFwPoint(p);
}

DROPEFFECT CFwOleDropTarget::Filtered(DROPEFFECT wanted, DWORD allowed) const {
    // The scroll bit stays; the drop effect must be one the source allows.
    DROPEFFECT scroll = wanted & DROPEFFECT_SCROLL;
    DROPEFFECT effect = wanted & ~DROPEFFECT_SCROLL;
    // Every wanted effect bit must be allowed, otherwise none survives. Wanting COPY | MOVE (1 | 2
    // = 3) when only COPY (1) is allowed gives 3 & 1 = 1, which differs from 3, so the result is
    // DROPEFFECT_NONE.
    if ((effect & allowed) != effect) {
        effect = DROPEFFECT_NONE;
    }
    return scroll | effect;
}

// Drag enter and drag over: scrolling first, then the handler's effect.
HRESULT CFwOleDropTarget::OnDragMove(BOOL enter, DWORD keyState, POINTL point, DWORD* effect) {
    if (!effect) {
        return E_INVALIDARG;
    }
    // The parameter carries the source's allowed effects in and the chosen one out, so it has to
    // be read before it is cleared. Clearing it early makes an exception report no effect.
    DWORD allowed = *effect;
    *effect = DROPEFFECT_NONE;
    try {
        CFwPoint client = ClientPoint(point);
        DROPEFFECT result = OnDragScroll(m_pWnd, keyState, client);
        // While the window scrolls, OnDragEnter and OnDragOver are not called, and the effect that
        // came with the scroll bit is used. Without that bit, the value from OnDragScroll is
        // discarded.
        if (!(result & DROPEFFECT_SCROLL)) {
            result = enter ? OnDragEnter(m_pWnd, &m_dataObject, keyState, client)
                           : OnDragOver(m_pWnd, &m_dataObject, keyState, client);
        }
        *effect = Filtered(result, allowed);
        m_dropEffectCurrent = *effect;
        return S_OK;
    } catch (CFwException* e) {
        e->Delete();
    } catch (...) {
    }
    return E_UNEXPECTED;
}

HRESULT CFwOleDropTarget::XDropTarget::DragEnter(IDataObject* dataObject, DWORD keyState, POINTL point,
                                                 DWORD* effect) {
    FW_MANAGE_STATE();
    FW_METHOD_PROLOGUE(CFwOleDropTarget, DropTarget);
    if (dataObject) {
        // The wrapper will release the object later, but OLE only lends it for the call, so a
        // reference of our own is needed.
        dataObject->AddRef();
    }
    pThis->m_dataObject.Attach(dataObject, TRUE);
    return pThis->OnDragMove(TRUE, keyState, point, effect);
}

HRESULT CFwOleDropTarget::XDropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect) {
    FW_MANAGE_STATE();
    FW_METHOD_PROLOGUE(CFwOleDropTarget, DropTarget);
    return pThis->OnDragMove(FALSE, keyState, point, effect);
}

HRESULT CFwOleDropTarget::XDropTarget::DragLeave() {
    FW_MANAGE_STATE();
    FW_METHOD_PROLOGUE(CFwOleDropTarget, DropTarget);
    HRESULT hr = S_OK;
    try {
        pThis->OnDragLeave(pThis->m_pWnd);
    } catch (CFwException* e) {
        e->Delete();
        hr = E_UNEXPECTED;
    } catch (...) {
        hr = E_UNEXPECTED;
    }
    // Runs after a handler exception too, so the source's object is not held beyond the drag.
    pThis->m_dataObject.Release();
    pThis->m_dropEffectCurrent = DROPEFFECT_NONE;
    return hr;
}

HRESULT CFwOleDropTarget::XDropTarget::Drop(IDataObject* dataObject, DWORD keyState, POINTL point, DWORD* effect) {
    FW_MANAGE_STATE();
    FW_METHOD_PROLOGUE(CFwOleDropTarget, DropTarget);
    if (!effect) {
        return E_INVALIDARG;
    }
    DWORD allowed = *effect;
    *effect = DROPEFFECT_NONE;
    HRESULT hr = S_OK;
    try {
        if (dataObject) {
            dataObject->AddRef();
        }
        pThis->m_dataObject.Attach(dataObject, TRUE);
        CFwPoint client = pThis->ClientPoint(point);
        // The effect of the last drag-over, recomputed with the final keys.
        DROPEFFECT wanted = pThis->Filtered(
            pThis->OnDragOver(pThis->m_pWnd, &pThis->m_dataObject, keyState, client), allowed) & ~DROPEFFECT_SCROLL;
        // Called even when wanted is DROPEFFECT_NONE, so a handler must check the effect it gets.
        // An effect returned here goes back to the source without passing through Filtered, so an
        // override should choose it from allowed.
        DROPEFFECT result =
            pThis->OnDropWithEffect(pThis->m_pWnd, &pThis->m_dataObject, wanted, allowed, client);
        if (result == static_cast<DROPEFFECT>(-1)) {
            // OnDrop only says whether it took the data; the effect reported is then the one
            // computed above.
            result = pThis->OnDrop(pThis->m_pWnd, &pThis->m_dataObject, wanted, client) ? wanted : DROPEFFECT_NONE;
        }
        *effect = result;
    } catch (CFwException* e) {
        e->Delete();
        hr = E_UNEXPECTED;
    } catch (...) {
        hr = E_UNEXPECTED;
    }
    pThis->m_dataObject.Release();
    pThis->m_dropEffectCurrent = DROPEFFECT_NONE;
    return hr;
}
