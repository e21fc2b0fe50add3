#pragma once
// 自動レイアウト (the format menu's automatic layout): the modeless dialog
// 1558 made by the dialog table and brought to the front when it is open.
#include <windows.h>

#include <memory>

class CFwDialog;

// The tool dialogs the dialog table makes by id (1558); null for others.
std::unique_ptr<CFwDialog> MakeCardToolDialog(UINT id);
// Opens the dialog, or brings the open one to the front.
void OpenAutoLayoutDialog();
