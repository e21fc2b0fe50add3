#pragma once
// CQxControlProxy: how a dialog reaches a control through the framework
// window object it holds for the child: directly when the window is one of
// the library's in-process controls, else through the framework's OLE
// control site.
#include <windows.h>

#include "framework/FwWnd.h"

class CFwDataExchange;
class CQxCustomControl;
class IQxControlDispatch;

// What the proxies' list accessors ask of an in-process image list (the list
// controls' library implements it); indices are 1-based, 0 means none.
class IQxImageListAccess {
public:
    virtual int AccessCurSel() = 0;
    virtual void AccessSetCurSel(int index) = 0;
    virtual int AccessTopIndex() = 0;
    virtual void AccessSetTopIndex(int index) = 0;
    virtual void SetShowCaptions(BOOL show) = 0;

protected:
    ~IQxImageListAccess() = default;
};

class CQxControlProxy : public CFwWnd {
public:
    // 0 whatever happened; without an in-process control or site nothing is stored.
    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) const;
    // Callers use these two only on in-process controls or hosted OLE controls.
    void SetProperty(DISPID id, VARTYPE type, ...);
    void InvokeHelper(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes, ...);
    // Stock Enabled of an in-process control: 1 unless disabled.
    BOOL GetEnabled() const;

    // Typed wrappers: dispid 1 and 2 as VT_I4 ("Lines" and "Columns" of a
    // list control).
    void SetLongProp1(long value) { SetProperty(1, VT_I4, value); }
    void SetLongProp2(long value) { SetProperty(2, VT_I4, value); }
    long GetLongProp1() const;
    // The stock Refresh method (dispid -550), for any control.
    void InvokeRefresh() { InvokeHelper(-550, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }

    // Image-list accessors; each does nothing (answers 0) when the window
    // is not an in-process image list.
    int GetListCurSel() const;
    void SetListCurSel(int index);
    int GetListTopIndex() const;
    void SetListTopIndex(int index);
    void SetShowCaptions(BOOL show);

    // The in-process control behind the window, or null.
    IQxControlDispatch* ControlDispatch() const;
    CQxCustomControl* Control() const;
};

// Binds window (once) to the dialog's control id. An in-process control's
// window is only taken, not subclassed (the control already is); any other
// window is subclassed, and a failure raises the not-supported exception.
void BindDlgControl(CFwDataExchange* dx, int id, CFwWnd& window);
