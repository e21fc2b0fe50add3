#pragma once
// Rows of the engine's item table, kept to the items of some kinds (in table
// order): what the dialogs that offer "an item to work on" list.
#include <initializer_list>
#include <span>
#include <vector>

#include "runtime/core/SprData.h"

// One list per row asked for, element n of each for the same item; empty
// when the table cannot be read. The kinds are looked for in keyRow (2 the
// item's type, 3 its class, such as the phone numbers' 109-113).
std::vector<CSprData> ReadItemRows(std::span<const int> kinds, std::initializer_list<int> rows, int keyRow = 2);
