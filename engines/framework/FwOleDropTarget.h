#pragma once
// Drop target of a window: OLE calls come in through IDropTarget with the
// application's module state switched in, and reach the virtual handlers
// with the window object, the offered data and the point in client
// coordinates.
#include <windows.h>
#include <ole2.h>

#include "framework/FwCmdTarget.h"
#include "framework/FwOleDataObject.h"

class CFwWnd;

class CFwOleDropTarget : public CFwCmdTarget {
    FW_DECLARE_DYNAMIC(CFwOleDropTarget)
public:
    CFwOleDropTarget() = default;
    ~CFwOleDropTarget() override;

    // RegisterDragDrop for the window, with this object locked meanwhile.
    BOOL Register(CFwWnd* window);
    void Revoke();
    CFwWnd* GetWindow() const { return m_pWnd; }

    virtual DROPEFFECT OnDragEnter(CFwWnd* window, CFwOleDataObject* dataObject, DWORD keyState, CFwPoint point);
    virtual DROPEFFECT OnDragOver(CFwWnd* window, CFwOleDataObject* dataObject, DWORD keyState, CFwPoint point);
    virtual BOOL OnDrop(CFwWnd* window, CFwOleDataObject* dataObject, DROPEFFECT effect, CFwPoint point);
    // (DROPEFFECT)-1 lets OnDrop decide.
    virtual DROPEFFECT OnDropWithEffect(CFwWnd* window, CFwOleDataObject* dataObject, DROPEFFECT effect,
                                        DROPEFFECT allowed, CFwPoint point);
    virtual void OnDragLeave(CFwWnd* window);
    // DROPEFFECT_SCROLL (with the effect) while it scrolls; the base never does.
    virtual DROPEFFECT OnDragScroll(CFwWnd* window, DWORD keyState, CFwPoint point);

    IDropTarget* GetDropTarget() { return &m_xDropTarget; }

protected:
    CFwWnd* m_pWnd = nullptr;
    HWND m_hWndRegistered = nullptr;
    CFwOleDataObject m_dataObject;   // what the current drag offers
    DROPEFFECT m_dropEffectCurrent = DROPEFFECT_NONE;

    FW_BEGIN_INTERFACE_PART(DropTarget, IDropTarget)
        STDMETHOD(DragEnter)(IDataObject* dataObject, DWORD keyState, POINTL point, DWORD* effect) override;
        STDMETHOD(DragOver)(DWORD keyState, POINTL point, DWORD* effect) override;
        STDMETHOD(DragLeave)() override;
        STDMETHOD(Drop)(IDataObject* dataObject, DWORD keyState, POINTL point, DWORD* effect) override;
    FW_END_INTERFACE_PART(DropTarget)
    FW_DECLARE_INTERFACE_MAP()

private:
    HRESULT OnDragMove(BOOL enter, DWORD keyState, POINTL point, DWORD* effect);
    CFwPoint ClientPoint(POINTL screen) const;
    DROPEFFECT Filtered(DROPEFFECT wanted, DWORD allowed) const;
};
