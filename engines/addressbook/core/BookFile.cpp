/*
 * Turns an address book into a tagged, length-prefixed byte block and back, and puts that block as
 * the data stream into a document container with title, keywords and optional password. Saving
 * runs Encode, then the container writer. Loading runs OpenChecked, the password check, ReadStream
 * and then Decode, which fills a Staged copy, tests it with Consistent, repairs minor record
 * faults and then moves it into the book. Encoders and decoders share no layout table, so each
 * field's order and width must be changed on both sides together. Append and RangeRecords work on
 * open books and touch no file.
 */
#include "addressbook/core/BookFile.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>
#include <utility>

#include "addressbook/core/Book.h"
#include "misc/core/ByteStream.h"
#include "viewsupport/core/DocContainer.h"

namespace qn::adl {

namespace {

using qn::misc::ByteCounter;
using qn::misc::ByteReader;
using qn::misc::ByteWriter;
using qn::misc::SpanWriter;

constexpr std::uint32_t kMagic = 0x4B4F4241;  // "ABOK"
// Decode accepts just this value. A new section with a tag above kRecords needs no new format
// number, because unknown tags are skipped.
constexpr std::uint32_t kFormat = 1;
// Largest record id a book is loaded with as it stands, and the bound of
// registration numbers (far beyond any real book, short of overflow).
constexpr int32_t kMaxLoadedRid = 1 << 24;
// Record numbers must stay below this bound, while the next number to hand out may equal it.
constexpr int64_t kMaxSeq = int64_t{1} << 62;

// These values are written to files, so they must not be renumbered. Decode notes the tags it has
// met as bits of an unsigned mask, which detects a repeated section for tags 1 to 31.
enum Section : std::uint32_t {
    kMeta = 1,
    kItems = 2,
    kTabs = 3,
    kKinds = 4,
    kDisplays = 5,
    kGroups = 6,
    kSort = 7,
    kRecords = 8,
};

// A tag, the body's size and the body, written in place (a book's records
// are megabytes, not worth a copy).
template <class WriteBody>
void Section(ByteWriter& w, std::uint32_t tag, WriteBody writeBody)
{
    w.U32(tag);
    // The size is not known until the body is written, so a zero holds its place and is patched
    // afterwards. The 4 taken off is the size field itself. For the first section sizeAt is 12
    // (magic, format, tag); the 24-byte kMeta body ends at 40, and 40 - 12 - 4 gives 24.
    const std::size_t sizeAt = w.Size();
    w.U32(0);
    writeBody(w);
    w.PatchU32(sizeAt, static_cast<std::uint32_t>(w.Size() - sizeAt - 4));
}

// The record encoders are templates so that the same code runs once over a ByteCounter and once
// over a SpanWriter. A date takes 6 bytes.
template <class Writer>
void EncodeDate(Writer& w, const Date& d)
{
    w.I32(d.year);
    w.U8(static_cast<std::uint8_t>(d.month));
    w.U8(static_cast<std::uint8_t>(d.day));
}

// Checks nothing itself: callers pass the result to Valid and look at the reader's Ok() for
// truncation.
Date DecodeDate(ByteReader& r)
{
    Date d;
    d.year = r.I32();
    d.month = r.U8();
    d.day = r.U8();
    return d;
}

// An empty date is allowed. Others are checked by range and not against the calendar, so a day of
// 31 passes in any month.
bool Valid(const Date& d) { return d.empty() || (d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31); }

template <class Writer>
void EncodeValue(Writer& w, const Value& v)
{
    // The type's numeric value goes into the file, so reordering Value::Type would change the
    // meaning of existing files.
    w.U8(static_cast<std::uint8_t>(v.type));
    switch (v.type) {
    case Value::Type::Text: w.Text(v.text); break;
    case Value::Type::Int: w.I32(v.number); break;
    case Value::Type::Date: EncodeDate(w, v.date()); break;
    case Value::Type::Empty: break;
    }
}

bool DecodeValue(ByteReader& r, Value& v)
{
    // A type byte other than Text, Int or Date refuses the whole file, and that includes Empty. A
    // record's item list must therefore hold no Empty values when it is encoded.
    switch (static_cast<Value::Type>(r.U8())) {
    case Value::Type::Text: v.type = Value::Type::Text; return r.Text(v.text);
    case Value::Type::Int: v = Value::OfInt(r.I32()); return r.Ok();
    case Value::Type::Date: {
        const Date d = DecodeDate(r);
        if (!Valid(d)) return false;
        v = Value::OfDate(d);
        return r.Ok();
    }
    default: return false;
    }
}

template <class Writer>
void EncodeRecord(Writer& w, const Record& r)
{
    // DecodeRecords reads these fields in the same order. The fixed part is 34 bytes: 4 rid, 8
    // seq, 4 tab, 6 date and three 4-byte counts. One Int item adds 6 more (id, type, number).
    w.I32(r.rid);
    w.U64(static_cast<std::uint64_t>(r.seq));
    w.I32(r.tab);
    EncodeDate(w, r.updated);
    w.U32(static_cast<std::uint32_t>(r.items.size()));
    for (const auto& [id, v] : r.items) {
        // One byte is enough because DecodeItems limits item ids to 1 to 255.
        w.U8(static_cast<std::uint8_t>(id));
        EncodeValue(w, v);
    }
    w.U32(static_cast<std::uint32_t>(r.groups.size()));
    for (int g : r.groups) w.I32(g);
    w.U32(static_cast<std::uint32_t>(r.mimai.size()));
    for (const MimaiCell& c : r.mimai) {
        w.I32(c.slot);
        w.I32(c.year);
        w.U8(static_cast<std::uint8_t>(c.send));
        w.U8(static_cast<std::uint8_t>(c.receive));
        w.Text(c.comment);
    }
}

// Everything a file holds, read completely before the book is touched.
struct Staged {
    int32_t nextRid = 1;
    int64_t nextSeq = 1;
    int zoom = 100;
    int fixLeft = 0;
    int nextGroupId = 1;
    ItemTable items;
    std::vector<AddrTab> tabs;
    std::array<MimaiKind, kMimaiKindSlots> kinds{};
    std::array<MimaiDisplay, kMimaiDisplaySlots> displays{};
    std::vector<Group> groups;
    std::vector<SortKey> sort;
    std::vector<Record> records;
    // Bit n is set once section n has been met. It serves to refuse repeats and to find missing
    // sections.
    unsigned seen = 0;
};

bool DecodeItems(ByteReader& r, Staged& s)
{
    const std::uint32_t n = r.U32();
    if (n > 256) return false;
    std::vector<int> order;
    for (std::uint32_t i = 0; i < n; ++i) {
        ItemDef d;
        d.id = r.I32();
        const int kind = r.I32();
        // The range is tested before the cast to Kind, so no undefined kind enters the table. An
        // id that is already in the table is a duplicate and refuses the file.
        if (d.id < 1 || d.id > 255 || kind < 1 || kind > 9 || s.items.find(d.id)) return false;
        d.kind = static_cast<Kind>(kind);
        d.role = r.I32();
        d.tab = r.I32();
        d.list = r.I32();
        d.ime = r.I32();
        d.maxLength = r.I32();
        // Bit 0 is keepsBreaks and bit 1 readOnly, as Encode packs them; 3 means both. Higher bits
        // are ignored.
        const std::uint8_t flags = r.U8();
        d.keepsBreaks = flags & 1;
        d.readOnly = flags & 2;
        d.state = r.I32();
        d.width = r.I32();
        d.defaultWidth = r.I32();
        if (d.list < 0 || d.list > 8 || d.maxLength < 0) return false;
        if (!r.Text(d.name) || !r.Text(d.defaultName) || !r.Text(d.baseName)) return false;
        const std::uint32_t marks = r.U32();
        // Even an empty text takes 4 bytes, so more marks than a quarter of the bytes left cannot
        // be real. A damaged count is refused before the loop starts.
        if (marks > r.Remaining() / 4) return false;
        for (std::uint32_t m = 0; m < marks; ++m) {
            std::u16string t;
            if (!r.Text(t)) return false;
            d.marks.push_back(std::move(t));
        }
        // The id is taken before the definition is moved into the table. The order of items in the
        // file is the column order, which setColumns restores below.
        order.push_back(d.id);
        s.items.add(std::move(d));
    }
    s.items.setColumns(order);
    // The numeric reads above are not tested one by one; a read past the end shows up here.
    return r.Ok();
}

bool DecodeRecords(ByteReader& r, Staged& s)
{
    const std::uint32_t n = r.U32();
    // A record takes more than 16 bytes, so this loose bound rejects impossible counts before
    // reserve asks for memory. With 1600 bytes left, 100 records pass and 101 are refused.
    if (n > r.Remaining() / 16) return false;
    s.records.reserve(n);
    std::vector<int32_t> rids;
    rids.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        Record rec;
        rec.rid = r.I32();
        rec.seq = static_cast<int64_t>(r.U64());
        rec.tab = r.I32();
        rec.updated = DecodeDate(r);
        // Rid 0 stands for "no record" in the cursor, so stored ids start at 1. A seq with its top
        // bit set turns negative in the cast above and is refused here too.
        if (rec.rid <= 0 || rec.seq <= 0 || !Valid(rec.updated)) return false;
        const std::uint32_t items = r.U32();
        if (items > 256) return false;
        for (std::uint32_t k = 0; k < items; ++k) {
            const int id = r.U8();
            Value v;
            if (!DecodeValue(r, v)) return false;
            // Empty values, such as a text of no characters, are dropped: an item without a value
            // has no entry in the record.
            if (!v.isEmpty()) rec.items.emplace_back(id, std::move(v));
        }
        // Sorting by id brings duplicates side by side, where adjacent_find sees them: ids 7, 3, 7
        // become 3, 7, 7 and the file is refused.
        std::sort(rec.items.begin(), rec.items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        if (std::adjacent_find(rec.items.begin(), rec.items.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }) != rec.items.end())
            return false;
        const std::uint32_t groups = r.U32();
        if (groups > kMaxGroups) return false;
        // Group ids are taken unchecked here, since the groups section may come later in the file.
        // Decode drops the unknown and repeated ones.
        for (std::uint32_t g = 0; g < groups; ++g) rec.groups.push_back(r.I32());
        const std::uint32_t cells = r.U32();
        if (cells > r.Remaining() / 14) return false;  // a cell takes at least 14 bytes
        for (std::uint32_t c = 0; c < cells; ++c) {
            MimaiCell cell;
            cell.slot = r.I32();
            cell.year = r.I32();
            cell.send = r.U8();
            cell.receive = r.U8();
            if (!r.Text(cell.comment)) return false;
            // The slot range must hold before Consistent runs, because it uses slot - 1 as an
            // array index.
            if (cell.slot < 1 || cell.slot > kMimaiKindSlots || cell.send > 2 || cell.receive > 2) return false;
            rec.setCell(cell);
        }
        if (!r.Ok()) return false;
        rids.push_back(rec.rid);
        s.records.push_back(std::move(rec));
    }
    // The ids are sorted in a separate list so that the records keep their storage order. Two
    // records with the same rid refuse the file.
    std::sort(rids.begin(), rids.end());
    return std::adjacent_find(rids.begin(), rids.end()) == rids.end();
}

bool DecodeSection(std::uint32_t tag, ByteReader& r, Staged& s)
{
    // Cases may return true after a short read, because Decode tests the section reader's Ok() and
    // its leftover bytes after each call.
    switch (tag) {
    case kMeta:
        s.nextRid = r.I32();
        s.nextSeq = static_cast<int64_t>(r.U64());
        s.zoom = r.I32();
        s.fixLeft = r.I32();
        s.nextGroupId = r.I32();
        return s.zoom >= 10 && s.zoom <= 400;
    case kItems: return DecodeItems(r, s);
    case kTabs: {
        const std::uint32_t n = r.U32();
        // Bounds the count only; repeated tab ids are left to Consistent.
        if (n < 1 || n > kLastTab - kFirstTab + 1) return false;
        for (std::uint32_t i = 0; i < n; ++i) {
            AddrTab t;
            t.id = r.I32();
            if (t.id < kFirstTab || t.id > kLastTab || !r.Text(t.name)) return false;
            t.company = r.U8() != 0;
            s.tabs.push_back(std::move(t));
        }
        return true;
    }
    case kKinds:
        // No count is stored: the file holds exactly kMimaiKindSlots entries, so changing that
        // constant changes the layout. The displays below depend on kMimaiDisplaySlots in the same
        // way.
        for (MimaiKind& k : s.kinds) {
            const std::uint8_t flags = r.U8();
            k.used = flags & 1;
            k.mourning = flags & 2;
            if (!r.Text(k.name)) return false;
        }
        return true;
    case kDisplays:
        for (MimaiDisplay& d : s.displays) {
            d.slot = r.I32();
            d.year = r.I32();
            // Consistent indexes the kinds with this slot. Whether the kind is in use is tested
            // there, once both sections have been read.
            if (d.slot < 1 || d.slot > kMimaiKindSlots) return false;
        }
        return true;
    case kGroups: {
        const std::uint32_t n = r.U32();
        if (n > kMaxGroups) return false;
        for (std::uint32_t i = 0; i < n; ++i) {
            Group g;
            g.stableId = r.I32();
            if (!r.Text(g.name)) return false;
            const std::uint8_t ticks = r.U8();
            g.filterTick = ticks & 1;
            g.bulkTick = ticks & 2;
            s.groups.push_back(std::move(g));
        }
        return true;
    }
    case kSort: {
        const std::uint32_t n = r.U32();
        if (n > 3) return false;
        for (std::uint32_t i = 0; i < n; ++i) {
            SortKey k;
            k.item = r.I32();
            k.order = r.I32();
            k.blanks = r.I32();
            s.sort.push_back(k);
        }
        return true;
    }
    case kRecords: return DecodeRecords(r, s);
    default: return true;  // a later section this version does not know
    }
}

// The item catalogue a book with these tabs and kinds must have: the fixed
// items, each tab's items and each used kind's item.
ItemTable ExpectedCatalogue(const Staged& s)
{
    // The default table already covers tabs 11 and 12, with tab 12 as a company tab. A tab 12
    // without company therefore loses four items, and just the tabs above 12 add theirs. Tabs 11,
    // 12 (no company) and 13 give the default less four items plus those of tab 13, and then the
    // used kinds.
    ItemTable expected = ItemTable::Default();
    for (const AddrTab& t : s.tabs) {
        if (t.id == 12 && !t.company)
            for (int role : {kRoleCompany, kRoleDepartment1, kRoleDepartment2, kRoleTitle})
                expected.remove(TabItemForRole(12, role));
        if (t.id > 12)
            for (ItemDef& d : TabItemDefs(t.id, t.name, t.company)) expected.add(std::move(d));
    }
    for (int slot = 1; slot <= kMimaiKindSlots; ++slot)
        if (s.kinds[static_cast<std::size_t>(slot - 1)].used)
            expected.add(MimaiKindItemDef(slot, s.kinds[static_cast<std::size_t>(slot - 1)].name));
    return expected;
}

// Takes the list by value, since it has to sort it and the caller's order should stay.
bool UniqueIds(std::vector<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
}

// What the rest of the engine takes for granted of a book, checked before the
// book is touched: a file that breaks any of it is damaged.
bool Consistent(const Staged& s, int recordLimit)
{
    std::vector<int> tabIds;
    for (const AddrTab& t : s.tabs) {
        // Tab 11 cannot be a company tab, and ExpectedCatalogue relies on that: it has no case for
        // it.
        if (t.name.empty() || (t.id == 11 && t.company)) return false;
        tabIds.push_back(t.id);
    }
    // Tabs 11 and 12 must both be present. Decode counts on a non-empty tab list when it moves
    // records from unknown tabs to the first one.
    if (!UniqueIds(tabIds) || std::count(tabIds.begin(), tabIds.end(), 11) != 1 ||
        std::count(tabIds.begin(), tabIds.end(), 12) != 1)
        return false;
    // The first two kinds are fixed parts of a book and must be in use.
    if (!s.kinds[0].used || !s.kinds[1].used) return false;
    for (const MimaiKind& k : s.kinds)
        if (k.used && k.name.empty()) return false;
    for (const MimaiDisplay& d : s.displays)
        if (!s.kinds[static_cast<std::size_t>(d.slot - 1)].used || d.year < 1 || d.year > 9999) return false;

    const ItemTable expected = ExpectedCatalogue(s);
    // Equal counts plus each expected id being found means the two sets are the same. If 1, 2, 3
    // are expected and the file has 1, 2, 9, the counts agree but 3 is not found. Names, widths
    // and states may differ from the defaults; id, kind, role and tab may not.
    if (s.items.columns().size() != expected.columns().size()) return false;
    for (int id : expected.columns()) {
        const ItemDef* want = expected.find(id);
        const ItemDef* have = s.items.find(id);
        if (!have || have->kind != want->kind || have->role != want->role || have->tab != want->tab) return false;
        if (have->state < -1 || have->state > 1 || have->width < 1 || have->width > 200 || have->defaultWidth < 1 ||
            have->defaultWidth > 200)
            return false;
    }

    std::vector<int> groupIds;
    for (const Group& g : s.groups) {
        if (g.stableId < 1 || g.stableId > kMaxLoadedRid || g.name.empty()) return false;
        groupIds.push_back(g.stableId);
    }
    if (!UniqueIds(groupIds) || s.nextGroupId > kMaxLoadedRid) return false;

    // The limit belongs to the receiving book, so the same bytes can load into one book and be
    // refused by another.
    if (static_cast<int>(s.records.size()) > recordLimit) return false;
    if (s.nextRid < 1 || s.nextSeq < 1 || s.nextSeq > kMaxSeq) return false;
    for (const Record& rec : s.records) {
        if (rec.seq >= kMaxSeq) return false;
        // A cell must refer to a kind in use. Its slot was range-checked when it was read, which
        // makes the index valid.
        for (const MimaiCell& c : rec.mimai)
            if (!s.kinds[static_cast<std::size_t>(c.slot - 1)].used || c.year < 1) return false;
    }
    return true;
}

std::uint32_t ContainerCode(qn::vda::ContainerError e)
{
    using qn::vda::ContainerError;
    // Damage, foreign files and unsupported versions all become kErrFormat. Container errors not
    // listed here, including ones added later, become kErrGeneral.
    switch (e) {
    case ContainerError::Ok: return 0;
    case ContainerError::WrongPassword: return kErrWrongPassword;
    case ContainerError::NotContainer:
    case ContainerError::Corrupt:
    case ContainerError::UnsupportedVersion:
    case ContainerError::NoSuchStream: return kErrFormat;
    default: return kErrGeneral;
    }
}

// OpenChecked accepts these two classes. Save writes the class it is given without this test, so
// callers have to pass one of the two for the file to open again.
bool KnownClass(const std::u16string& c) { return c == kBookClass || c == kExchangeClass; }

}  // namespace

