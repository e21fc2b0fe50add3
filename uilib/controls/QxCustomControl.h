#pragma once
// CQxCustomControl: the base of the library's custom dialog controls. Each
// control embeds a CQxControlDispatch that gives it stock properties,
// methods and events, persisted properties and an entry in the window-handle
// map without a real OLE container.
#include <windows.h>

#include "framework/FwWnd.h"
#include "uilib/controls/QxStockDispatch.h"

class CQxCustomControl;

// The stock dispatch object that forwards its overridable operations to
// the control that owns it.
class CQxControlDispatch : public CQxStockDispatch {
public:
    explicit CQxControlDispatch(CQxCustomControl* owner);

    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    HRESULT Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                   va_list args) override;
    LRESULT OnMnemonic(UINT key) override;
    int GetControlKind() override;
    int Reserved() override;
    void LoadProperties(CFwPropExchange* px) override;

    CQxCustomControl* Control() const { return m_pControl; }

private:
    CQxCustomControl* m_pControl;
};

class CQxCustomControl : public CFwWnd {
    FW_DECLARE_DYNAMIC(CQxCustomControl)
public:
    CQxCustomControl();
    ~CQxCustomControl() override;

    void PreSubclassWindow() override;
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    virtual HRESULT GetProperty(DISPID id, VARTYPE type, void* value);
    virtual HRESULT PutProperty(DISPID id, VARTYPE type, va_list args);
    virtual HRESULT Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                           va_list args);
    // The dialog calls it when the control's mnemonic is pressed.
    virtual LRESULT OnMnemonic(UINT key);
    // 0 plain, 2 text entry, 4 selection list.
    virtual int GetControlKind();
    virtual int Reserved();
    // Controls with properties of their own exchange their version first,
    // then call this, then their own properties.
    virtual void LoadProperties(CFwPropExchange* px);

    CQxControlDispatch& Dispatch() { return m_xDispatch; }
    IQxControlDispatch* GetControlDispatch() { return &m_xDispatch; }

    // The control behind a window, or null.
    static CQxCustomControl* FromHandle(HWND hwnd);

    // Set for a control made for a dialog item or a hosted site: nobody else
    // holds it, so it goes with its window.
    bool m_bDeleteWithWindow = false;

protected:
    // The list controls' stock colours: the window and window-text system
    // colours in their OLE form (0x80000005, 0x80000008).
    void UseWindowColours();

    CQxControlDispatch m_xDispatch;
};
