#pragma once
// Typed calls on the OLE controls embedded in the file dialogs' templates
// (above all the document viewer). Each is one call through the control's
// dispatch driver, never an in-process shortcut; a failing call raises what
// the driver raises.
#include <windows.h>

#include "framework/FwDispatchDriver.h"
#include "framework/String.h"

namespace filer {

void SetCaptionProp(CFwDispatchDriver& control, const wchar_t* text);  // stock Caption
void SetBorderStyleProp(CFwDispatchDriver& control, short value);      // stock BorderStyle
CString GetTextProp4(CFwDispatchDriver& control);
void SetBoolProp14(CFwDispatchDriver& control, BOOL value);
void SetLongProp15(CFwDispatchDriver& control, long value);
void SetBoolProp16(CFwDispatchDriver& control, BOOL value);
void SetBoolProp92(CFwDispatchDriver& control, BOOL value);
void InvokeRefresh(CFwDispatchDriver& control);  // stock Refresh
long InvokeLong2(CFwDispatchDriver& control, const wchar_t* text, const VARIANT& value);
BOOL InvokeBool46(CFwDispatchDriver& control);

}  // namespace filer
