#include "address/card/core/ContactListOrder.h"

#include <algorithm>
#include <cstdlib>

#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"

std::optional<std::vector<int>> ParseItemIdList(const std::string& text)
{
    std::vector<int> ids;
    size_t start = 0;
    while (start < text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string piece = text.substr(start, comma - start);
        if (piece.empty() || piece.size() > 9 || !std::all_of(piece.begin(), piece.end(), [](char c) {
                return c >= '0' && c <= '9';
            }))
            return std::nullopt;
        ids.push_back(std::atoi(piece.c_str()));
        start = comma + 1;
    }
    return ids;
}

std::string FormatItemIdList(const std::vector<int>& ids)
{
    std::string text;
    for (int id : ids)
        text += std::to_string(id) + ",";
    return text;
}

std::vector<int> AvailableContactItems()
{
    std::vector<int> items;
    for (int tab : BookAddressTabs())
        for (int role = kRolePhone; role <= kRoleLastContact; ++role)
            if (const int item = ADL_GetAddrTab2Item(tab, role); item > 0)
                items.push_back(item);
    return items;
}

std::vector<ContactListRow> ContactSettingsRows(const std::vector<int>& order, const std::vector<int>& shown,
                                                const std::vector<int>& available)
{
    std::vector<int> left = available;
    std::vector<ContactListRow> rows;
    for (int id : order) {
        const auto it = std::find(left.begin(), left.end(), id);
        if (it == left.end())
            continue;
        rows.push_back({id, std::find(shown.begin(), shown.end(), id) != shown.end()});
        left.erase(it);
    }
    for (int id : left)
        rows.push_back({id, false});
    return rows;
}

std::vector<int> ContactListItems(const std::vector<int>& shown, const std::vector<int>& available)
{
    std::vector<int> left = available;
    std::vector<int> rows;
    for (int id : shown) {
        const auto it = std::find(left.begin(), left.end(), id);
        if (it == left.end())
            continue;
        rows.push_back(id);
        left.erase(it);
    }
    return rows;
}
