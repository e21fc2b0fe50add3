#pragma once
// The send/receive kinds of a book (ten slots; New Year cards and summer
// greetings always in use) and the three displayed send/receive columns,
// each showing one kind and year. Kind items (163 + slot) and the displayed
// columns' items (103-111) follow them.
#include <array>
#include <cstdint>
#include <string>

#include "addressbook/core/ItemTable.h"
#include "addressbook/core/RecordStore.h"

namespace qn::adl {

struct MimaiKind {
    bool used = false;
    bool mourning = false;
    std::u16string name;
};

struct MimaiDisplay {
    int slot = 1;
    int32_t year = 0;
};

// Which cell a send/receive column shows: side 1 send, 2 receive, 3 comment.
struct MimaiColumn {
    int slot = 0;
    int32_t year = 0;
    int side = 0;
    bool mourning = false;
};

using MimaiKindArray = std::array<MimaiKind, kMimaiKindSlots>;
using MimaiDisplayArray = std::array<MimaiDisplay, kMimaiDisplaySlots>;

class MimaiKinds {
public:
    // A new book's two kinds, shown for `year` and the year before.
    void reset(int32_t year, ItemTable& items);
    // Kinds and columns read from a file (checked by the reader).
    void load(const MimaiKindArray& kinds, const MimaiDisplayArray& displays, ItemTable& items);

    const MimaiKindArray& kinds() const { return kinds_; }
    const MimaiDisplayArray& displays() const { return displays_; }
    // slot 1..kMimaiKindSlots.
    const MimaiKind& kind(int slot) const { return kinds_[static_cast<size_t>(slot - 1)]; }
    // A slot in range whose kind is in use.
    bool used(int slot) const { return slot >= 1 && slot <= kMimaiKindSlots && kind(slot).used; }

    // The calls below answer 0 or a failure code; `changed` tells whether
    // anything differs afterwards.
    // Unused drops the kind's cells from every record.
    uint32_t setKind(int slot, const MimaiKind& kind, ItemTable& items, RecordStore& records, bool& changed);
    // Closes gaps between used slots; cells, kind items and columns move along.
    bool pack(ItemTable& items, RecordStore& records);
    // The cell an item of a displayed column shows; -1 for other items.
    int column(int item, const ItemTable& items, MimaiColumn& out) const;
    // n 1..kMimaiDisplaySlots; -1 outside.
    int display(int n, MimaiDisplay& out) const;
    uint32_t setDisplay(int n, const MimaiDisplay& display, ItemTable& items, bool& changed);

private:
    // Column items are named by their year, kind and side.
    void refreshColumnNames(ItemTable& items) const;

    MimaiKindArray kinds_;
    MimaiDisplayArray displays_;
};

}  // namespace qn::adl