std::vector<std::uint8_t> BookFile::Encode(const Book& book)
{
    // The records are nearly all of the file: counted first, so that the
    // bytes get their room once instead of being copied as they grow.
    ByteCounter recordBytes;
    for (int32_t rid : book.records_.order()) EncodeRecord(recordBytes, *book.records_.find(rid));
    constexpr std::size_t kRoomForTheRest = 64 * 1024;
    std::vector<std::uint8_t> out;
    // The reserve covers the records exactly and the other sections by estimate. If those need
    // more than 64 KiB the vector grows as usual; the result is the same, at the cost of a copy.
    out.reserve(recordBytes.Size() + kRoomForTheRest);
    ByteWriter w(out);
    w.U32(kMagic);
    w.U32(kFormat);
    Section(w, kMeta, [&](ByteWriter& b) {
        b.I32(book.records_.nextRid());
        b.U64(static_cast<std::uint64_t>(book.records_.nextSeq()));
        b.I32(book.zoom_);
        b.I32(book.items().fixLeft());
        b.I32(book.groups_.nextId());
    });
    Section(w, kItems, [&](ByteWriter& b) {
        b.U32(static_cast<std::uint32_t>(book.items().columns().size()));
        // Writing the items in column order is what stores that order; there is no separate list.
        // An item missing from columns() would not reach the file.
        for (int id : book.items().columns()) {
            const ItemDef& d = *book.items().find(id);
            for (int v : {d.id, static_cast<int>(d.kind), d.role, d.tab, d.list, d.ime, d.maxLength}) b.I32(v);
            b.U8(static_cast<std::uint8_t>((d.keepsBreaks ? 1 : 0) | (d.readOnly ? 2 : 0)));
            for (int v : {d.state, d.width, d.defaultWidth}) b.I32(v);
            b.Text(d.name);
            b.Text(d.defaultName);
            b.Text(d.baseName);
            b.U32(static_cast<std::uint32_t>(d.marks.size()));
            for (const auto& m : d.marks) b.Text(m);
        }
    });
    Section(w, kTabs, [&](ByteWriter& b) {
        b.U32(static_cast<std::uint32_t>(book.tabs_.list().size()));
        for (const AddrTab& t : book.tabs_.list()) {
            b.I32(t.id);
            b.Text(t.name);
            b.U8(t.company ? 1 : 0);
        }
    });
    Section(w, kKinds, [&](ByteWriter& b) {
        // Written without a count, matching the fixed-size loop in DecodeSection.
        for (const MimaiKind& k : book.kinds_.kinds()) {
            b.U8(static_cast<std::uint8_t>((k.used ? 1 : 0) | (k.mourning ? 2 : 0)));
            b.Text(k.name);
        }
    });
    Section(w, kDisplays, [&](ByteWriter& b) {
        for (const MimaiDisplay& d : book.kinds_.displays()) {
            b.I32(d.slot);
            b.I32(d.year);
        }
    });
    Section(w, kGroups, [&](ByteWriter& b) {
        b.U32(static_cast<std::uint32_t>(book.groups_.list().size()));
        for (const Group& g : book.groups_.list()) {
            b.I32(g.stableId);
            b.Text(g.name);
            b.U8(static_cast<std::uint8_t>((g.filterTick ? 1 : 0) | (g.bulkTick ? 2 : 0)));
        }
    });
    Section(w, kSort, [&](ByteWriter& b) {
        b.U32(static_cast<std::uint32_t>(book.sortKeys_.size()));
        for (const SortKey& k : book.sortKeys_) {
            b.I32(k.item);
            b.I32(k.order);
            b.I32(k.blanks);
        }
    });
    bool recordsFilled = false;
    Section(w, kRecords, [&](ByteWriter& b) {
        const auto& order = book.records_.order();
        b.U32(static_cast<std::uint32_t>(order.size()));
        // The records go straight into the vector through a span. Nothing may be written through b
        // or added to out while the SpanWriter is in use, as a reallocation would leave the span
        // dangling. Filled() then tells whether the counted room was used up.
        const std::size_t at = out.size();
        out.resize(at + recordBytes.Size());
        SpanWriter records(std::span<std::uint8_t>(out).subspan(at));
        for (int32_t rid : order) EncodeRecord(records, *book.records_.find(rid));
        recordsFilled = records.Filled();
    });
    // The count and the writing share their code: a difference is a fault
    // here, and no file is better than a damaged one.
    if (!recordsFilled) return {};
    return out;
}

