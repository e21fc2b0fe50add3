#pragma once
// CQxToolDropTarget: the OLE drop target of a toolbar window while it takes
// dropped items (style 0x200). It only forwards to the window's object,
// which decides what is accepted and where it lands.
#include "uilib/base/QxDropTargetBase.h"

class CQxToolDropTarget final : public CQxDropTargetBase {
public:
    explicit CQxToolDropTarget(HWND toolbar) : m_hwnd(toolbar) {}
    // RegisterDragDrop with the object locked; false when OLE refuses.
    bool Register();
    // Revokes and lets the object go (it deletes itself with its last reference).
    void Revoke();

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

private:
    ~CQxToolDropTarget() override = default;
    HWND m_hwnd;
    bool m_registered = false;
};
