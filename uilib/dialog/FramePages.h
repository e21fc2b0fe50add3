#pragma once
// Page dialogs shown one at a time inside a frame dialog (the wizards and
// the like): each page is a child dialog made from its template, and its
// controls' commands and notifications go to the frame, which drives it.
#include <windows.h>

#include <span>

// Null when the template cannot be made.
HWND CreateFramePage(HWND frame, UINT templateId);
// Every page made so far destroyed and forgotten.
void DestroyFramePages(std::span<HWND> pages);
