/*
 * Looks up a label's text in a sender source by group and variant, and holds the table of such
 * pairs.
 */
#include "card/design/ItemLabels.h"

#include "services/senders/core/SenderFields.h"
#include "card/design/SenderSource.h"

// A pair's place in the list is its number, counted from 0: {3, 1} is 5.
const std::array<ElementPair, 23> kItemLabelPairs{{{0, 0}, {1, 0}, {1, 1}, {2, 0}, {3, 0}, {3, 1}, {4, 0}, {5, 0},
                                                   {5, 1}, {5, 2}, {5, 3}, {5, 4}, {6, 0}, {6, 1}, {6, 2}, {6, 3},
                                                   {6, 4}, {7, 0}, {7, 1}, {7, 2}, {8, 0}, {8, 1}, {8, 2}}};

std::optional<std::wstring> GetItemLabel(const ISenderSource* labels, int group, int variant, bool check) {
    const int index = GetItemLabelIndex(group, variant);
    // Without check, an index outside the sender fields is still looked up.
    if (!labels || (check && (index < kFirstSenderField || index > kLastSenderField)))
        return std::nullopt;
    // The list is read by the pair that names the index.
    SenderFieldToLayout(index, group, variant);
    return labels->GetSenderElementText(group, variant);
}
