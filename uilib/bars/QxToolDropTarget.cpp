#include "uilib/bars/QxToolDropTarget.h"

#include "uilib/bars/QxToolWindow.h"

bool CQxToolDropTarget::Register() {
    if (m_registered)
        return true;
    if (FAILED(::CoLockObjectExternal(this, TRUE, FALSE)))
        return false;
    if (FAILED(::RegisterDragDrop(m_hwnd, this))) {
        ::CoLockObjectExternal(this, FALSE, TRUE);
        return false;
    }
    m_registered = true;
    return true;
}

void CQxToolDropTarget::Revoke() {
    if (m_registered) {
        ::RevokeDragDrop(m_hwnd);
        ::CoLockObjectExternal(this, FALSE, TRUE);
        m_registered = false;
    }
    Release();
}

HRESULT CQxToolDropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
    if (!effect)
        return E_INVALIDARG;
    CQxToolWindow* window = CQxToolWindow::From(m_hwnd);
    *effect = window ? window->OnDragEnter(data, keys, {point.x, point.y}, *effect) : DROPEFFECT_NONE;
    return S_OK;
}

HRESULT CQxToolDropTarget::DragOver(DWORD keys, POINTL point, DWORD* effect) {
    if (!effect)
        return E_INVALIDARG;
    CQxToolWindow* window = CQxToolWindow::From(m_hwnd);
    *effect = window ? window->OnDragOver(keys, {point.x, point.y}, *effect) : DROPEFFECT_NONE;
    return S_OK;
}

HRESULT CQxToolDropTarget::DragLeave() {
    if (CQxToolWindow* window = CQxToolWindow::From(m_hwnd))
        window->OnDragLeave();
    return S_OK;
}

HRESULT CQxToolDropTarget::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
    if (!effect)
        return E_INVALIDARG;
    CQxToolWindow* window = CQxToolWindow::From(m_hwnd);
    *effect = window ? window->OnDrop(data, keys, {point.x, point.y}, *effect) : DROPEFFECT_NONE;
    return S_OK;
}
