#pragma once
// The small bars above and below the address list (its toolbar, the record
// walk) are rows of push buttons on the button face; made here alike.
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
// Fills the bar's client area with the button face.
void FillListBarBackground(HWND bar, HDC dc);
