#pragma once
// The bulk data input of the address-book menu (データ一括入力) and of the
// list's check panel: the dialog, then one engine call over every chosen
// record, as one undo step.
#include <windows.h>

class IBookCommandUi;
struct BulkEntry;

// Enters what the dialog confirmed in one undo step and announces the
// item's change; false when the engine refused (its error is shown).
bool EnterBulkData(const BulkEntry& entry, IBookCommandUi& ui);

// Runs the command of that id; false for other ids.
bool RunBulkEntryCommand(UINT id, IBookCommandUi& ui);
