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

    // Typed one-call accessors of the pickers' numbered properties and
    // methods (VT_BYREF: a pointer handed over as it is).
    void* GetRefProp1() const { return GetPointer(1); }
    void SetRefProp1(const void* value) { SetProperty(1, VT_BYREF, value); }
    void SetShortProp1(short value) { SetProperty(1, VT_I2, static_cast<int>(value)); }
    void SetShortProp2(short value) { SetProperty(2, VT_I2, static_cast<int>(value)); }
    void SetShortProp3(short value) { SetProperty(3, VT_I2, static_cast<int>(value)); }
    short GetShortProp3() const { return GetShort(3); }
    long GetLongProp3() const { return GetLong(3); }
    void SetLongProp3(long value) { SetProperty(3, VT_I4, value); }
    short GetShortProp4() const { return GetShort(4); }
    void SetShortProp4(short value) { SetProperty(4, VT_I2, static_cast<int>(value)); }
    void SetLongProp4(long value) { SetProperty(4, VT_I4, value); }
    void SetShortProp5(short value) { SetProperty(5, VT_I2, static_cast<int>(value)); }
    long GetLongProp5() const { return GetLong(5); }
    void SetLongProp5(long value) { SetProperty(5, VT_I4, value); }
    short GetShortProp6() const { return GetShort(6); }
    void SetShortProp6(short value) { SetProperty(6, VT_I2, static_cast<int>(value)); }
    void SetLongProp6(long value) { SetProperty(6, VT_I4, value); }
    void* GetRefProp6() const { return GetPointer(6); }
    void SetRefProp6(const void* value) { SetProperty(6, VT_BYREF, value); }
    void* GetRefProp7() const { return GetPointer(7); }
    void SetRefProp7(const void* value) { SetProperty(7, VT_BYREF, value); }
    void SetLongProp9(long value) { SetProperty(9, VT_I4, value); }
    BOOL InvokeBool8(long argument);
    long InvokeLong8() { return InvokeLong(8); }
    long InvokeLong9() { return InvokeLong(9); }
    long InvokeLong10(long a, long b, BOOL c);
    long InvokeLong10B(short a, short b, BOOL c);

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

private:
    short GetShort(DISPID id) const;
    long GetLong(DISPID id) const;
    void* GetPointer(DISPID id) const;
    long InvokeLong(DISPID id);
};

// Binds window (once) to the dialog's control id. An in-process control's
// window is only taken, not subclassed (the control already is); any other
// window is subclassed, and a failure raises the not-supported exception.
void BindDlgControl(CFwDataExchange* dx, int id, CFwWnd& window);
