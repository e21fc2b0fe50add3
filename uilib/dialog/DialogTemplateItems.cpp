/*
 * Turns a dialog template's bytes into a list of items and back, so that items can be reordered,
 * changed or dropped before the dialog exists. ReadTemplateItems walks the packed records with
 * bounds checks and notes where each one lies; ReorderGroupBoxes sorts that list;
 * WriteTemplateItems copies untouched items from the original bytes and rebuilds changed ones from
 * their fields. The original buffer must therefore stay alive and unaltered from reading to
 * writing.
 */
#include "uilib/dialog/DialogTemplateItems.h"

#include "misc/core/ByteStream.h"

using qn::misc::ByteWriter;
using qn::misc::ReadLe16;
using qn::misc::ReadLe32;
using qn::misc::WriteLe16;

namespace {


// Left and top edges are inside, right and bottom are not: an item starting exactly at the box's
// right edge lies outside it.
bool PointIn(const RECT& box, LONG x, LONG y) { return x >= box.left && x < box.right && y >= box.top && y < box.bottom; }

RECT ItemRect(const QxTemplateItem& item) {
    return {item.x, item.y, static_cast<LONG>(item.x) + item.cx, static_cast<LONG>(item.y) + item.cy};
}

// An item counts when its top-left corner is in the box. Buttons (0x0080) and statics (0x0082)
// also count when they merely overlap it, unless their width or height is zero, since
// IntersectRect finds no overlap for an empty rectangle.
bool LiesIn(const QxTemplateItem& item, const RECT& box) {
    if (PointIn(box, item.x, item.y))
        return true;
    if (item.classAtom != 0x0080 && item.classAtom != 0x0082)
        return false;
    RECT rc = ItemRect(item), overlap;
    return ::IntersectRect(&overlap, &rc, &box) != FALSE;
}

}  // namespace

// After false, items may still hold the entries read before the malformed one, so the list is only
// usable on true.
bool ReadTemplateItems(const BYTE* data, size_t size, QxTemplateHeader& header, std::vector<QxTemplateItem>& items) {
    items.clear();
    if (!ReadTemplateHeader(data, size, header))
        return false;
    size_t offset = header.itemsOffset;
    for (int i = 0; i < header.itemCount; ++i) {
        offset = AlignTemplate4(offset);
        // Bytes ahead of the class field: 12 + 8 + 4 in the extended layout, 8 + 8 + 2 in the
        // classic one.
        size_t fixed = header.extended ? 24 : 18;
        if (offset + fixed > size)
            return false;
        QxTemplateItem item;
        item.offset = offset;
        const BYTE* p = data + offset;
        if (header.extended) {
            item.helpId = ReadLe32(p);
            item.exStyle = ReadLe32(p + 4);
            item.style = ReadLe32(p + 8);
            p += 12;
        } else {
            item.style = ReadLe32(p);
            item.exStyle = ReadLe32(p + 4);
            p += 8;
        }
        item.x = static_cast<short>(ReadLe16(p));
        item.y = static_cast<short>(ReadLe16(p + 2));
        item.cx = static_cast<short>(ReadLe16(p + 4));
        item.cy = static_cast<short>(ReadLe16(p + 6));
        // The extended layout has a DWORD id; ids are WORDs in both.
        item.id = ReadLe16(p + 8);
        size_t classOffset = offset + fixed;
        if (classOffset + 2 > size)
            return false;
        // 0xFFFF announces an ordinal, with the class atom in the next WORD; otherwise a
        // zero-terminated class name starts here.
        if (ReadLe16(data + classOffset) == 0xFFFF) {
            if (classOffset + 4 > size)
                return false;
            item.classAtom = ReadLe16(data + classOffset + 2);
        }
        size_t next = SkipTemplateNameOrOrdinal(data, size, classOffset);
        if (!next)
            return false;
        // next is already behind the terminator, so the bound c + 2 < next keeps the closing zero
        // out of className.
        if (!item.classAtom)
            for (size_t c = classOffset; c + 2 < next; c += 2)
                item.className.push_back(static_cast<wchar_t>(ReadLe16(data + c)));
        size_t titleOffset = next;
        if (!(next = SkipTemplateNameOrOrdinal(data, size, next)) || next + 2 > size)
            return false;
        item.titleField.assign(data + titleOffset, data + next);
        // The WORD counts the data bytes behind itself: with next at 100 and extra 4, next becomes
        // 106 and the data is bytes 102 to 105.
        WORD extra = ReadLe16(data + next);
        next += 2 + extra;
        if (next > size)
            return false;
        item.creationData.assign(data + next - extra, data + next);
        item.length = next - offset;
        offset = next;
        items.push_back(std::move(item));
    }
    return true;
}