bool BookFile::Decode(std::span<const std::uint8_t> bytes, Book& book)
{
    ByteReader r(bytes);
    // The reads may run past the end of a short input, so Ok() is tested along with the values.
    if (r.U32() != kMagic || r.U32() != kFormat || !r.Ok()) return false;
    Staged s;
    while (r.Remaining() > 0) {
        const std::uint32_t tag = r.U32();
        const std::uint32_t length = r.U32();
        if (!r.Ok() || length > r.Remaining()) return false;
        // Each section gets a reader over its own bytes, so a damaged body cannot run into the
        // next section.
        ByteReader part(r.Bytes(length));
        // The upper limit keeps the shift within the mask's 32 bits. Repeats of larger, unknown
        // tags are not noticed, and their content is skipped anyway.
        if (tag >= 1 && tag < 32) {
            if (s.seen & (1u << tag)) return false;
            s.seen |= 1u << tag;
        }
        // Known sections must be used up to the last byte. Unknown ones may leave bytes unread,
        // which lets files with later sections load.
        if (!DecodeSection(tag, part, s) || !part.Ok() || (tag <= kRecords && part.Remaining() != 0)) return false;
    }
    // kSort is not required: without it the sort list stays empty.
    constexpr unsigned kRequired = (1u << kMeta) | (1u << kItems) | (1u << kTabs) | (1u << kKinds) |
                                   (1u << kDisplays) | (1u << kGroups) | (1u << kRecords);
    // The test for missing sections must come first. Consistent indexes arrays with slots that
    // have been range-checked only if their section was read.
    if ((s.seen & kRequired) != kRequired || !Consistent(s, book.recordLimit())) return false;
    // Zero means no fixed column; any other value must name an item of the file.
    if (s.fixLeft != 0 && !s.items.find(s.fixLeft)) return false;
    s.items.setFixLeft(s.fixLeft);
    std::unordered_set<int> groupIds;
    for (const Group& g : s.groups) groupIds.insert(g.stableId);
    int32_t maxRid = 0;
    // From here on stray references are mended and do not refuse the file.
    for (Record& rec : s.records) {
        // Values of items the file does not define would be unreachable.
        rec.items.erase(std::remove_if(rec.items.begin(), rec.items.end(),
                                       [&](const auto& p) { return !s.items.find(p.first); }),
                        rec.items.end());
        // The set keeps the first mention of each group. With groups 5 and 7 defined, a membership
        // list of 5, 9, 5 becomes just 5.
        std::unordered_set<int> memberOf;
        rec.groups.erase(std::remove_if(rec.groups.begin(), rec.groups.end(),
                                        [&](int id) { return !groupIds.count(id) || !memberOf.insert(id).second; }),
                         rec.groups.end());
        if (std::none_of(s.tabs.begin(), s.tabs.end(), [&](const AddrTab& t) { return t.id == rec.tab; }))
            rec.tab = s.tabs.front().id;
        maxRid = std::max(maxRid, rec.rid);
    }
    // Record ids index per-record tables while the book is open; ids grown
    // beyond any sensible book are numbered afresh in storage order.
    if (std::max(s.nextRid, maxRid) > kMaxLoadedRid) {
        int32_t rid = 0;
        for (Record& rec : s.records) rec.rid = ++rid;
        s.nextRid = rid + 1;
    }

    // Everything that can return false lies above this line, which is how a refused file leaves
    // the book as it was. The undo and view state belongs to the old content and goes first.
    book.undo_.reset();
    book.view_.reset();
    // The new item table has to be in place before the tabs and kinds load, because both are given
    // book.table() to work with.
    book.table() = std::move(s.items);
    book.records_.load(std::move(s.records), s.nextRid, s.nextSeq);
    book.tabs_.load(std::move(s.tabs), book.table());
    book.kinds_.load(s.kinds, s.displays, book.table());
    book.groups_.load(std::move(s.groups), s.nextGroupId);
    book.sortKeys_ = std::move(s.sort);
    book.zoom_ = s.zoom;
    book.cursor_ = Cursor{};
    book.cursor_.rid = book.records_.order().empty() ? 0 : book.records_.order().front();
    book.selection_.reset();
    book.modified_ = false;
    book.modified_.restartClock();
    book.hasBook_ = true;
    return true;
}

