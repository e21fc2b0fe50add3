#pragma once
// Wide-text rows and columns of a report list view (the program is built
// without UNICODE, so the list view macros would send the ANSI messages).
#include <windows.h>

#include <functional>
#include <string>

void AddListColumn(HWND list, int index, int width, const std::wstring& title);
void InsertListRow(HWND list, int row, const std::wstring& text);
void SetListCell(HWND list, int row, int column, const std::wstring& text);
std::wstring ListCellText(HWND list, int row, int column);

// The list's custom drawing when a dialog asks for it: rows for which
// greyed answers true are drawn in the grey text colour. True when the
// notice was the list's drawing (its answer is set for the dialog).
bool DrawGreyedListRows(HWND dialog, const NMHDR* header, LRESULT* result, const std::function<bool(int)>& greyed);
