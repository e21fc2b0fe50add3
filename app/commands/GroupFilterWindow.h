#pragma once
// The program's one group filter window (2511), kept by the dialog
// registry: opened or brought forward, refilled when groups change, closed.
#include <windows.h>

#include <functional>

inline constexpr UINT kGroupFilterWindowId = 2511;

// refreshPanes runs after the window's filter changed the list.
void ShowGroupFilterWindow(HWND frame, std::function<void()> refreshPanes);
// An open window shows the groups and their marks as they are now.
void RefreshGroupFilterWindow();
// An open window's caption shows the record counts as they are now (the
// engine's count notice).
void UpdateGroupFilterCaption();
