/*
 * Decides which records of a book are displayed, in what order, and where the cursor stands.
 * Condition filters become a mask over record ids in applyCondition, while group and kana filters
 * are kept as settings and tested against the record; after each change of filters or sort the
 * list is built again by rebuild. That collects the passing ids in store order and hands them to
 * arrange, which sorts them, replaces the list and moves the cursor off a hidden record. Cursor
 * methods work out a target and place it with moveTo. Rows count from 1, and rid 0 is the null
 * line after the last record.
 */
#include "addressbook/core/BookView.h"

#include <algorithm>

#include "addressbook/core/CellText.h"
#include "addressbook/core/KanaIndex.h"
#include "addressbook/core/Sorter.h"
#include "addressbook/core/TextMatch.h"

namespace qn::adl {

namespace {

// Month-day-year key of a date at the levels asked for (bits 1 day, 2 month, 4 year).
int64_t DateKey(const Date& d, int level)
{
    // A level that is not asked for counts as 0, so keys compare as plain numbers: 15 March 2024
    // gives 20240315 at level 7, 20240300 at level 6 and 315 at level 3. Both sides of a
    // comparison need the same level.
    return (level & 4 ? int64_t{d.year} : 0) * 10000 + (level & 2 ? d.month : 0) * 100 + (level & 1 ? d.day : 0);
}

}  // namespace

// ---- filters ----

int BookView::applyCondition(int method, const std::function<bool(const Record&)>& test)
{
    if (method < 1 || method > 3) return book_.fail(kErrGeneral);
    const RecordStore& store = book_.records();
    FilterSet& filters = book_.view().filters;
    // The mask is indexed by rid, not by row, hence the size from nextRid.
    std::vector<uint8_t> mask(static_cast<size_t>(store.nextRid()) + 1, 0);
    // Narrowing tests just the displayed records. Those hidden by a group or kana filter at this
    // moment get 0 as well, and stay out when that filter is cleared later.
    const std::vector<int32_t>& scope =
        method == static_cast<int>(FilterMethod::And) ? book_.view().list.rids(store) : store.order();
    for (int32_t rid : scope)
        if (test(*store.find(rid))) mask[static_cast<size_t>(rid)] = 1;
    // Adding keeps what the old condition let through. Without an old condition the result is the
    // same as for a new one.
    if (method == static_cast<int>(FilterMethod::Or) && filters.conditionOn())
        for (int32_t rid : store.order())
            if (filters.inCondition(rid)) mask[static_cast<size_t>(rid)] = 1;
    // The filter and sort methods call this after their checks and before the first change to the
    // view, so a refused call leaves no trace.
    book_.noteViewChange();
    filters.setCondition(std::move(mask));
    rebuild();
    return 0;
}

int BookView::filterText(int method, const TextCondition& c)
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    if (!book_.items().find(c.item) || c.match < 1 || c.match > 8) return book_.fail(kErrGeneral);
    TextCondition cond = c;
    // The quick filters ask for "not equal" as a leading "<>" on an exact match.
    if (cond.text.rfind(u"<>", 0) == 0 && cond.match == 3) {
        cond.text.erase(0, 2);
        cond.match = 4;
    }
    // The eight match values are four modes, each followed by its negation: 1 and 2 give mode 1, 7
    // and 8 give mode 4, and the even ones negate. The text "<>abc" with match 3 arrives here as
    // "abc" with match 4, so mode 2 negated.
    const Match mode = static_cast<Match>((cond.match + 1) / 2);
    const bool negate = cond.match % 2 == 0;
    const std::u16string needle = FoldText(cond.text, cond.fold);
    const ItemDef& def = *book_.items().find(cond.item);
    // One buffer serves all records and saves an allocation for each; text points into it only
    // until the next record is tested.
    std::u16string cell;
    return applyCondition(method, [&](const Record& r) {
        // Unfolded texts are matched where they are stored, without a copy.
        const std::u16string* text = cond.fold == 0 ? StoredCellText(def, r) : nullptr;
        if (!text) {
            cell = FoldText(CellText(book_, r, cond.item), cond.fold);
            text = &cell;
        }
        return Matches(*text, needle, mode) != negate;
    });
}

int BookView::filterMimai(int method, const MimaiCondition& c)
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    // Slots count from 1: the first item of this kind gives slot 1, and an item before it gives 0
    // or less, which the next check refuses. The range has to be tested before mimaiKind is asked
    // for the slot.
    const int slot = c.item - (kFirstMimaiKindItem - 1);
    if (slot < 1 || slot > kMimaiKindSlots || !book_.mimaiKind(slot).used || (c.side != 1 && c.side != 2) ||
        c.match < 1 || c.match > 6)
        return book_.fail(kErrGeneral);
    return applyCondition(method, [&](const Record& r) {
        const int mark = MimaiMark(r, slot, c.year, c.side);
        switch (c.match) {
        case 1: return mark == kMimaiDone;
        case 2: return mark != kMimaiDone;
        case 3: return mark == kMimaiMourning;
        case 4: return mark != kMimaiMourning;
        case 5: return mark == kMimaiNone;
        // Only 6 reaches this branch, as the values outside 1 to 6 were refused above.
        default: return mark != kMimaiNone;
        }
    });
}

