#pragma once
// The colour buttons of the card dialogs: an owner-drawn push button that
// shows a colour, and the system's colour chooser that a click opens.
#include <windows.h>

// Draws the button of item with the colour inside (the face when disabled).
void DrawColourButton(const DRAWITEMSTRUCT& item, COLORREF colour);
// The chooser, opened on colour; true and the colour taken when chosen.
bool ChooseColourWithDialog(HWND owner, COLORREF& colour);
