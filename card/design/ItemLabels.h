#pragma once
// The item labels of a card: for each item pair (group, variant) of the
// sender's fields, the text the label list holds at the pair's label index.
// The label list is the current sender's; the card's sender frames show it.
#include <array>
#include <optional>
#include <string>

#include "services/content/AddressItemTables.h"

class ISenderSource;

// The 23 pairs in the order a refresh walks them: (0,0), (1,0), (1,1),
// (2,0), (3,0), (3,1), (4,0), (5,0)-(5,4), (6,0)-(6,4), (7,0)-(7,2), (8,0)-(8,2).
extern const std::array<ElementPair, 23> kItemLabelPairs;

// The label of the pair, none when the sender has none to print there.
// With check, an index outside the list (10-32) gives none at once.
std::optional<std::wstring> GetItemLabel(const ISenderSource* labels, int group, int variant, bool check);
