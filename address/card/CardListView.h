#pragma once
// The card's lists are report list views (groups, contacts, the contact
// settings). The program is built without UNICODE, so the list view macros
// would send the 8-bit messages: rows and cells go through these.
#include <windows.h>

#include <string>

namespace cardlist {

// One column as wide as the list, rows with check boxes.
void SetUpCheckList(HWND list);
void AddListColumn(HWND list, int index, int width);
void InsertListRow(HWND list, int row, const std::u16string& text);
void SetListCell(HWND list, int row, int column, const std::u16string& text);
std::u16string ListCellText(HWND list, int row, int column);
void SelectListRow(HWND list, int row);

}  // namespace cardlist
