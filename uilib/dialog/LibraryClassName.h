#pragma once
// Generated window classes "Qfex:instance:style[:cursor:brush:icon]" (hex):
// one class per combination, whose windows keep the font they are given.
#include <windows.h>

#include <string>

// The name alone, without registering.
std::string FormatLibraryClassName(UINT_PTR instance, UINT style, UINT_PTR cursor, UINT_PTR brush, UINT_PTR icon);
// The name, with the class registered for the instance when it is not yet;
// a registration failure raises the framework's resource exception.
std::wstring MakeLibraryClassName(HINSTANCE instance, UINT style, HCURSOR cursor, HBRUSH brush, HICON icon);
// True for a "Qfex:" name written exactly as MakeLibraryClassName writes it
// (2 or 5 lower-case hex numbers, nothing after); the class is then registered.
bool IsLibraryClassNameAvailable(const char* name);
