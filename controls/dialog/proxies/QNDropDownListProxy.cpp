/*
 * Lets a dialog work a drop-down list the same way whether the control lives in this process or is
 * hosted through OLE. Each operation asks DropDownList() for the in-process object and calls it
 * directly; on null it falls back to a property access or method call by dispatch id. Item text is
 * the exception: it has no dispatch route and comes back empty. The proxy holds no pointer of its
 * own, so the target is looked up again on each call.
 */
#include "controls/dialog/proxies/QNDropDownListProxy.h"

#include <string>

#include "controls/dialog/buttons/ProxyTarget.h"
#include "controls/dialog/dropdown/QNDropDownList.h"
#include "framework/FwDispatchDriver.h"

namespace {

enum : DISPID { kDispCurSel = 4, kDispDropDown = 5, kDispCount = 6, kDispReset = 7, kDispAddString = 9 };

// The hosted control takes its text in the 8-bit code page, then an
// optional position that we leave out.
constexpr BYTE kTextAndOptional[] = {VT_BSTRA, VT_VARIANT, 0};

}  // namespace

CQNDropDownList* CQNDropDownListProxy::DropDownList() const { return QN_PROXY_TARGET(CQNDropDownList, *this); }

long CQNDropDownListProxy::GetCurSel() const {
    if (CQNDropDownList* list = DropDownList())
        return list->GetCurSel();
    // Preset to 0, the value for no selection, in case the property read stores nothing.
    long index = 0;
    GetProperty(kDispCurSel, VT_I4, &index);
    return index;
}

long CQNDropDownListProxy::SetCurSel(int index) {
    if (CQNDropDownList* list = DropDownList())
        return list->SetCurSel(index);
    SetProperty(kDispCurSel, VT_I4, static_cast<long>(index));
    return index;
}

long CQNDropDownListProxy::GetCount() const {
    if (CQNDropDownList* list = DropDownList())
        return list->GetCount();
    long count = 0;
    GetProperty(kDispCount, VT_I4, &count);
    return count;
}

void CQNDropDownListProxy::ShowDropDown(BOOL show) {
    if (CQNDropDownList* list = DropDownList())
        list->ShowDropDown(show);
    else
        SetProperty(kDispDropDown, VT_BOOL, show ? VARIANT_TRUE : VARIANT_FALSE);
}

void CQNDropDownListProxy::ResetContent() {
    if (CQNDropDownList* list = DropDownList())
        list->ResetContent();
    else
        InvokeHelper(kDispReset, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

int CQNDropDownListProxy::AddString(const wchar_t* text) {
    if (CQNDropDownList* list = DropDownList())
        return list->AddString(text);
    std::string ansi = WideToCp932(text ? text : L"");
    VARIANT missing;
    ::VariantInit(&missing);
    // VT_ERROR with DISP_E_PARAMNOTFOUND is Automation's way of marking an optional argument as
    // omitted. It must still be passed, because kTextAndOptional declares two parameters.
    missing.vt = VT_ERROR;
    missing.scode = DISP_E_PARAMNOTFOUND;
    InvokeHelper(kDispAddString, DISPATCH_METHOD, VT_EMPTY, nullptr, kTextAndOptional, ansi.c_str(), &missing);
    return 0;
}

void CQNDropDownListProxy::GetItemText(int index, CWideString& out) const {
    CQNDropDownList* list = DropDownList();
    out = list ? list->GetItemText(index).c_str() : L"";
}
