#pragma once
// Wide-text rows and columns of a report list view (the program is built
// without UNICODE, so the list view macros would send the ANSI messages).
#include <windows.h>

#include <string>

void AddListColumn(HWND list, int index, int width, const std::wstring& title);
void InsertListRow(HWND list, int row, const std::wstring& text);
void SetListCell(HWND list, int row, int column, const std::wstring& text);
std::wstring ListCellText(HWND list, int row, int column);
