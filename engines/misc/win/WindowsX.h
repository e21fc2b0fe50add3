#pragma once
// <windowsx.h> without the one macro that renames a framework member:
// SubclassWindow(hwnd, proc) would rewrite CFwWnd::SubclassWindow in any
// source compiled after this one in the same batch.
#include <windows.h>
#include <windowsx.h>

#undef SubclassWindow
