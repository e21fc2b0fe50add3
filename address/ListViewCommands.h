#pragma once
// The main window's commands that change how the address list shows the
// book: sort orders, columns fixed at the left, column widths. Each works on
// the engine directly; the caller finishes any cell edit first. The
// columns, sort, zoom and send/receive column dialogs run modal here too.

// Sorts by one item (order 1 ascending, 2 descending), or back to the
// registration order with item 0; -1 when the engine refuses.
int SortList(int order, int item);
// The same by the cursor's item.
int SortByCursorItem(int order);
// Moves the name column first and fixes it (asking first to clear an active
// filter; false when the user declines).
bool FixNameColumnFirst();
// Fixes the columns up to the cursor's; the last column cannot be fixed.
void FixColumnsToCursor();
void UnfixColumns();
// Column widths: the cursor's column or all, fitted to their texts or reset.
void FitCursorColumnWidth();
void FitAllColumnWidths();
void ResetCursorColumnWidth();
void ResetAllColumnWidths();
// The sorts and the kana index rows: they put the records in another order
// or narrow them (the card does not follow the list while a sort runs), so
// the caller has the panes show the record the list stands on afterwards,
// at its place in the list.
bool ArrangesTheList(unsigned id);
class CUserSettings;

// Runs one of the commands above, or a kana index row (32814 all … 32826
// others), by its id; false for other ids. The settings keep the registered
// column settings (none offered without them).
bool RunListViewCommand(unsigned id, CUserSettings* settings = nullptr);
