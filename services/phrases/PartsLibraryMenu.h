#pragma once
// The library switch of the sample panels: a menu of the kind's libraries
// under the switch button, the current one checked.
#include <windows.h>

class CPartsLibraryManager;

// The index of the library chosen (items firstCommand, firstCommand + 1,
// ...); -1 when the menu was closed without a choice.
int ChoosePartsLibraryFromMenu(CPartsLibraryManager& libraries, int kind, HWND owner, HWND button,
                               UINT firstCommand);
