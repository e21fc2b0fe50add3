#include "filer/DispatchAccessors.h"

namespace filer {
namespace {

// The stock dispatch ids these controls answer.
constexpr DISPID kDispidCaption = -518;
constexpr DISPID kDispidBorderStyle = -504;
constexpr DISPID kDispidRefresh = -550;

}  // namespace

void SetCaptionProp(CFwDispatchDriver& control, const wchar_t* text) { control.SetProperty(kDispidCaption, VT_BSTR, text); }

void SetBorderStyleProp(CFwDispatchDriver& control, short value)
{
    control.SetProperty(kDispidBorderStyle, VT_I2, static_cast<int>(value));
}

CString GetTextProp4(CFwDispatchDriver& control)
{
    CString text;
    control.GetProperty(4, VT_BSTR, &text);
    return text;
}

void SetBoolProp14(CFwDispatchDriver& control, BOOL value) { control.SetProperty(14, VT_BOOL, value); }
void SetLongProp15(CFwDispatchDriver& control, long value) { control.SetProperty(15, VT_I4, value); }
void SetBoolProp16(CFwDispatchDriver& control, BOOL value) { control.SetProperty(16, VT_BOOL, value); }
void SetBoolProp92(CFwDispatchDriver& control, BOOL value) { control.SetProperty(92, VT_BOOL, value); }

void InvokeRefresh(CFwDispatchDriver& control)
{
    static const BYTE kNone[] = {0};
    control.InvokeHelper(kDispidRefresh, DISPATCH_METHOD, VT_EMPTY, nullptr, kNone);
}

long InvokeLong2(CFwDispatchDriver& control, const wchar_t* text, const VARIANT& value)
{
    static const BYTE kParams[] = {VT_BSTR, VT_VARIANT, 0};
    long result = 0;
    control.InvokeHelper(2, DISPATCH_METHOD, VT_I4, &result, kParams, text, &value);
    return result;
}

BOOL InvokeBool46(CFwDispatchDriver& control)
{
    static const BYTE kNone[] = {0};
    BOOL result = FALSE;
    control.InvokeHelper(46, DISPATCH_METHOD, VT_BOOL, &result, kNone);
    return result;
}

}  // namespace filer
