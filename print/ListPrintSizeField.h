#pragma once
// The font-size field of the list-print panels and pages: a combo of sizes
// in points, 3 to 500, that also takes a typed size.
#include <windows.h>

void FillListPrintSizes(HWND combo, double points);
// The size in the field; false (and the field showing points again) when
// it is not a size from 3 to 500.
bool ReadListPrintSize(HWND combo, double& points);
// A size chosen from the list is in the edit before CBN_SELCHANGE ends.
void ShowChosenListPrintSize(HWND combo);
// True when a notification of the field ends an entry: a size chosen from
// the list (put into the edit first) or the field left.
bool ListPrintSizeEntered(HWND combo, int notification);