int BookFile::Append(Book& into, const Book& from)
{
    if (!into.hasBook_) return into.fail(kErrNoBook);
    // What does not fit is refused before anything is touched: the book
    // either takes every record and membership or stays as it was.
    if (into.records_.size() + from.records_.size() > into.recordLimit_) return into.fail(kErrRecordLimit);
    const std::vector<Group>& fromGroups = from.groups_.list();
    // Counts the names that the receiving book lacks. If it has B and the other brings A and B,
    // one new group is needed.
    const auto newGroups = std::count_if(fromGroups.begin(), fromGroups.end(),
                                         [&](const Group& g) { return into.groups_.idNamed(g.name) == 0; });
    if (into.groups_.count() + newGroups > kMaxGroups) return into.fail(kErrGroupLimit);
    // Group and kind maps.
    std::vector<std::pair<int, int>> groupMap;  // from stable id -> into stable id
    for (const Group& g : fromGroups) {
        int id = into.groups_.idNamed(g.name);
        if (id == 0) {
            id = into.groups_.append(g.name);
            into.modified_ = true;
        }
        groupMap.emplace_back(g.stableId, id);
    }
    // Index 0 is unused, so slots index the array directly. If a kind is in slot 4 there and in
    // slot 2 here under the same name, slotMap[4] is 2.
    std::array<int, kMimaiKindSlots + 1> slotMap{};  // from slot -> into slot (0 dropped)
    for (int s = 1; s <= kMimaiKindSlots; ++s) {
        const MimaiKind& k = from.kinds_.kind(s);
        if (!k.used) continue;
        for (int t = 1; t <= kMimaiKindSlots; ++t) {
            const MimaiKind& mine = into.kinds_.kind(t);
            if (mine.used && mine.name == k.name) slotMap[static_cast<std::size_t>(s)] = t;
        }
    }

    ItemValues values;
    for (int32_t rid : from.records_.order()) {
        const Record& src = *from.records_.find(rid);
        Record* r = into.createRecord(-1);
        if (!r) return -1;
        r->items.clear();  // the values as they are: no defaults (a cleared honorific stays cleared)
        for (const auto& [id, v] : src.items) {
            const ItemDef* def = into.items().find(id);
            if (!def || id == kItemAddressee) continue;
            // The source book is const, so prepare works on a copy. A value it refuses is left
            // out, while the rest of the record is still added.
            Value stored = v;
            if (into.prepare(*def, stored) == 0) r->setItem(id, std::move(stored));
        }
        // If the receiving book lacks the tab, the record keeps the one createRecord gave it.
        if (into.tabs_.find(src.tab)) r->tab = src.tab;
        for (int g : src.groups)
            for (const auto& [a, b] : groupMap)
                if (a == g) r->groups.push_back(b);
        for (const MimaiCell& c : src.mimai) {
            if (c.slot < 1 || c.slot > kMimaiKindSlots || !slotMap[static_cast<std::size_t>(c.slot)]) continue;
            MimaiCell moved = c;
            moved.slot = slotMap[static_cast<std::size_t>(c.slot)];
            // A kind matched by name may differ in its mourning setting. Where the receiving kind
            // does not have it, a mourning mark becomes "none" and the cell's other data stays.
            if (!into.kinds_.kind(moved.slot).mourning) {
                if (moved.send == kMimaiMourning) moved.send = kMimaiNone;
                if (moved.receive == kMimaiMourning) moved.receive = kMimaiNone;
            }
            r->setCell(moved);
        }
        // The record keeps the date of its last change in the source book; today's date stands in
        // when there is none.
        r->updated = src.updated.empty() ? into.today() : src.updated;
        // Set inside the loop, so appending a book without records and new groups does not mark
        // this one as changed.
        into.modified_ = true;
    }
    // Earlier undo steps are discarded, so neither they nor the append can be undone afterwards.
    into.undo_.reset();
    return 0;
}

