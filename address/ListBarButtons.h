#pragma once
// The small bars above and below the address list (its toolbar, the record
// walk) are rows of push buttons on the button face, some dropping menus of
// values; made here alike.
#include <windows.h>

#include <cstddef>

struct ListBarButton {
    UINT id;
    int width;
    const wchar_t* text;
};

// The buttons side by side from the bar's top left, 2 pixels apart, with a
// wider gap after the button groupEnd; false when one could not be made.
bool CreateListBarButtons(HWND bar, const ListBarButton* buttons, std::size_t count, int height, DWORD style,
                          UINT groupEnd);
// A menu entry that stands for a value (a zoom, a speed).
struct ListBarChoice {
    UINT id;
    int value;
    const wchar_t* text;
};

// Appends the entries, the one of the current value checked; true when one was.
bool AppendListBarChoices(HMENU menu, const ListBarChoice* choices, std::size_t count, int current);
// The value of the entry id, 0 for another id.
int ListBarChoiceValue(const ListBarChoice* choices, std::size_t count, UINT id);

// Fills the bar's client area with the button face.
void FillListBarBackground(HWND bar, HDC dc);
