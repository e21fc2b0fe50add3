#pragma once
// Which item of the book each column of a file read for import fills: the
// items that can take data, the first row's names as the starting choice,
// the user's choice, and the engine's order and join lists made from it.
#include <string>
#include <utility>
#include <vector>

#include "app/commands/AddressBookUi.h"

// The engine's lists for entering the records read.
struct ImportOrder {
    CSprData items;  // per column: the item it fills, 0 for none
    CSprData joins;  // per joined item: its columns and spaces
    bool skipFirstRow = false;
    int rowLimit = -1;  // the most records to enter; -1 all
};

// Items the user can write, with the names the list shows, by item id.
std::vector<std::pair<int, std::wstring>> WritableItems();
// Items an export can write: every item with a name but the send/receive columns.
std::vector<std::pair<int, std::wstring>> ExportableItems();
// The engine's lists for a mapping; false when no column is taken.
bool BuildImportOrder(const ImportMapping& mapping, ImportOrder& order);
// A book holds at most this many records.
inline constexpr int kMaxBookRecords = 30000;
inline constexpr DWORD kAskReadToTheLimit = 0x0F8025C0;
// More records than the book can take (with the open book's when appending)
// are asked about: false when the user stops; else rowLimit is the most to
// enter (-1 all).
bool AskImportRowLimit(IAddressBookUi& ui, bool append, int records, int& rowLimit);

// The mapping step over the file the engine has read (ADL_ReadCsv): the
// user's choice as the engine's lists. Records past the book's limit (with
// the open book's when appending) are asked about first: read up to the
// limit, or cancel. 1 mapped; on 2 (cancelled), -10 (no records) and -2 the
// read order is dropped.
int MapImportColumns(IAddressBookUi& ui, const std::wstring& path, bool append, ImportOrder& order);