bool ReorderGroupBoxes(const BYTE* data, size_t size, std::vector<BYTE>& out, std::vector<WORD>* movedIds,
                       std::vector<size_t>* movedAt) {
    QxTemplateHeader header;
    std::vector<QxTemplateItem> items;
    if (!ReadTemplateItems(data, size, header, items) || items.size() < 2)
        return false;
    std::vector<size_t> order;
    std::vector<bool> boxMoved(items.size(), false);
    bool moved = false;
    // Places items one by one into order. For an outside edit, an inside edit and then their box
    // (0, 1, 2), the walk back passes 1, stops at 0 and gives 0, 2, 1. The first item outside the
    // box ends the walk, even if earlier ones lie inside.
    for (size_t i = 0; i < items.size(); ++i) {
        size_t at = order.size();
        if (items[i].IsGroupBox()) {
            RECT box = ItemRect(items[i]);
            while (at > 0 && LiesIn(items[order[at - 1]], box))
                --at;
        }
        if (at != order.size()) {
            moved = true;
            boxMoved[i] = true;
            if (movedIds)
                movedIds->push_back(items[i].id);
        }
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), i);
    }
    if (!moved)
        return false;
    std::vector<QxTemplateItem> ordered;
    // Positions are taken only now because a box placed later can shift one placed earlier.
    for (size_t index : order) {
        if (movedAt && boxMoved[index])
            movedAt->push_back(ordered.size());
        ordered.push_back(std::move(items[index]));
    }
    WriteTemplateItems(data, header, ordered, out);
    return true;
}

namespace {

void WriteItemFields(const QxTemplateItem& item, bool extended, std::vector<BYTE>& out) {
    if (extended) {
        ByteWriter(out).U32(item.helpId);
        ByteWriter(out).U32(item.exStyle);
        ByteWriter(out).U32(item.style);
    } else {
        ByteWriter(out).U32(item.style);
        ByteWriter(out).U32(item.exStyle);
    }
    for (short v : {item.x, item.y, item.cx, item.cy})
        ByteWriter(out).U16(static_cast<WORD>(v));
    // The reader keeps just the low WORD of an id, so 0xFFFF is widened back to the DWORD form of
    // -1.
    if (extended)
        ByteWriter(out).U32(item.id == 0xFFFF ? 0xFFFFFFFFu : item.id);
    else
        ByteWriter(out).U16(item.id);
    if (item.classAtom) {
        ByteWriter(out).U16(0xFFFF);
        ByteWriter(out).U16(item.classAtom);
    } else {
        for (wchar_t c : item.className)
            ByteWriter(out).U16(static_cast<WORD>(c));
        ByteWriter(out).U16(0);
    }
    out.insert(out.end(), item.titleField.begin(), item.titleField.end());
    ByteWriter(out).U16(static_cast<WORD>(item.creationData.size()));
    out.insert(out.end(), item.creationData.begin(), item.creationData.end());
}

}  // namespace

void WriteTemplateItems(const BYTE* data, const QxTemplateHeader& header, const std::vector<QxTemplateItem>& items,
                        std::vector<BYTE>& out) {
    // The header is copied with its padding up to the first item. data must not point into out,
    // which is overwritten here.
    out.assign(data, data + header.itemsOffset);
    WORD count = 0;
    for (const QxTemplateItem& item : items) {
        if (item.dropped)
            continue;
        // Padding goes in front of an item, not behind it, so the last one ends unpadded: an item
        // ending at 75 makes the next start at 76.
        out.resize(AlignTemplate4(out.size()), 0);
        if (item.changed)
            WriteItemFields(item, header.extended, out);
        else
            out.insert(out.end(), data + item.offset, data + item.offset + item.length);
        ++count;
    }
    // The count is patched last because dropped items are not in it. It sits behind 16 header
    // bytes in the extended layout and 8 in the classic one.
    size_t countAt = header.extended ? 16 : 8;
    WriteLe16(out.data() + countAt, static_cast<std::uint16_t>(count));
}

// Bits are only added to masks, so what the caller gathered before stays. With the option set and
// a template that does not ask for the button, nothing changes.
void AddHelpButtonMask(DWORD libraryOptions, DWORD templateExStyle, QxStyleMasks& masks) {
    if (!(libraryOptions & 0x40))
        masks.exRemove |= WS_EX_CONTEXTHELP;
    else if (templateExStyle & WS_EX_CONTEXTHELP)
        masks.exAdd |= WS_EX_CONTEXTHELP;
}
