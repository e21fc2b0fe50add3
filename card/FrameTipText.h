#pragma once
// The tip the card view shows over a frame: what the frame is ("宛先住所",
// "絵や写真" ...), and for an inserted-item frame which items it shows.
#include <functional>
#include <string>

#include "layout/Pcx.h"

// The name of an address-book item as the item definitions give it.
using ItemNameLookup = std::function<std::wstring(int item)>;
std::wstring AddressItemName(int item);

// Empty for frame types that have no tip (embedded objects).
std::wstring FrameTipText(const PcxAreaRecord& area, const ItemNameLookup& itemName = AddressItemName);
// The tip of an inserted-item frame from its element list: "住所録項目："
// with the items joined by "＋", or "差出人項目：" with the sender items.
std::wstring InsertedItemTipText(const PcxAreaRecord& area, const ItemNameLookup& itemName);
