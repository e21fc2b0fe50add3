#pragma once
// The editors of the book's own lists from the address-book and tools menus:
// groups, send/receive kinds, address types, user item names, and the print
// marks turned into send records.
#include <windows.h>

class IBookCommandUi;

// Runs the command of that id; false for other ids.
bool RunListEditorCommand(UINT id, IBookCommandUi& ui);
