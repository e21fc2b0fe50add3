#pragma once
// Which fields of a mail address-book module make each address item: per
// item a row, per module (0-9) the comma-separated field names, or nullptr
// where the module has no field for the item. The row order is also the
// column order of the records handed to the address-book engine.
#include <array>
#include <span>
#include <string_view>

namespace qn::importers {

inline constexpr int kMailBookModuleCount = 10;

struct MailBookRow {
    int item;  // the address item id
    std::array<const char*, kMailBookModuleCount> fields;
};

extern const std::array<MailBookRow, 21> MailBookFieldTable;

// The items the wizard's preview shows, in its column order.
inline constexpr std::array<int, 7> kMailBookPreviewItems = {14, 15, 33, 34, 42, 46, 36};

// Null when the item has no row.
const MailBookRow* FindMailBookRow(int item);

// A row of the table's field names for a module, split at its commas once
// for the program; empty when the module has no field for the item (or
// the row is not one of the table's).
std::span<const std::string_view> MailBookRowFields(int module, const MailBookRow& row);

}  // namespace qn::importers
