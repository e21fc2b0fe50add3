#pragma once
// 重複データのチェック: the duplicate check dialog over every record of the
// book, as one undo step; a filter in force is cleared first, when the user
// agrees.
#include <windows.h>

class IBookCommandUi;

// Runs the command of that id; false for other ids.
bool RunDuplicateCheckCommand(UINT id, IBookCommandUi& ui);
