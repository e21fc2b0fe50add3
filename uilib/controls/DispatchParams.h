#pragma once
// Parameter lists for FireEvent and InvokeHelper: the VARTYPEs of the
// arguments that follow, ended by 0. One set for every control.
#include <windows.h>
#include <oleauto.h>

inline constexpr BYTE kNoParams[] = {0};
inline constexpr BYTE kI4[] = {VT_I4, 0};
inline constexpr BYTE kI4I4[] = {VT_I4, VT_I4, 0};
inline constexpr BYTE kI4Bool[] = {VT_I4, VT_BOOL, 0};
inline constexpr BYTE kI4Text[] = {VT_I4, VT_BSTR, 0};
inline constexpr BYTE kI4TextBool[] = {VT_I4, VT_BSTR, VT_BOOL, 0};