std::vector<std::int32_t> BookFile::RangeRecords(const Book& book, int range)
{
    std::vector<std::int32_t> rids;
    if (range == -2) {
        // order() is storage order, which may differ from registration order, so a copy is sorted
        // by seq. Rid 5 with seq 2 comes before rid 1 with seq 9.
        rids = book.records_.order();
        std::sort(rids.begin(), rids.end(),
                  [&](int32_t a, int32_t b) { return book.records_.find(a)->seq < book.records_.find(b)->seq; });
        return rids;
    }
    // Any range other than -2 ends up here. The walk stops at the first rid that is not positive.
    for (int32_t rid = book.firstRid(-3); rid > 0; rid = book.nextRid(rid)) rids.push_back(rid);
    return rids;
}

std::uint32_t BookFile::Save(const Book& book, const std::u16string& path, const BookSaveOptions& options)
{
    qn::vda::ContainerWriter w(options.documentClass);
    w.SetText(qn::vda::PropTag::Title, options.title);
    w.SetText(qn::vda::PropTag::Keywords, options.keyword);
    w.SetReadOnlyRecommended(options.compulsory);
    std::vector<std::uint8_t> bytes = Encode(book);
    // The emptiness test has to come before the bytes are moved into the container.
    if (bytes.empty() || w.AddStream(qn::vda::kDataStream, std::move(bytes)) != qn::vda::ContainerError::Ok)
        return kErrGeneral;
    if (!options.password.empty()) w.SetPassword(options.password);
    return ContainerCode(w.Save(std::filesystem::path(path), options.hook));
}

