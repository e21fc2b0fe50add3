#pragma once
// A one-column list view of file paths that scrolls sideways as far as the
// widest path. A list view keeps its rows in UTF-16 also in a window made
// from an ANSI template, so names like 𠮷田 stay whole.
#include <windows.h>

#include <string>
#include <vector>

// Adds every non-empty path (drawing held back meanwhile), makes the column
// as wide as the widest path and selects the first row; the number of rows
// added.
int FillPathList(HWND list, const std::vector<std::wstring>& paths);
// The selected row's text; empty without a selection.
std::wstring SelectedPath(HWND list);
int SelectedRow(HWND list);
void SelectRow(HWND list, int row);
