#pragma once
// The editors of the book's own lists from the address-book and tools menus.
#include <windows.h>

class IBookCommandUi;

// Runs the command of that id; false for other ids.
bool RunListEditorCommand(UINT id, IBookCommandUi& ui);
