#pragma once
// The program's one 文字検索 (2505) and one 文字置換 (2506) window, kept by
// the dialog registry: opened or brought forward. The search they make lives
// on for the main window's 次検索/前検索.
#include <windows.h>

struct TextSearchHooks;

inline constexpr UINT kTextSearchWindowId = 2505, kTextReplaceWindowId = 2506;

// hooks.close is filled here.
void ShowTextSearchWindow(HWND frame, bool replace, TextSearchHooks hooks);
