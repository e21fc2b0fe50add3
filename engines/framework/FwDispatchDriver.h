#pragma once
// Dispatch driver: property get/put and method calls on an IDispatch by
// dispatch id. Arguments follow a parameter-type string, one VARTYPE byte
// per argument (VT_BSTRA 8-bit text, FW_VT_BYREF flag for by-reference).
// Failures raise CFwOleException, or CFwOleDispatchException when the
// callee reports DISP_E_EXCEPTION.
#include <cstdarg>
#include <windows.h>
#include <oleauto.h>

#include "framework/String.h"

// 8-bit text (code page 932) handed over as a BSTR.
#define VT_BSTRA 0x0E
// By-reference flag of a parameter-type byte.
#define FW_VT_BYREF 0x40

class CFwDispatchDriver {
public:
    CFwDispatchDriver() = default;
    explicit CFwDispatchDriver(IDispatch* dispatch, BOOL autoRelease = TRUE)
        : m_lpDispatch(dispatch), m_bAutoRelease(autoRelease) {}
    ~CFwDispatchDriver() { ReleaseDispatch(); }
    CFwDispatchDriver(const CFwDispatchDriver&) = delete;
    CFwDispatchDriver& operator=(const CFwDispatchDriver&) = delete;

    void AttachDispatch(IDispatch* dispatch, BOOL autoRelease = TRUE);
    void Attach(IDispatch* dispatch, BOOL autoRelease = TRUE) { AttachDispatch(dispatch, autoRelease); }
    IDispatch* DetachDispatch();
    IDispatch* Detach() { return DetachDispatch(); }
    void ReleaseDispatch();
    void Release() { ReleaseDispatch(); }
    // CoCreateInstance of the class; FALSE when it fails.
    BOOL CreateDispatch(REFCLSID clsid);

    // Results by return type: VT_I2 short*, VT_I4 long*, VT_BOOL BOOL*,
    // VT_R4 float*, VT_R8 double*, VT_BSTR CString* (converted to 8-bit),
    // VT_DISPATCH IDispatch**, VT_UNKNOWN IUnknown**, VT_VARIANT VARIANT*,
    // VT_ERROR SCODE*, VT_UI1 BYTE*, VT_EMPTY none.
    void InvokeHelper(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes, ...);
    void InvokeHelperV(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                       va_list args);
    void InvokeHelperList(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                          va_list args) {
        InvokeHelperV(id, flags, returnType, result, paramTypes, args);
    }
    void GetProperty(DISPID id, VARTYPE type, void* value) const;
    void SetProperty(DISPID id, VARTYPE type, ...);
    void SetPropertyV(DISPID id, VARTYPE type, va_list args);

    IDispatch* m_lpDispatch = nullptr;
    BOOL m_bAutoRelease = TRUE;
};

// Shared by the driver and the control site: invokes on dispatch, raising
// the framework's exceptions.
void FwInvokeDispatch(IDispatch* dispatch, DISPID id, WORD flags, VARTYPE returnType, void* result,
                      const BYTE* paramTypes, va_list args);
