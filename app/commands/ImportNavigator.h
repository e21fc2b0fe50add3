#pragma once
// 他形式の取り込みナビ (34867): the navigator's dialogs lead from the kind of
// book to the open dialog on that kind's file type, and from there through
// the file's reader (a CSV through the column mapping) into a new book or
// the end of the open one.
#include <string>
#include <vector>

#include "app/commands/AddressBookUi.h"

// A format of the other-formats list: its label and the open dialog's file
// type (1-based) it stands for.
struct ImportNaviOtherFormat {
    std::wstring label;
    int typeIndex = 0;
};

// The types a book may be read from, less the program's own books, every
// file, CSV and the formats the navigator's own list covers.
std::vector<ImportNaviOtherFormat> OtherImportFormats();
// Where the navigator's lists are: the product's setup folder when one is
// recorded, else the program's folder, where they are installed.
std::wstring ImportNaviFolder();
// The whole walk; the open result (1, 2, 3, -1, -2, -10), messages shown.
int RunImportNavigator(IAddressBookUi& ui, const std::wstring& folder);