int BookView::filterMark(int method, const MarkCondition& c)
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    const ItemDef* def = book_.items().find(c.item);
    if (!def || (def->kind != Kind::Mark && def->kind != Kind::MimaiMark)) return book_.fail(kErrGeneral);
    // The comparison with c.equal turns the test round when it is false, so one expression serves
    // both "is" and "is not".
    return applyCondition(method,
                          [&](const Record& r) { return (MarkPosition(book_, r, c.item) == c.position) == c.equal; });
}

int BookView::filterDate(int method, const DateCondition& c)
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    const ItemDef* def = book_.items().find(c.item);
    // A level without any of the three bits would make all keys 0 and every date equal, so it is
    // refused.
    if (!def || def->kind != Kind::Date || (c.level & 7) == 0 || c.comparison < 1 || c.comparison > 4)
        return book_.fail(kErrGeneral);
    const int64_t first = DateKey(c.first, c.level);
    const int64_t second = DateKey(c.second, c.level);
    // Without the year a range whose end comes first runs over the year end.
    const bool wraps = c.comparison == 2 && !(c.level & 4) && second < first;
    // With the year included, a range given backwards is simply put in order. Comparisons 3 and 4
    // use first alone.
    const int64_t low = std::min(first, second);
    const int64_t high = std::max(first, second);
    return applyCondition(method, [&](const Record& r) {
        const Value* v = r.item(c.item);
        // A record without a date fails each comparison, the open-ended ones too.
        if (!v || v->type != Value::Type::Date) return false;
        const int64_t key = DateKey(v->date(), c.level);
        switch (c.comparison) {
        case 1: return key == first;
        case 2: return wraps ? key >= first || key <= second : key >= low && key <= high;
        case 3: return key <= first;
        default: return key >= first;
        }
    });
}

int BookView::filterExist(int method, const ExistCondition& c)
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    if (!book_.items().find(c.item)) return book_.fail(kErrGeneral);
    // An empty cell passes when exists is false, a filled one when it is true.
    return applyCondition(method, [&](const Record& r) { return CellText(book_, r, c.item).empty() != c.exists; });
}

int BookView::filterSelected()
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    return applyCondition(static_cast<int>(FilterMethod::New), [](const Record& r) { return r.selected; });
}

int BookView::clearConditions()
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    book_.noteViewChange();
    book_.view().filters.clearCondition();
    rebuild();
    return 0;
}

int BookView::clearFilters(bool keepGroup, bool keepCondition, bool keepIndex)
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    book_.noteViewChange();
    FilterSet& f = book_.view().filters;
    if (!keepGroup) f.clearGroups();
    if (!keepCondition) f.clearCondition();
    // Row 0 switches the kana filter off.
    if (!keepIndex) f.setKanaRow(0);
    rebuild();
    return 0;
}

int BookView::filterGroups(const std::vector<int>& positions, bool any)
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    const auto& groups = book_.groups();
    std::vector<int> ids;
    for (int p : positions) {
        // One bad position refuses the whole call, before the current filter is touched.
        if (p < 1 || p > static_cast<int>(groups.size())) return book_.fail(kErrGeneral);
        ids.push_back(groups[static_cast<size_t>(p - 1)].stableId);
    }
    book_.noteViewChange();
    // An empty list has to clear the filter: as a set of groups it would pass all records with
    // "all" and none with "any".
    if (ids.empty()) book_.view().filters.clearGroups();
    else book_.view().filters.setGroups(std::move(ids), any);
    rebuild();
    return 0;
}

int BookView::clearGroups()
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    book_.noteViewChange();
    book_.view().filters.clearGroups();
    rebuild();
    return 0;
}

int BookView::filterKana(int row)
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    if (row < 0 || row > kKanaRowOther) return book_.fail(kErrGeneral);
    book_.noteViewChange();
    book_.view().filters.setKanaRow(row);
    rebuild();
    return 0;
}

int BookView::status(bool group, bool condition, bool index) const
{
    return book_.view().filters.active(group, condition, index) ? 1 : 0;
}

