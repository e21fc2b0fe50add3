#pragma once
// The library switch of the sample panels: a menu of the kind's libraries
// under the switch button, the current one checked.
#include <windows.h>

#include <string>

class CPartsLibraryManager;

// The index of the library chosen (items firstCommand, firstCommand + 1,
// ...); -1 when the menu was closed without a choice.
int ChoosePartsLibraryFromMenu(CPartsLibraryManager& libraries, int kind, HWND owner, HWND button,
                               UINT firstCommand);
// The library of the menu's item index (without the ":CD" mark); empty
// for an index the kind has no library for.
std::string PartsLibraryOfMenuItem(const CPartsLibraryManager& libraries, int kind, int index);
// The library a panel's name field shows, without the ":CD" mark.
std::string ShownPartsLibrary(HWND field);
// Shows the library's display name in the field (an empty name: nothing).
void ShowPartsLibrary(const CPartsLibraryManager& libraries, int kind, HWND field, const std::string& name);
