#pragma once
// The address book's bulk tools: group registration, phone renumbering,
// character kinds and postal codes over a range of records, each run as one
// undo step of the engine.
#include <windows.h>

class IBookCommandUi;

// Runs the command of that id; false for other ids.
bool RunBulkToolCommand(UINT id, IBookCommandUi& ui);
