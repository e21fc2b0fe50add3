#pragma once
// The printed and not-printed item lists of the list-print panels: list
// boxes of the items' names with one empty last line, and the buttons that
// move items within and between them.
#include <windows.h>

#include <string>

#include "print/core/ListPrintSettings.h"

class CUserSettings;

// Where the item lists are stored; null without the main window.
CUserSettings* ListPrintUserSettings();
// Stored lists are named in code page 932.
std::string ListPrintStoredName(const std::u16string& name);

void FillListPrintItemBox(HWND box, const CListPrintItemArray& items, int selection);

// The ids of one panel's move buttons and its two list boxes.
struct ListPrintMoveIds {
    int top, up, down, out, in, printedBox, notPrintedBox;
};
// The move of one of the buttons.
ListPrintMove ListPrintMoveOf(const ListPrintMoveIds& ids, int button);
void EnableListPrintMoves(HWND dialog, const ListPrintMoveIds& ids, const CListPrintItemArray& printed,
                          const CListPrintItemArray& notPrinted);
// Moves the selected item, shows both lists again and sets the buttons;
// false when nothing moved (the last printed item refused with its message).
bool MoveListPrintItemInBoxes(HWND dialog, const ListPrintMoveIds& ids, ListPrintMove move, CListPrintItemArray& printed,
                              CListPrintItemArray& notPrinted);
