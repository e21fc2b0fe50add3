#pragma once
// Which contact items the card's contact list shows, in which order. The
// choice is kept as text: item ids in decimal, each followed by a comma
// ("37,38,42,"). Only the contact items of the book's address tabs count;
// an id of a tab the book no longer has is dropped.
#include <optional>
#include <string>
#include <vector>

// The ids of the text; empty for the empty text, nothing when a piece is
// not a number.
std::optional<std::vector<int>> ParseItemIdList(const std::string& text);
std::string FormatItemIdList(const std::vector<int>& ids);

// The eight contact items (phone, FAX, mobile, Pベル, PHS, mail 1, mail 2,
// web) of each address tab of the open book, in tab order.
std::vector<int> AvailableContactItems();

// The rows of the settings dialog: the stored order's available items
// (checked when shown), then every other available item unchecked.
struct ContactListRow {
    int item;
    bool shown;
};
std::vector<ContactListRow> ContactSettingsRows(const std::vector<int>& order, const std::vector<int>& shown,
                                                const std::vector<int>& available);
// The rows of the list: the shown items that are available, each once.
std::vector<int> ContactListItems(const std::vector<int>& shown, const std::vector<int>& available);
