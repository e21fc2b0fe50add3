#pragma once
// The right-click menus of the address list: which menu resource a click
// opens (by where it was, the item's kind and role, and whether the record is
// selected), and the entries a book without them has no use for.
#include <windows.h>

// Where and on what the list was right-clicked.
struct ListMenuClick {
    int where = 0;  // 1 a cell, 2 the column header, 3 the row header
    int item = 0;
    int kind = 0;
    int role = 0;  // the item definition's code
    bool selected = false;
    // Send/receive marks: the first value of the column's kind; -1 when the
    // engine knows no kind for the column (no menu then).
    int mimaiFirst = -1;
};

// The menu resource id, 0 for none.
int ListContextMenuId(const ListMenuClick& click);

// Removes the entries beyond what the book has: addressee tabs beyond
// `addressTabs` (entries 2-4 of the addressee menus) and document marks
// beyond `documentMarks` (at most 17) of the document-mark menus.
void TrimListContextMenu(HMENU popup, int role, int addressTabs, int documentMarks);

// Asks the engine about the clicked cell (item and kind filled in, `rid` its
// record), shows its menu at the screen point with `owner` receiving the
// command; false when no menu belongs there.
bool ShowListContextMenu(ListMenuClick click, int rid, POINT at, HWND owner);
