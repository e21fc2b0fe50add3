#pragma once
// The edit context menu of the text controls (commands 32001-32006: undo,
// cut, copy, paste, delete, select all) and which of its items apply.
#include <windows.h>

class CQxEditEngine;

// Menu 32000 of the program's resources; its first popup is the menu.
enum : UINT { kEditMenuResource = 32000 };
enum : UINT { kEditMenuUndo = 32001, kEditMenuCut, kEditMenuCopy, kEditMenuPaste, kEditMenuDelete, kEditMenuSelectAll };

// Bit i enables command 32001 + i.
UINT EditMenuState(const CQxEditEngine& engine);
// Shows the menu at a screen point; the chosen command goes to owner as WM_COMMAND.
void TrackEditMenu(HWND owner, POINT screen, UINT state);
// Runs a command in the engine; true when the text changed.
bool RunEngineEditCommand(CQxEditEngine& engine, UINT id);
