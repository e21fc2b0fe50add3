#pragma once
// Toolbar button pictures drawn in the standard greys, shown in the user's
// button colours.
#include <windows.h>

// Adds bitmap resource id (count buttons wide) to the toolbar with black,
// grey, silver and white mapped to the button text, shadow, face and
// highlight colours; the toolbar's answer (the first new image's index, -1
// on failure).
LRESULT AddMappedToolbarBitmap(HWND toolbar, int count, WORD id);
