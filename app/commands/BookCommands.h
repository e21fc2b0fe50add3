#pragma once
// The address book's commands of the main frame by id: records and cells,
// cell marks and addressees, address parts, quick filters, the group and
// selection filters, bulk data input, the group list. One entry point for
// the frame's command routing.
#include <windows.h>

class IBookCommandUi;

// Runs the command of that id; false for an id that is not one of them.
bool RunBookCommand(UINT id, IBookCommandUi& ui);
