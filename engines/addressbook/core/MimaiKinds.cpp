/*
 * Keeps the send/receive kinds and the displayed columns in step with the item table and the
 * records' cells. A slot number links them all: it indexes kinds_, is stored in cells and
 * displays_, and gives the kind item's id as 163 + slot. Changing or moving a kind therefore has
 * to update each of these together. The calls that change kinds or displays end with
 * refreshColumnNames, which needs items 103-111 to be in the table already and each display to
 * name a valid slot.
 */
#include "addressbook/core/MimaiKinds.h"

#include <algorithm>
#include <vector>

#include "addressbook/core/ItemCatalogue.h"
#include "addressbook/core/ValueText.h"

namespace qn::adl {

void MimaiKinds::reset(int32_t year, ItemTable& items)
{
    kinds_ = {};
    kinds_[0] = {true, true, u"年賀状"};
    kinds_[1] = {true, false, u"暑中見舞"};
    for (int slot = 1; slot <= 2; ++slot) items.add(MimaiKindItemDef(slot, kind(slot).name));
    // For 2027 the columns show slot 1 for 2027, slot 1 for 2026 and slot 2 for 2027.
    displays_ = {MimaiDisplay{1, year}, MimaiDisplay{1, year - 1}, MimaiDisplay{2, year}};
    refreshColumnNames(items);
}

// Adds no kind items, unlike reset: the table must already hold one for each used kind, because
// setKind looks it up when renaming.
void MimaiKinds::load(const MimaiKindArray& kinds, const MimaiDisplayArray& displays, ItemTable& items)
{
    kinds_ = kinds;
    displays_ = displays;
    refreshColumnNames(items);
}

void MimaiKinds::refreshColumnNames(ItemTable& items) const
{
    static constexpr std::u16string_view kSides[3] = {u"送", u"受", u"ひと言"};
    for (int s = 1; s <= kMimaiDisplaySlots; ++s) {
        const MimaiDisplay& disp = displays_[static_cast<size_t>(s - 1)];
        const std::u16string base = DecimalText(disp.year) + kind(disp.slot).name;
        for (int side = 0; side < 3; ++side) {
            // Display 1 has items 103-105 and display 3 has 109-111, in the order send, receive,
            // comment.
            ItemDef* d = items.find(100 + 3 * s + side);
            d->name = d->defaultName = base + std::u16string(kSides[side]);
            // A column is at least as wide as its heading ("2027年賀状送"),
            // unless the user set its width.
            const int fit = std::max(DefaultWidth(*d), ItemCatalogue::HalfWidthUnits(d->name));
            // Compared with the old default before that is replaced. With a default of 10 and a
            // fit of 14, a width of 10 becomes 14, but a width of 20 stays.
            if (d->width == d->defaultWidth) d->width = fit;
            d->defaultWidth = fit;
        }
    }
}

uint32_t MimaiKinds::setKind(int slot, const MimaiKind& kind, ItemTable& items, RecordStore& records, bool& changed)
{
    changed = false;
    if (slot < 1 || slot > kMimaiKindSlots) return kErrGeneral;
    MimaiKind& current = kinds_[static_cast<size_t>(slot - 1)];
    // Two unused kinds count as equal whatever their other fields hold. This test precedes the one
    // for fixed kinds, so setting those to what they already are succeeds.
    const bool same = current.used == kind.used &&
                      (!kind.used || (current.mourning == kind.mourning && current.name == kind.name));
    if (same) return 0;
    if (slot <= 2) return kErrNotWritable;  // the two fixed kinds
    if (!kind.used) {
        for (int32_t rid : records.order()) {
            Record* r = records.find(rid);
            r->mimai.erase(std::remove_if(r->mimai.begin(), r->mimai.end(),
                                          [&](const MimaiCell& c) { return c.slot == slot; }),
                           r->mimai.end());
        }
        items.remove(163 + slot);
        // A column showing the dropped kind falls back to slot 1, which setKind never lets go
        // unused.
        for (MimaiDisplay& d : displays_)
            if (d.slot == slot) d.slot = 1;
        current = MimaiKind{};
    } else {
        if (kind.name.empty()) return kErrGeneral;
        if (!current.used) items.add(MimaiKindItemDef(slot, kind.name));
        else items.find(163 + slot)->name = kind.name;
        current = kind;
        current.used = true;
    }
    refreshColumnNames(items);
    changed = true;
    return 0;
}

bool MimaiKinds::pack(ItemTable& items, RecordStore& records)
{
    // New slot for each old one, with 0 for unused. With slots 1, 2, 4 and 7 in use, 4 moves to 3
    // and 7 to 4.
    std::array<int, kMimaiKindSlots + 1> moveTo{};
    MimaiKindArray packed{};
    int next = 1;
    for (int s = 1; s <= kMimaiKindSlots; ++s)
        if (kind(s).used) {
            moveTo[static_cast<size_t>(s)] = next;
            packed[static_cast<size_t>(next - 1)] = kind(s);
            ++next;
        }
    bool moves = false;
    for (int s = 1; s <= kMimaiKindSlots; ++s)
        if (moveTo[static_cast<size_t>(s)] != 0 && moveTo[static_cast<size_t>(s)] != s) moves = true;
    if (!moves) return false;
    for (int32_t rid : records.order()) {
        Record* r = records.find(rid);
        // The cells are taken out and put back into an emptied list, so a moved cell cannot meet
        // one still under its old slot number. Cells of unused slots are dropped.
        std::vector<MimaiCell> cells = std::move(r->mimai);
        r->mimai.clear();
        for (MimaiCell c : cells) {
            c.slot = moveTo[static_cast<size_t>(c.slot)];
            if (c.slot != 0) r->setCell(c);
        }
    }
    // Saved before the kind items are removed, to restore the column order afterwards.
    std::vector<int> oldColumns = items.columns();
    std::array<ItemDef, kMimaiKindSlots> kindItems;
    for (int s = 1; s <= kMimaiKindSlots; ++s)
        if (const ItemDef* d = items.find(163 + s)) kindItems[static_cast<size_t>(s - 1)] = *d;
    // All old items go before any is added back, so a new id cannot clash with an item still
    // waiting to move.
    for (int s = 1; s <= kMimaiKindSlots; ++s) items.remove(163 + s);
    for (int s = 1; s <= kMimaiKindSlots; ++s) {
        const int to = moveTo[static_cast<size_t>(s)];
        if (to == 0) continue;
        // The whole definition moves along, including the width; only the id changes.
        ItemDef d = kindItems[static_cast<size_t>(s - 1)];
        d.id = 163 + to;
        items.add(std::move(d));
    }
    // Kind items keep the column places their slots had.
    for (int& id : oldColumns)
        if (id >= kFirstMimaiKindItem && id < kFirstMimaiKindItem + kMimaiKindSlots)
            id = moveTo[static_cast<size_t>(id - 163)] != 0 ? 163 + moveTo[static_cast<size_t>(id - 163)] : 0;
    // In the example above, column 167 has become 166; the id of an unused slot has become 0.
    items.setColumns(oldColumns);
    kinds_ = packed;
    // Must follow the new kinds_ and precede the refresh, which looks up each display's kind by
    // slot.
    for (MimaiDisplay& d : displays_)
        d.slot = moveTo[static_cast<size_t>(d.slot)] != 0 ? moveTo[static_cast<size_t>(d.slot)] : 1;
    refreshColumnNames(items);
    return true;
}

int MimaiKinds::column(int item, const ItemTable& items, MimaiColumn& out) const
{
    if (item < 103 || item > 111 || !items.find(item)) return -1;
    // Item 107 gives index 1 and side 2: the receive side of the second displayed column.
    const int s = (item - 103) / 3;
    const MimaiDisplay& d = displays_[static_cast<size_t>(s)];
    out = {d.slot, d.year, (item - 103) % 3 + 1, kind(d.slot).mourning};
    return 0;
}

int MimaiKinds::display(int n, MimaiDisplay& out) const
{
    if (n < 1 || n > kMimaiDisplaySlots) return -1;
    out = displays_[static_cast<size_t>(n - 1)];
    return 0;
}

uint32_t MimaiKinds::setDisplay(int n, const MimaiDisplay& display, ItemTable& items, bool& changed)
{
    changed = false;
    if (n < 1 || n > kMimaiDisplaySlots || !used(display.slot) || display.year < 1 || display.year > 9999)
        return kErrGeneral;
    MimaiDisplay& shown = displays_[static_cast<size_t>(n - 1)];
    changed = shown.slot != display.slot || shown.year != display.year;
    shown = display;
    refreshColumnNames(items);
    return 0;
}

}  // namespace qn::adl
