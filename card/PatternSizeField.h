#pragma once
// A pattern-size field: an editable combo box of at most three digits that
// lists the sizes offered (10 to 400 percent).
#include <windows.h>

void FillPatternSizeField(HWND combo);
