#pragma once
// Paths shortened for labels and menus.
#include <windows.h>

#include <string>

namespace filer {

// The path shortened with "..." to width pixels in the window's font.
std::wstring CompactPath(HWND window, const std::wstring& path, int width);
// "&" shown as itself in a menu or label.
std::wstring DoubleAmpersands(const std::wstring& text);

}  // namespace filer
