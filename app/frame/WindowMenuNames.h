#pragma once
// The MDI client lists the frame's child windows in the window menu by their
// captions, which the child frames leave empty ("1", "2"): the items are
// named here as a user knows the windows, by the card and the address book.
#include <windows.h>

#include <functional>
#include <string>

// Renames the window-list items of the popup ("&1 name"); a child whose name
// is empty keeps its item as it is. Checks and enabling stay.
void NameWindowMenuItems(HMENU popup, HWND mdiClient, const std::function<std::wstring(HWND child)>& nameOf);
