#pragma once
// Path helpers. Paths are code page 932 text; separators are found by whole
// characters, so a trail byte 0x5C inside a double-byte character is not one.
#include <string>

#include "framework/String.h"

// Full path of `path` (relative to the current folder). FALSE when it has none.
BOOL FwMakeFullPath(CString& fullPath, const char* path);
// Whether two paths name the same file: full paths compared without case,
// long and short (8.3) forms equal.
BOOL FwSamePath(const char* a, const char* b);
// The path with each part in its long form (what a short 8.3 form stands
// for); unchanged when it does not exist.
std::wstring FwLongPathForm(const std::wstring& path);
// The last part of a path ("C:\a\b.txt" -> "b.txt").
CString FwGetFileName(const char* path);
// The last part without its extension ("C:\a\b.txt" -> "b").
CString FwGetFileTitle(const char* path);
// Shortens a path to at most maxLength bytes by putting "..." for folders in
// the middle ("C:\...\b\c.txt"). When even the name does not fit, the result
// is the name alone if atLeastName, else empty.
CString FwAbbreviatePath(const char* path, int maxLength, BOOL atLeastName);
