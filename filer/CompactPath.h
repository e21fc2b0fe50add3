#pragma once
// Paths and texts shortened for labels, menus and message inserts, measured
// in a window's font or the screen's default font.
#include <windows.h>

#include <string>

#include "uilib/dialog/MessageInsertText.h"

namespace filer {

// The path shortened with "..." to width pixels in the window's font.
std::wstring CompactPath(HWND window, const std::wstring& path, int width);

// The width of a text on the screen in the default GUI font (without one,
// 9-point "ＭＳ Ｐゴシック", else the system font).
int TextWidth(const std::wstring& text);
// Shortened to limit pixels of TextWidth: a path keeps its first and last
// components, other texts their head.
std::wstring ShortenText(const std::wstring& text, int limit);
std::wstring CompactPath(const std::wstring& path, int limit);
// A name for a message: compacted as a path (a text without separators as
// plain text), in single quotes with "&" doubled.
std::wstring CompactQuoted(const std::wstring& text, int limit);

}  // namespace filer