// The three kinds of filter are joined by AND, and one that is off lets the record through. The
// cheap mask lookup comes first.
bool BookView::passes(const Record& r) const
{
    const FilterSet& f = book_.view().filters;
    if (f.conditionOn() && !f.inCondition(r.rid)) return false;
    if (f.groupOn()) {
        auto member = [&](int id) { return std::find(r.groups.begin(), r.groups.end(), id) != r.groups.end(); };
        const auto& ids = f.groupIds();
        const bool in = f.groupAny() ? std::any_of(ids.begin(), ids.end(), member)
                                     : std::all_of(ids.begin(), ids.end(), member);
        if (!in) return false;
    }
    if (f.kanaRow() != 0) {
        const Value* reading = r.item(kItemReading);
        // A record without a reading is classed like one with an empty reading, so it still falls
        // under whatever row KanaRow gives for that.
        if (KanaRow(reading ? reading->text : std::u16string{}) != f.kanaRow()) return false;
    }
    return true;
}

void BookView::rebuild()
{
    const RecordStore& store = book_.records();
    std::vector<int32_t> rids;
    rids.reserve(store.order().size());
    const FilterSet& f = book_.view().filters;
    // Without a group or kana filter the record itself is not needed.
    const bool byRecord = f.groupOn() || f.kanaRow() != 0;
    for (int32_t rid : store.order()) {
        if (byRecord ? passes(*store.find(rid)) : (!f.conditionOn() || f.inCondition(rid))) rids.push_back(rid);
    }
    arrange(std::move(rids));
}

// A full rebuild would also test the other records again, and one edited since the last rebuild
// could vanish or appear. So only the restored ones go through passes, while the rest keep their
// present state.
void BookView::placeRestored(const std::vector<int32_t>& restored)
{
    const RecordStore& store = book_.records();
    const DisplayList& list = book_.view().list;
    std::vector<uint8_t> back(static_cast<size_t>(store.nextRid()) + 1, 0);
    for (int32_t rid : restored) back[static_cast<size_t>(rid)] = 1;
    std::vector<int32_t> rids;
    rids.reserve(store.order().size());
    for (int32_t rid : store.order())
        if (back[static_cast<size_t>(rid)] ? passes(*store.find(rid)) : list.shows(store, rid)) rids.push_back(rid);
    arrange(std::move(rids));
}

// Takes the ids in any order. The list has to be assigned before the cursor is checked, because
// shows and at then answer for the new rows.
void BookView::arrange(std::vector<int32_t> rids)
{
    const RecordStore& store = book_.records();
    SortRids(book_, book_.sortKeys(), rids);
    book_.view().list.assign(store, std::move(rids));
    Cursor c = book_.cursor();
    // The null line is not a record and cannot be filtered away, so a cursor there stays.
    if (c.rid != 0 && !book_.view().list.shows(store, c.rid)) {
        const int32_t top = book_.view().list.at(store, 1);
        c.rid = top > 0 ? top : 0;
        book_.placeCursor(c);
    }
}

// ---- sort ----

int BookView::sort(const std::vector<SortKey>& keys)
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    std::vector<SortKey> used;
    for (const SortKey& k : keys)
        if (k.item != 0 && book_.items().find(k.item)) used.push_back(k);
    // Counted after empty and unknown keys were dropped: four keys of which one has item 0 are
    // accepted. No key left is valid too and removes the sort.
    if (used.size() > 3) return book_.fail(kErrGeneral);
    book_.noteViewChange();
    book_.setSortKeys(std::move(used));
    rebuild();
    return 0;
}

int BookView::sortByHeader(int item)
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    if (!book_.items().find(item)) return book_.fail(kErrGeneral);
    book_.noteViewChange();
    View& v = book_.view();
    // A second click on the same header turns the order round.
    const bool descending = v.borderItem == item && !v.borderDescending;
    v.borderItem = item;
    v.borderDescending = descending;
    book_.setSortKeys({SortKey{item, descending ? 2 : 1, 2}});
    rebuild();
    return 0;
}

int BookView::clearHeaderMarker()
{
    book_.view().borderItem = 0;
    book_.view().borderDescending = false;
    return 0;
}

int BookView::cancelSort()
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    book_.noteViewChange();
    clearHeaderMarker();
    book_.setSortKeys({});
    rebuild();
    return 0;
}

// ---- cursor ----

std::vector<int> BookView::shownItems() const
{
    std::vector<int> shown;
    for (int id : book_.items().columns())
        if (const ItemDef* d = book_.items().find(id); d && d->state == 1) shown.push_back(id);
    return shown;
}

// The column is kept by passing the cursor's own item, the record by passing its rid. The check
// for an open book here covers the moves that have none of their own.
int BookView::moveTo(int32_t rid, int item)
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    book_.placeCursor(Cursor{rid, item});
    return 0;
}

