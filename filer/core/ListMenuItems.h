#pragma once
// The menu items a file dialog builds each time a menu opens: the places of
// the listing (60215-60223, before クリップフォルダへ) and the list's columns
// to sort by (60225-60233, before the item that turns the order round,
// 60234); and what the status bar says while one is highlighted.
#include <string>
#include <vector>

namespace filer {

enum : int {
    kCmdFirstPlace = 60215,
    kMaxPlaceItems = 9,
    kCmdFirstSortColumn = 60225,
    kMaxSortItems = 9,
    kCmdReverseSort = 60234,
};

struct BuiltMenuItem {
    int command = 0;
    std::u16string text;
    bool radio = false;  // the column the list is sorted by
};

// A name shown in a menu: every "&" doubled, so that it is no access key.
std::u16string MenuSafeText(std::u16string_view name);

// "&1 デスクトップ", "&2 マイ ドキュメント" ...: the first nine places.
std::vector<BuiltMenuItem> PlaceMenuItems(const std::vector<std::u16string>& placeNames);
// One item per column (at most nine); currentColumn (0-based) marked.
std::vector<BuiltMenuItem> SortMenuItems(const std::vector<std::u16string>& columnNames, int currentColumn);
// The direction item names the order it turns the list to.
std::u16string ReverseSortText(bool descending);

// What the status bar says of a built item; empty for any other command or
// an item past the names given.
std::u16string BuiltItemStatus(int command, const std::vector<std::u16string>& placeNames,
                               const std::vector<std::u16string>& columnNames, int currentColumn, bool descending);

}  // namespace filer
