/*
 * Routes what a dialog asks of a child window to the object that can answer. Property and method
 * calls look for an in-process dispatch object behind m_hWnd first, then for an OLE control site,
 * and do nothing when there is neither. The typed accessors only fix the dispid, the type and the
 * parameter list; the list accessors skip dispids and cast the control object instead.
 * BindDlgControl supplies the window handle on which the lookups depend.
 */
#include "uilib/controls/QxControlProxy.h"

#include <cstdarg>

#include "framework/FwDialog.h"
#include "framework/FwException.h"
#include "framework/FwOleControlSite.h"
#include "uilib/controls/QxCustomControl.h"

IQxControlDispatch* CQxControlProxy::ControlDispatch() const { return FindControlDispatch(m_hWnd); }

CQxCustomControl* CQxControlProxy::Control() const { return CQxCustomControl::FromHandle(m_hWnd); }

// The result cannot tell whether a target answered, so the typed getters below set their variable
// to zero or null first and return that when nothing was stored.
HRESULT CQxControlProxy::GetProperty(DISPID id, VARTYPE type, void* value) const {
    if (IQxControlDispatch* dispatch = ControlDispatch())
        dispatch->CallGetProperty(id, type, value);
    else if (m_pCtrlSite)
        m_pCtrlSite->InvokeHelper(id, DISPATCH_PROPERTYGET, type, value, nullptr);
    return S_OK;
}

void CQxControlProxy::SetProperty(DISPID id, VARTYPE type, ...) {
    va_list args;
    va_start(args, type);
    // The argument list is passed on unread and only one branch uses it. The caller's argument
    // must match type after C promotion, for example an int for VT_I2.
    if (IQxControlDispatch* dispatch = ControlDispatch())
        dispatch->PutProperty(id, type, args);
    else if (m_pCtrlSite)
        m_pCtrlSite->SetPropertyV(id, type, args);
    va_end(args);
}

void CQxControlProxy::InvokeHelper(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                                   ...) {
    va_list args;
    va_start(args, paramTypes);
    if (IQxControlDispatch* dispatch = ControlDispatch())
        dispatch->Invoke(id, flags, returnType, result, paramTypes, args);
    else if (m_pCtrlSite)
        m_pCtrlSite->InvokeHelperV(id, flags, returnType, result, paramTypes, args);
    va_end(args);
}

BOOL CQxControlProxy::GetEnabled() const {
    // The cast is unchecked: it relies on the dispatch object being a CQxStockDispatch. Other
    // windows answer with their own enabled state.
    if (IQxControlDispatch* dispatch = ControlDispatch())
        return static_cast<CQxStockDispatch*>(dispatch)->GetEnabled();
    return ::IsWindowEnabled(m_hWnd) ? 1 : 0;
}

long CQxControlProxy::GetLongProp1() const { return GetLong(1); }

short CQxControlProxy::GetShort(DISPID id) const {
    // Room for a long: some controls answer every number as one.
    long value = 0;
    GetProperty(id, VT_I2, &value);
    // Works for either width of answer: a 16-bit -1 stored in the zeroed long reads 0xFFFF, and
    // the cast turns it back into -1.
    return static_cast<short>(value);
}

long CQxControlProxy::GetLong(DISPID id) const {
    long value = 0;
    GetProperty(id, VT_I4, &value);
    return value;
}

void* CQxControlProxy::GetPointer(DISPID id) const {
    void* value = nullptr;
    GetProperty(id, VT_BYREF, &value);
    return value;
}

long CQxControlProxy::InvokeLong(DISPID id) {
    long result = 0;
    InvokeHelper(id, DISPATCH_METHOD, VT_I4, &result, nullptr);
    return result;
}

BOOL CQxControlProxy::InvokeBool8(long argument) {
    // One type byte per argument, in order, ended by 0; the target reads the variable arguments by
    // this list, so both must change together.
    static constexpr BYTE kParams[] = {VT_I4, 0};
    long result = 0;
    InvokeHelper(8, DISPATCH_METHOD, VT_BOOL, &result, kParams, argument);
    return result != 0;
}

long CQxControlProxy::InvokeLong10(long a, long b, BOOL c) {
    static constexpr BYTE kParams[] = {VT_I4, VT_I4, VT_BOOL, 0};
    long result = 0;
    InvokeHelper(10, DISPATCH_METHOD, VT_I4, &result, kParams, a, b, c);
    return result;
}

// Same dispid as InvokeLong10, but the first two arguments are declared 16-bit, so the two are not
// interchangeable for a given control.
long CQxControlProxy::InvokeLong10B(short a, short b, BOOL c) {
    static constexpr BYTE kParams[] = {VT_I2, VT_I2, VT_BOOL, 0};
    long result = 0;
    InvokeHelper(10, DISPATCH_METHOD, VT_I4, &result, kParams, static_cast<int>(a), static_cast<int>(b), c);
    return result;
}

namespace {
// Null both when there is no control object and when it is of another kind, so callers need a
// single test.
IQxImageListAccess* ImageListOf(const CQxControlProxy& proxy) {
    return dynamic_cast<IQxImageListAccess*>(proxy.Control());
}
}  // namespace

int CQxControlProxy::GetListCurSel() const {
    IQxImageListAccess* list = ImageListOf(*this);
    return list ? list->AccessCurSel() : 0;
}

void CQxControlProxy::SetListCurSel(int index) {
    if (IQxImageListAccess* list = ImageListOf(*this))
        list->AccessSetCurSel(index);
}

int CQxControlProxy::GetListTopIndex() const {
    IQxImageListAccess* list = ImageListOf(*this);
    return list ? list->AccessTopIndex() : 0;
}

void CQxControlProxy::SetListTopIndex(int index) {
    if (IQxImageListAccess* list = ImageListOf(*this))
        list->AccessSetTopIndex(index);
}

void CQxControlProxy::SetShowCaptions(BOOL show) {
    if (IQxImageListAccess* list = ImageListOf(*this))
        list->SetShowCaptions(show);
}

void BindDlgControl(CFwDataExchange* dx, int id, CFwWnd& window) {
    // Data exchange can run many times for one dialog; a window bound earlier keeps its binding.
    if (window.m_hWnd)
        return;
    HWND control = dx->PrepareControl(id);
    if (FindControlDispatch(control)) {
        // The control object owns the window's procedure and handle map entry.
        window.m_hWnd = control;
        return;
    }
    if (!window.SubclassWindow(control))
        FwThrowNotSupportedException();
    // Reached only after subclassing. A control whose parent is not the dialog itself is attached
    // to its site by way of the dialog.
    if (::GetParent(control) != FwHwndOf(dx->m_pDlgWnd))
        window.AttachToSite(dx->m_pDlgWnd);
}
