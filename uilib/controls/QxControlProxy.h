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

class CQxControlProxy : public CFwWnd {
public:
    // 0 whatever happened; without an in-process control or site nothing is stored.
    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) const;
    // Callers use these two only on in-process controls or hosted OLE controls.
    void SetProperty(DISPID id, VARTYPE type, ...);
    void InvokeHelper(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes, ...);
    // Stock Enabled of an in-process control: 1 unless disabled.
    BOOL GetEnabled() const;

    // The in-process control behind the window, or null.
    IQxControlDispatch* ControlDispatch() const;
    CQxCustomControl* Control() const;
};

// Binds window (once) to the dialog's control id. An in-process control's
// window is only taken, not subclassed (the control already is); any other
// window is subclassed, and a failure raises the not-supported exception.
void BindDlgControl(CFwDataExchange* dx, int id, CFwWnd& window);
