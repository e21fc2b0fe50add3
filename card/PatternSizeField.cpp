#include "card/PatternSizeField.h"

#include <string>

#include "card/core/PatternSize.h"

void FillPatternSizeField(HWND combo) {
    ::SendMessageW(combo, CB_LIMITTEXT, 3, 0);
    for (int size : background::PatternSizeList())
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(size).c_str()));
    // Only digits go into the field.
    if (HWND edit = ::GetWindow(combo, GW_CHILD))
        ::SetWindowLongPtrW(edit, GWL_STYLE, ::GetWindowLongPtrW(edit, GWL_STYLE) | ES_NUMBER);
}
