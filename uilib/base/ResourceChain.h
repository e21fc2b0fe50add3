#pragma once
// Resource lookups that ask the application's resource-module chain first and
// fall back to the framework's resource search.
#include <windows.h>

#include <string>

#include "framework/String.h"

class CWideString;

// The first chain module holding (name, type); otherwise the framework's
// lookup (null when nobody holds it).
HMODULE FindResourceModule(LPCSTR name, LPCSTR type);
// Through the application's chain; plain LoadLibraryExA/FreeLibrary outside
// a library application.
HMODULE LoadResourceModule(const char* path);
BOOL UnloadResourceModule(HMODULE module);

// The string of one module: false when its block is missing or its entry is
// empty.
bool LoadModuleStringW(HMODULE module, UINT id, std::wstring& text);
// A chain string converted to code page 932 / kept as UTF-16: 1 when found,
// else 0 with the target unchanged.
int LoadChainString(CString& target, UINT id);
int LoadChainStringWide(CWideString& target, UINT id);

HBITMAP LoadResourceBitmap(HMODULE module, LPCSTR name);
HICON LoadResourceIcon(HMODULE module, LPCSTR name);
HICON CreateIconFromModule(HMODULE module, LPCSTR name, BOOL icon);
HMENU LoadResourceMenu(HMODULE module, LPCSTR name);
// The locked data of a resource, or null; size receives its size when given.
const void* LockResourceData(HMODULE module, LPCSTR name, LPCSTR type, DWORD* size = nullptr);
// Where the pixel bits of a packed bitmap start, counted from the header.
DWORD PackedDibBitsOffset(const BITMAPINFOHEADER& header);

// Sends msg to every other top-level window of the own window's class
// (5000 ms each); the last answer goes to *result. The last send's status,
// 1 when there is no other window, 0 without an own window.
BOOL BroadcastToInstances(HWND own, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
