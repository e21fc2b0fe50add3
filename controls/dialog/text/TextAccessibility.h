#pragma once
// What the accessible objects of the text controls share: the state bits a
// control shows, strings handed out as BSTR, rectangles in screen
// coordinates, and the child enumeration.
#include <windows.h>
#include <oleacc.h>

#include <string_view>

#include "uilib/accessibility/QxAccessibleBase.h"

// Focused and focusable (enabled only), unavailable, invisible.
DWORD TextControlState(HWND window);
// A VT_I4 state variant.
void StoreState(VARIANT* state, DWORD bits);
// A VT_I4 role variant.
void StoreRole(VARIANT* role, long value);
// The text as it stands (screen readers get UTF-16; 〜 and 髙 survive).
HRESULT StoreText(std::wstring_view text, BSTR* out);
// A string of the program's string table.
HRESULT StoreResourceText(UINT id, BSTR* out);
// rc (client coordinates of window) in screen coordinates.
HRESULT StoreClientRect(HWND window, RECT rc, long* left, long* top, long* width, long* height);
// True when the screen point lies in rc (client coordinates of window).
bool ScreenPointIn(HWND window, RECT rc, long x, long y);
// The child id VT_I4 names; 0 for the object itself.
inline long ChildIdOf(const VARIANT& child) { return child.vt == VT_I4 ? child.lVal : 0; }
// VT_DISPATCH with the window's client object (one reference); S_FALSE
// and an empty variant without a window or object.
HRESULT ClientObjectVariant(HWND window, VARIANT* out);
// IEnumVARIANT over the children (copied, objects with a reference of their own).
HRESULT EnumerateChildren(const VARIANT* children, ULONG count, void** object);