int32_t BookView::lastDisplayed() const
{
    const RecordStore& store = book_.records();
    return book_.view().list.at(store, book_.view().list.size(store));
}

int BookView::toTop()
{
    const int32_t top = book_.view().list.at(book_.records(), 1);
    return moveTo(top > 0 ? top : 0, book_.cursor().item);
}

int BookView::toBottom()
{
    const int32_t last = lastDisplayed();
    return moveTo(last > 0 ? last : 0, book_.cursor().item);
}

int BookView::toNext()
{
    const int32_t rid = book_.cursor().rid;
    if (rid == 0) return moveTo(0, book_.cursor().item);  // the null line is the last row
    // After the last record the list has no further row, and the cursor goes on to the null line.
    const int32_t next = book_.view().list.at(book_.records(), book_.positionOf(rid) + 1);
    return moveTo(next > 0 ? next : 0, book_.cursor().item);
}

int BookView::toPrev()
{
    const int32_t rid = book_.cursor().rid;
    // The null line counts as the row after the last one: with 8 records it is row 9, so the step
    // back lands on record row 8.
    const int pos = rid == 0 ? book_.view().list.size(book_.records()) + 1 : book_.positionOf(rid);
    const int32_t prev = book_.view().list.at(book_.records(), pos - 1);
    // Above the first row there is nothing, and the cursor stays where it is instead of going to
    // the null line.
    return moveTo(prev > 0 ? prev : rid, book_.cursor().item);
}

int BookView::toFirstItem()
{
    const std::vector<int> shown = shownItems();
    // With no column shown the item is left as it is.
    return moveTo(book_.cursor().rid, shown.empty() ? book_.cursor().item : shown.front());
}

int BookView::toLastItem()
{
    const std::vector<int> shown = shownItems();
    return moveTo(book_.cursor().rid, shown.empty() ? book_.cursor().item : shown.back());
}

int BookView::toTopFirstItem()
{
    const int r = toTop();
    // The row moves first, and the column move then reads the new cursor, so it keeps that row. A
    // failure of the first move is passed on.
    return r == 0 ? toFirstItem() : r;
}

int BookView::toBottomLastItem()
{
    const int r = toBottom();
    return r == 0 ? toLastItem() : r;
}

int BookView::toNextFirstItem()
{
    const int r = toNext();
    return r == 0 ? toFirstItem() : r;
}

int BookView::toNullFirstItem()
{
    const int r = moveTo(0, book_.cursor().item);
    return r == 0 ? toFirstItem() : r;
}

int BookView::scroll(int dir, int page)
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    if (dir < 1 || dir > 4 || page < 1) return book_.fail(kErrGeneral);
    const Cursor c = book_.cursor();
    if (dir <= 2) {
        const int count = book_.view().list.size(book_.records());
        const int pos = c.rid == 0 ? count + 1 : book_.positionOf(c.rid);
        // Row count + 1 is the null line.
        const int to = std::clamp(dir == 1 ? pos - page : pos + page, std::min(1, count + 1), count + 1);
        const int32_t rid = to > count ? 0 : book_.view().list.at(book_.records(), to);
        return moveTo(rid, c.item);
    }
    const std::vector<int> shown = shownItems();
    if (shown.empty()) return 0;
    auto it = std::find(shown.begin(), shown.end(), c.item);
    // A cursor on a hidden column counts as standing on the first shown one.
    const int at = it == shown.end() ? 0 : static_cast<int>(it - shown.begin());
    const int to = std::clamp(dir == 3 ? at - page : at + page, 0, static_cast<int>(shown.size()) - 1);
    return moveTo(c.rid, shown[static_cast<size_t>(to)]);
}

int BookView::autoMove()
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    switch (book_.option(6)) {
    case 1: return toPrev();
    case 2: return toNext();
    case 3: return scroll(3, 1);
    case 4: return scroll(4, 1);
    default: return 0;
    }
}

int BookView::atEnd(int what) const
{
    const RecordStore& store = book_.records();
    const Cursor& c = book_.cursor();
    const int count = book_.view().list.size(store);
    const int pos = c.rid == 0 ? count + 1 : book_.positionOf(c.rid);
    switch (what) {
    case 1: return pos <= 1 ? 1 : 0;
    // The null line lies beyond the last record and also counts as the end. In an empty list it is
    // row 1 with a count of 0, so both the first and the last test answer 1.
    case 2: return pos >= count ? 1 : 0;
    case 3:
    case 4: {
        const std::vector<int> shown = shownItems();
        // Without shown columns there is nowhere to go, so both ends count as reached.
        if (shown.empty()) return 1;
        return c.item == (what == 3 ? shown.front() : shown.back()) ? 1 : 0;
    }
    default: return 0;
    }
}

}  // namespace qn::adl
