#pragma once
// A sender made from an address record, an address record from a sender:
// both hold much the same data under different keys (address item ids and
// sender field kinds).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/SprData.h"

// The address items (first, and the one sixteen higher) that hold a contact
// of this label ("TEL", "電話", "でんわ" ... ); false for a label of no known kind.
bool ContactLabelToItems(std::u16string_view label, int& first, int& second);

// "差出人" and the smallest number from 1 not taken; none when kMaxSenders exist.
std::optional<std::u16string> NewSenderName(const std::vector<std::u16string>& existing);

// A fresh sender filled from the record's items; false (nothing to store)
// when the record is no item list or holds none of the items a sender takes.
bool SenderFromAddressRecord(const CSprData& address, CSprData& sender);

// An address record of the sender's fields; contacts whose label is of no
// known kind, or of the kind of an earlier contact, are left out.
void SenderToAddressRecord(const CSprData& sender, CSprData& address);
