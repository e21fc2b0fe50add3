#pragma once
// What filters, sort and search read from a record, without copying the book's
// values through the item calls.
#include <cstdint>
#include <string>

#include "addressbook/core/Book.h"

namespace qn::adl {

// The item's text as shown: texts, mark texts, the addressee tab's name, the
// send/receive mark or comment of its display slot; dates as the packed
// integer and numbers in decimal (the forms the quick filters send).
std::u16string CellText(Book& book, const Record& r, int item);
// Whether a text fits the item's length limit; bulk changes leave a value
// alone rather than cut it.
bool FitsItem(const ItemDef& def, const std::u16string& text);

// The same without a copy where the record holds the shown text itself
// (texts and marks of ordinary items; "" when empty); null otherwise.
const std::u16string* StoredCellText(const ItemDef& def, const Record& r);
// 1-based position of the item's mark in its list (0: none).
int MarkPosition(Book& book, const Record& r, int item);
// The stored send/receive mark of a cell (0 none, 1 ○, 2 喪).
int MimaiMark(const Record& r, int slot, int32_t year, int side);

}  // namespace qn::adl
