#pragma once
// The pattern lists of the decoration and title pages, as drop-down lists:
// the border (none, then the line styles 1 to 15) and the fill (none, the
// seven hatches, then tints of 10 % to 100 %). The stored value is the
// list position from 0; a position outside the list stores 0.
#include <windows.h>

void FillBorderList(HWND combo, int selected);
void FillFillList(HWND combo, int selected);
// The stored value of the combo's selection.
int PatternListValue(HWND combo, int last);
