#pragma once
// A normal-weight font of the face at a point size on the screen; null when
// it cannot be made.
#include <windows.h>

HFONT CreatePointFont(const wchar_t* face, int points);