namespace {

std::uint32_t OpenChecked(const std::u16string& path, qn::vda::ContainerReader& reader, BookFileInfo& info)
{
    if (const auto e = reader.OpenFile(std::filesystem::path(path)); e != qn::vda::ContainerError::Ok)
        return ContainerCode(e);
    // The class is tested before info is filled, so a failed open leaves the caller's info as it
    // was.
    if (!KnownClass(reader.DocumentClass())) return kErrFormat;
    info.documentClass = reader.DocumentClass();
    info.title = reader.GetText(qn::vda::PropTag::Title).value_or(u"");
    info.keyword = reader.GetText(qn::vda::PropTag::Keywords).value_or(u"");
    info.hasPassword = reader.IsPasswordProtected();
    info.compulsory = reader.IsReadOnlyRecommended();
    return 0;
}

}  // namespace

std::uint32_t BookFile::Probe(const std::u16string& path, BookFileInfo& info)
{
    qn::vda::ContainerReader reader;
    // Stops short of the data stream. A result of 0 therefore does not promise that Load will
    // accept the content.
    return OpenChecked(path, reader, info);
}

std::uint32_t BookFile::Load(const std::u16string& path, const std::u16string& password, Book& book,
                             BookFileInfo& info)
{
    qn::vda::ContainerReader reader;
    // info is already filled when the password is refused, so the caller can still show the title
    // or ask again.
    if (std::uint32_t code = OpenChecked(path, reader, info)) return code;
    // For a file without protection the given password is ignored.
    if (reader.IsPasswordProtected())
        if (const auto e = reader.CheckPassword(password); e != qn::vda::ContainerError::Ok) return ContainerCode(e);
    std::vector<std::uint8_t> payload;
    if (const auto e = reader.ReadStream(qn::vda::kDataStream, payload); e != qn::vda::ContainerError::Ok)
        return ContainerCode(e);
    // Decode is the one step that touches the book. Its false becomes kErrFormat, also when the
    // file merely has more records than this book may hold.
    return Decode(payload, book) ? 0 : kErrFormat;
}

}  // namespace qn::adl
