/*
 * Keeps the stored pattern value equal to the combo box position in both directions: the fill
 * functions add the entries in value order and select one, and PatternListValue reads the position
 * back.
 */
#include "print/ListPrintPatternLists.h"

#include <string>

namespace {

void Add(HWND combo, const std::wstring& text)
{
    ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void Select(HWND combo, int selected, int last)
{
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected >= 0 && selected <= last ? selected : 0), 0);
}

}  // namespace

void FillBorderList(HWND combo, int selected)
{
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    Add(combo, L"なし");
    for (int style = 1; style <= 15; ++style)
        Add(combo, L"罫線" + std::to_wstring(style));
    Select(combo, selected, 15);
}

void FillFillList(HWND combo, int selected)
{
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    Add(combo, L"なし");
    for (int hatch = 1; hatch <= 7; ++hatch)
        Add(combo, L"斜線" + std::to_wstring(hatch));
    // The tints follow the hatches at positions 8 to 17, so 30% is stored as 10.
    for (int percent = 10; percent <= 100; percent += 10)
        Add(combo, std::to_wstring(percent) + L"%");
    Select(combo, selected, 17);
}

int PatternListValue(HWND combo, int last)
{
    const int selected = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives -1 when nothing is selected, and that stores 0 too.
    return selected >= 0 && selected <= last ? selected : 0;
}
