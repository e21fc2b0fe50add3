/*
 * Holds one address book in memory and carries out the calls that read and change it, handing the
 * detail to its parts: records, item catalogue, tabs, send/receive kinds, groups, view, selection
 * and undo. Most calls start with requireBook, leave a code in lastError_ through fail and answer
 * -1 when refused. A write runs its values through prepare, which turns them into stored form,
 * then notes the old state in undo_, changes the record and calls touched for the date and the
 * modified mark. Rid 0 is the null line: reading it gives a new record's defaults, and writing to
 * it makes a record and moves the cursor there. Changes to tabs, company items or kinds cancel
 * undo, because steps do not keep those.
 */
#include "addressbook/core/Book.h"
#include "addressbook/core/BookView.h"
#include "addressbook/core/Sorter.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <ctime>
#include <unordered_set>

#include "addressbook/core/DateText.h"
#include "addressbook/core/MimaiCells.h"
#include "addressbook/core/TextCut.h"
#include "addressbook/core/ValueText.h"
#include "postal/core/AddressNormalizer.h"

namespace qn::adl {

namespace {

// The one mark text that prepare tells apart on a send/receive write; other non-empty text counts
// as done.
constexpr std::u16string_view kMourningMark = u"喪";

// The toggles by item id: each goes in after the items a new record has.
constexpr auto kPrintTogglesInOrder = [] {
    // Sorted at compile time because putNewItems merges the toggles with the caller's values in
    // rising id order.
    auto ids = kPrintToggleItems;
    std::sort(ids.begin(), ids.end());
    return ids;
}();

// The local date, looked up again only when the day may have turned (or at
// the latest a minute on, so a changed clock or time zone is seen): a print
// run stamps several cells of every record, and under Wine both time() and
// localtime() ask the system for its time zone, at the cost of file checks.
Date SystemToday()
{
    // Kept per thread, so no lock is needed. Both bounds start at 0, an empty span, which makes a
    // thread's first call look the date up.
    thread_local std::time_t knownFrom = 0;
    thread_local std::time_t knownUntil = 0;
    thread_local Date known{};
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // The lower bound matters too: when the clock is set back, now falls before knownFrom and the
    // date is looked up again.
    if (now >= knownFrom && now < knownUntil) return known;
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    known = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    // A leap second can report 60. Capped at 59, the time into the day stays at or below 86399, so
    // the remaining span is at least one second.
    const std::time_t intoDay = local.tm_hour * 3600 + local.tm_min * 60 + std::min(local.tm_sec, 59);
    knownFrom = now;
    // At 23:59:30 the time into the day is 86370, leaving 30 seconds, so the date is kept until
    // midnight; at noon the 60-second cap applies.
    knownUntil = now + std::min<std::time_t>(86400 - intoDay, 60);
    return known;
}

// Cuts a text to max UTF-16 units (0: no limit) without splitting a
// character; notes in cut when anything was left off.
void CutInPlace(std::u16string& text, int max, bool* cut)
{
    // The flag is set but not cleared here, so one flag can gather the result over several values,
    // as writeItems does.
    if (max > 0 && CutAtCharacter(text, static_cast<size_t>(max)) && cut) *cut = true;
}

// Reads an optional minus and ASCII digits, nothing else: empty text, "-", a plus sign, blanks and
// full-width digits are refused. The size is limited to INT32_MAX on both sides, so "-2147483647"
// is accepted and "-2147483648" is not. On failure out keeps its value.
bool ParseInt(const std::u16string& s, int32_t& out)
{
    if (s.empty()) return false;
    size_t i = s[0] == u'-' ? 1 : 0;
    if (i == s.size()) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < u'0' || s[i] > u'9') return false;
        v = v * 10 + (s[i] - u'0');
        // Checked at each digit, so a long run of digits is refused before the 64-bit sum can
        // overflow.
        if (v > INT32_MAX) return false;
    }
    out = static_cast<int32_t>(s[0] == u'-' ? -v : v);
    return true;
}

// The year whose New Year cards are being prepared or recorded now: from
// November on, the coming year. Never capped.
int32_t GreetingYear(const Date& today) { return today.month >= 11 ? today.year + 1 : today.year; }

}  // namespace

// The arranger captures this, so it is tied to this object's address, and it reads sortKeys_ at
// the time of sorting, not as they are now.
Book::Book(Clock today, int recordLimit) : today_(std::move(today)), recordLimit_(recordLimit)
{
    // A loaded book shows its records in its stored sort order.
    view_.list.setArranger([this](std::vector<int32_t>& rids) { SortRids(*this, sortKeys_, rids); });
    // Leaves the object with an empty book open. It asks today(), so today_ must be set by then.
    initBook();
}

// Answers -1 so that a method can record the code and leave in one statement; methods that return
// a bool or a pointer discard the -1.
int Book::fail(uint32_t code)
{
    lastError_ = code;
    return -1;
}

// A clock given to the constructor replaces the system date, for every stamp and default made
// here.
Date Book::today() const { return today_ ? today_() : SystemToday(); }

// Records kErrNoBook itself, so callers just return their own failure value.
bool Book::requireBook()
{
    if (hasBook_) return true;
    fail(kErrNoBook);
    return false;
}

// ---- lifetime and options ----

int Book::initBook()
{
    // The catalogue is reset before the tabs and kinds, which are then given the item table to
    // work on. Options, honorific, choice lists and both clipboards are left alone, so records
    // copied in one book can be pasted into the next; pasteRecords drops what the new book does
    // not know.
    records_.clear();
    catalogue_.reset();
    tabs_.reset(table());
    // The year comes from GreetingYear: a book made on 5 November 2024 starts at 2025, one made on
    // 31 October 2024 at 2024.
    kinds_.reset(GreetingYear(today()), table());
    groups_.clear();
    zoom_ = 100;
    cursor_ = Cursor{};
    undo_.reset();
    view_.reset();
    selection_.reset();
    modified_ = false;
    modified_.restartClock();
    fileState_ = {};
    sortKeys_.clear();
    hasBook_ = true;
    return 0;
}

// Refused while an undo step is still being recorded. Unsaved changes are not asked about here.
// Tabs, catalogue and kinds keep their contents until the next initBook, but hasBook_ makes
// requireBook turn callers away.
int Book::termBook()
{
    if (undo_.recording()) return fail(kErrGeneral);
    records_.clear();
    undo_.reset();
    view_.reset();
    groups_.clear();
    cursor_ = Cursor{};
    selection_.reset();
    fileState_ = {};  // also lets go of the file
    hasBook_ = false;
    return 0;
}

// For changes to tabs, company items, kinds or replaced groups. An undo step holds records, order,
// item names, cursor and view, but none of these structures, so replaying an older step could put
// back values that refer to something gone.
void Book::structureChanged()
{
    undo_.cancel();
    modified_ = true;
}

// Numbers 2 to 7 index options_ directly; option 1 is the honorific and goes through the text
// overload. Values are not checked, and no book is needed.
int Book::setOption(int n, int value)
{
    if (n < 2 || n > 7) return fail(kErrGeneral);
    options_[static_cast<size_t>(n)] = value;
    return 0;
}

// An empty text falls back to 様, so honorific_ cannot be emptied through this call.
int Book::setOption(int n, const std::u16string& text)
{
    if (n != 1) return fail(kErrGeneral);
    honorific_ = text.empty() ? std::u16string(u"様") : text;
    return 0;
}

// Unlike info, an unknown number answers 0 and leaves lastError_ as it was.
int Book::option(int n) const
{
    if (n < 2 || n > 7) return 0;
    return options_[static_cast<size_t>(n)];
}

// These numbers are not quite those of setOption: 2 reads option 4 and 9 reads option 7, while 3
// to 7 read the option of the same number. Option 2 therefore cannot be read here.
int Book::info(int n, Value& out)
{
    switch (n) {
    case 1: out = Value::OfText(honorific_); return 0;
    case 2: out = Value::OfInt(option(4)); return 0;  // automatic reading
    case 9: out = Value::OfInt(option(7)); return 0;  // ask to save on exit
    default:
        if (n >= 3 && n <= 7) {
            out = Value::OfInt(option(n));
            return 0;
        }
        return fail(kErrGeneral);
    }
}

// ---- item definitions ----

int Book::itemAttribute(int table, int key, int attr, Value& out)
{
    if (!requireBook()) return -1;
    return check(catalogue_.attribute(table, key, attr, out));
}

int Book::itemRow(int table, int attr, ItemValues& out)
{
    if (!requireBook()) return -1;
    return check(catalogue_.row(table, attr, out));
}

int Book::itemColumn(int table, int key, ItemValues& out)
{
    if (!requireBook()) return -1;
    return check(catalogue_.column(table, key, out));
}

// Table and key are first resolved to an item id. A name is handed to setUserItemName, which keeps
// the old one for undo and cuts the new one; other attributes go to the catalogue.
int Book::setItemAttribute(int table, int key, int attr, const Value& value)
{
    if (!requireBook()) return -1;
    const int id = catalogue_.idOf(table, key);
    if (!items().find(id)) return fail(kErrGeneral);
    if (attr == kAttrName) {
        if (value.type != Value::Type::Text) return fail(kErrGeneral);
        return setUserItemName(id, value.text);
    }
    bool changed = false;
    // The catalogue reports through changed whether anything differed, so setting the same value
    // again does not mark the book as changed.
    if (const uint32_t why = catalogue_.setAttribute(id, attr, value, changed)) return fail(why);
    if (changed) modified_ = true;
    return 0;
}

int Book::editColumns(const std::vector<int>& ids)
{
    if (!requireBook()) return -1;
    if (catalogue_.editColumns(ids)) modified_ = true;
    return 0;
}

int Book::defaultItemRow(int mode, int attr, ItemValues& out)
{
    return check(ItemCatalogue::DefaultRow(mode, attr, out));
}

int Book::userItemName(int item, std::u16string& out)
{
    if (!requireBook()) return -1;
    const ItemDef* d = catalogue_.userItem(item);
    if (!d) return fail(kErrGeneral);
    out = d->name;
    return 0;
}

// Writes the name of a user item; other items are refused with kErrNotWritable. A name over 12
// UTF-16 units is cut and the call still answers 0, with kErrValueCut left in lastError_.
int Book::setUserItemName(int item, const std::u16string& name)
{
    if (!requireBook()) return -1;
    ItemDef* d = catalogue_.userItem(item);
    if (!d) return fail(kErrNotWritable);
    // Must come before the name is overwritten: it takes the old name from the definition.
    undo_.noteItemName(item, d->name);
    bool cut = false;
    std::u16string kept = name;
    CutInPlace(kept, kMaxUserItemName, &cut);
    d->name = std::move(kept);
    modified_ = true;
    if (cut) lastError_ = kErrValueCut;
    return 0;
}

int Book::setFixLeft(int item)
{
    if (!requireBook()) return -1;
    bool changed = false;
    if (const uint32_t why = catalogue_.setFixLeft(item, changed)) return fail(why);
    if (changed) modified_ = true;
    return 0;
}

// Fits the column to its widest shown text, in half-width units. It walks the book's own order, so
// records hidden by a filter count as well, and it reads through readItem so that marks, tabs and
// send/receive cells are measured as shown. In an empty book fitWidth is given 0.
int Book::autoColumnWidth(int item)
{
    if (!requireBook()) return -1;
    if (!items().find(item)) return fail(kErrGeneral);
    int widest = 0;
    for (int32_t rid : records_.order()) {
        Value v;
        readItem(rid, item, v);
        widest = std::max(widest, ItemCatalogue::HalfWidthUnits(ShownText(v)));
    }
    bool changed = false;
    catalogue_.fitWidth(item, widest, changed);
    if (changed) modified_ = true;
    return 0;
}

int Book::autoColumnWidths()
{
    if (!requireBook()) return -1;
    // Columns whose state is not 1 keep their width. Each id in the column list must be in the
    // item table, since the result of find is used unchecked.
    for (int id : items().columns())
        if (items().find(id)->state == 1) autoColumnWidth(id);
    return 0;
}

int Book::resetColumnWidth(int item)
{
    if (!requireBook()) return -1;
    bool changed = false;
    if (const uint32_t why = catalogue_.resetWidth(item, changed)) return fail(why);
    if (changed) modified_ = true;
    return 0;
}

int Book::resetColumnWidths()
{
    if (!requireBook()) return -1;
    // An item that refuses leaves its code in lastError_, but the rest are still reset and the
    // call answers 0.
    for (int id : items().columns()) resetColumnWidth(id);
    return 0;
}

int Book::setZoom(int percent)
{
    if (!requireBook()) return -1;
    // The range is 10 to 400 percent, both ends included; outside it the old zoom stays.
    if (percent < 10 || percent > 400) return fail(kErrGeneral);
    if (zoom_ != percent) modified_ = true;
    zoom_ = percent;
    return 0;
}

// ---- records ----

int Book::recordCount(int set) const
{
    // Set -2 counts the whole book, -3 just what is displayed. Being const, the call answers -1
    // for a missing book or unknown set without leaving a code.
    if (!hasBook_) return -1;
    if (set == -2) return records_.size();
    if (set == -3) return view_.list.size(records_);
    return -1;
}

// Answers -4 for a record that exists and 0 for everything else: the null line, negative numbers
// and rids not in the book.
int Book::chkNullRecord(int32_t rid) const
{
    return rid > 0 && records_.find(rid) ? -4 : 0;
}

int32_t Book::firstRid(int set) const
{
    // With nothing displayed, -2 still tells whether the book has records.
    const int32_t top = view_.list.at(records_, 1);
    // Set -2 falls back to the book's own order when a filter hides everything; other sets get the
    // display's answer as it is.
    if (top > 0 || set != -2) return top;
    return records_.order().empty() ? -1 : records_.order().front();
}

// Follows the displayed order, not the stored one. A rid that is not displayed, the null line
// included, has no next record and gives -1.
int32_t Book::nextRid(int32_t rid) const
{
    const int pos = view_.list.positionOf(records_, rid);
    return pos > 0 ? view_.list.at(records_, pos + 1) : -1;
}

// Positions count from 1 and the null line comes right after the last displayed record: with 5
// displayed it is at 6. A hidden or unknown rid gives -1.
int Book::positionOf(int32_t rid) const
{
    if (rid == 0) return view_.list.size(records_) + 1;
    const int pos = view_.list.positionOf(records_, rid);
    return pos > 0 ? pos : -1;
}

int32_t Book::ridAt(int position) const
{
    return view_.list.at(records_, position);
}

// Answers 1 or 0 here, not 0 or -1. The null line can be reached, a record hidden by a filter
// cannot, and a refused jump leaves the cursor where it was.
int Book::jumpRecord(int32_t rid)
{
    if (!hasBook_ || (rid != 0 && !view_.list.shows(records_, rid))) {
        lastError_ = hasBook_ ? kErrGeneral : kErrNoBook;
        return 0;
    }
    cursor_.rid = rid;
    return 1;
}

int Book::setCursorItem(int item)
{
    if (!requireBook()) return -1;
    if (!table().find(item)) return fail(kErrGeneral);
    cursor_.item = item;
    return 0;
}

// Option 2 set to 2 prefers the work tab. The answer is then 12 if the book has that tab and 11 in
// all other cases.
int Book::defaultTab() const
{
    return tabs_.defaultTab(option(2) == 2);
}

// What the null line shows. The honorific and the toggles match what putNewItems gives a new
// record, so the two must change together. The result of find is used unchecked, so the default
// tab has to be in the book. An empty date or number has type Empty, an empty text item type Text.
Value Book::nullRecordValue(const ItemDef& def) const
{
    if (def.id == kItemAddressee) return Value::OfText(tabs_.find(defaultTab())->name);
    if (def.role == kRoleHonorific && def.id == kItemHonorific) return Value::OfText(honorific_);
    if (def.kind == Kind::MimaiKind) return Value::OfText(def.name);
    if (def.role == kRolePrintToggle) return Value::OfText(kToggleOn);
    if (def.kind == Kind::Date || def.kind == Kind::Number) return Value{};
    return Value::OfText({});
}

// Gathers a value from wherever the record keeps it: send/receive marks and comments from its
// cells, the addressee from r->tab, the update date from r->updated and the rest from its items.
// The kinds are sorted out first because a lookup in the items would miss those values. False
// means a code was left.
bool Book::readItem(int32_t rid, int item, Value& out)
{
    if (!requireBook()) return false;
    const ItemDef* def = table().find(item);
    if (!def) return fail(kErrGeneral), false;
    if (rid == 0) {
        out = nullRecordValue(*def);
        return true;
    }
    const Record* r = records_.find(rid);
    if (!r) return fail(kErrGeneral), false;
    switch (def->kind) {
    case Kind::MimaiKind: out = Value::OfText(def->name); return true;
    case Kind::MimaiMark:
    case Kind::MimaiComment: {
        MimaiColumn col;
        mimaiColumn(item, col);
        // A cell exists once something was written for that slot and year; without one the mark
        // reads as 0 and the comment as empty.
        const MimaiCell* c = r->cell(col.slot, col.year);
        if (def->kind == Kind::MimaiComment)
            out = Value::OfText(c ? c->comment : std::u16string());
        else
            out = Value::OfText(std::u16string(MimaiMarkText(c ? (col.side == 1 ? c->send : c->receive) : 0)));
        return true;
    }
    default: break;
    }
    if (item == kItemAddressee) {
        // The record holds the tab's id and the name is looked up at each read, so renaming a tab
        // needs no change to the records.
        const AddrTab* t = tabs_.find(r->tab);
        out = Value::OfText(t ? t->name : std::u16string());
        return true;
    }
    if (item == kItemUpdated) {
        out = Value::OfDate(r->updated);
        return true;
    }
    const Value* v = r->item(item);
    if (v)
        out = *v;
    else if (def->kind == Kind::Date || def->kind == Kind::Number)
        out = Value{};
    else
        out = Value::OfText({});
    return true;
}

// Checks a value against its item and converts it in place to the form store expects. It answers 0
// or a code and leaves lastError_ to the caller. v may already be converted when the call fails,
// so a caller that still needs the original passes a copy, as pasteCell does.
uint32_t Book::prepare(const ItemDef& def, Value& v, bool* cut) const
{
    if (def.readOnly) return kErrNotWritable;
    // The value as a text where it lies; false for a date.
    const auto asText = [&v] {
        // The number 12 becomes the text "12" and an Empty value becomes "". Text and dates pass
        // unchanged.
        if (v.type == Value::Type::Int) v = Value::OfText(DecimalText(v.number));
        else if (v.type == Value::Type::Empty) v = Value::OfText({});
        return v.type == Value::Type::Text;
    };
    switch (def.kind) {
    // A number is refused for these kinds although asText could convert it, and so is a date; an
    // Empty value is stored as "".
    case Kind::Text:
    case Kind::Choice:
    case Kind::Picture:
        // A text, as nearly every write brings, goes straight on.
        if (v.type != Value::Type::Text && (v.type == Value::Type::Int || !asText())) return kErrNotWritable;
        // A code written with 〒 or full-width digits is longer than the item
        // holds; its short form keeps every digit.
        if (def.role == kRolePostal) qn::postal::ToPostalCodeForm(v.text);
        CutInPlace(v.text, def.maxLength, cut);
        return 0;
    case Kind::Mark:
        if (v.type == Value::Type::Int) {
            // A number is a mark's position counted from 1, with 0 for no mark: an item with two
            // marks takes 0, 1 and 2.
            if (v.number < 0 || v.number > static_cast<int>(def.marks.size())) return kErrNotWritable;
            v = Value::OfText(ItemCatalogue::MarkText(def, v.number));
        } else if (!asText()) {
            return kErrNotWritable;
        }
        // A position has become the tab's name by now and the name becomes the tab's id. With tabs
        // 11 and 12, the name of tab 12 gives the number 12, which store puts in r.tab. Text that
        // names no tab is refused.
        if (def.id == kItemAddressee) {
            // The addressee is stored as its tab; "" means the default one.
            int tab = v.text.empty() ? defaultTab() : 0;
            if (const int named = tabs_.tabNamed(v.text)) tab = named;
            if (tab == 0) return kErrNotWritable;
            v = Value::OfInt(tab);
            return 0;
        }
        // Text other than the item's own marks is refused; an empty text clears the mark.
        if (!v.text.empty() && ItemCatalogue::MarkPosition(def, v.text) == 0) return kErrNotWritable;
        return 0;
    case Kind::Date: {
        Date d;
        // A number is taken as a packed date: 132646147 is 2024 << 16 | 5 << 8 | 3, so it splits
        // into 2024, 5 and 3. Text goes through ReadDateText, which may answer its own code.
        if (v.type == Value::Type::Date) d = v.date();
        else if (v.type == Value::Type::Int) d = {v.number >> 16, (v.number >> 8) & 0xFF, v.number & 0xFF};
        else if (v.type == Value::Type::Text && !v.text.empty()) {
            if (const uint32_t why = ReadDateText(v.text, today(), d)) return why;
        }
        // Runs before Value::OfDate, which narrows month and day to a byte each. Year 0 skips the
        // check, as it means no date.
        if (!d.empty() && !IsValidDate(d)) return kErrDateNotExist;
        // A missing date ends as an Empty value, not as a Date with year 0; a good Date value is
        // left as it is.
        if (v.type != Value::Type::Date || d.empty()) v = Value::OfDate(d);
        return 0;
    }
    case Kind::Number: {
        int32_t n = 0;
        // A number is kept at once, Empty and "" both become Empty, and other text has to pass
        // ParseInt. A date is not empty and not text, so it is refused.
        if (v.type == Value::Type::Int) return 0;
        if (v.isEmpty()) {
            v = Value{};
            return 0;
        }
        if (v.type != Value::Type::Text || !ParseInt(v.text, n)) return kErrNotWritable;
        v = Value::OfInt(n);
        return 0;
    }
    // Text is read as a mark: "" is 0, 喪 is 2 and other text is 1. A number must already be 0 to
    // 2, so kMimaiKeep is refused on this path.
    case Kind::MimaiMark: {
        int mark = 0;
        if (v.type == Value::Type::Int) mark = v.number;
        else if (!asText()) return kErrNotWritable;
        else mark = v.text.empty() ? kMimaiNone : v.text == kMourningMark ? kMimaiMourning : kMimaiDone;
        if (mark < kMimaiNone || mark > kMimaiMourning) return kErrNotWritable;
        MimaiColumn col;
        // The item id leads to its column, and a slot that is not in use takes no marks.
        if (mimaiColumn(def.id, col) != 0 || !mimaiKind(col.slot).used) return kErrGeneral;
        // Mourning is accepted just in columns that offer it.
        if (mark == kMimaiMourning && !col.mourning) return kErrNotWritable;
        v = Value::OfInt(mark);
        return 0;
    }
    case Kind::MimaiComment:
        // A number is kept as its decimal text and a date is refused. The limit is the fixed 250
        // units, not the item's own maxLength.
        if (!asText()) return kErrNotWritable;
        CutInPlace(v.text, kMaxCommentLength, cut);
        return 0;
    default: return kErrNotWritable;
    }
}

// Tells writeItems which values live in the record's item list. The addressee and the send/receive
// marks and comments have places of their own and go through store.
bool Book::storesInItems(const ItemDef& def)
{
    return def.id != kItemAddressee && def.kind != Kind::MimaiMark && def.kind != Kind::MimaiComment;
}

// Expects a value that came through prepare: it reads stored.number or stored.text without
// checking the type again. In each branch undo_ is told before the record changes, because it
// takes the old state from the record.
void Book::store(Record& r, const ItemDef& def, Value stored)
{
    if (def.id == kItemAddressee) {
        undo_.noteTab(r);
        r.tab = stored.number;
        return;
    }
    if (def.kind == Kind::MimaiMark || def.kind == Kind::MimaiComment) {
        MimaiColumn col;
        mimaiColumn(def.id, col);
        undo_.noteMimai(r);
        const MimaiCell* old = r.cell(col.slot, col.year);
        // Starts from a copy of the old cell so that one write leaves the rest of it alone: with
        // send 1 and receive 0, writing receive 1 gives 1 and 1, and the comment stays.
        MimaiCell c = old ? *old : MimaiCell{col.slot, col.year, 0, 0, {}};
        if (def.kind == Kind::MimaiComment) c.comment = stored.text;
        else (col.side == 1 ? c.send : c.receive) = stored.number;
        r.setCell(c);
        return;
    }
    undo_.noteItem(r, def.id);
    r.setItem(def.id, std::move(stored));
}

// Ends a change to a record's contents. The undo note has to come before the new date is set. A
// caller that finds nothing to change skips this call, so the date stays.
void Book::touched(Record& r)
{
    undo_.noteItem(r, kItemUpdated);  // keeps the old date in the step
    r.updated = today();
    modified_ = true;
}

// Makes a record complete with its default items and marks the book as changed. writeItems uses
// makeRecord instead, so that it can merge its values with the defaults in one pass.
Record* Book::createRecord(int32_t before, size_t items)
{
    Record* r = makeRecord(before, items);
    if (!r) return nullptr;
    putNewItems(*r, {});
    modified_ = true;
    return r;
}

// Makes the bare record: tab, date and room for items, but no defaults and no modified mark, which
// are left to the caller. The limit is checked first, so a refusal changes nothing but lastError_.
Record* Book::makeRecord(int32_t before, size_t items)
{
    if (records_.size() >= recordLimit_) {
        fail(kErrRecordLimit);
        return nullptr;
    }
    // The order is noted just for a record that goes in before another one. For the rest,
    // noteCreated is enough, as replay undoes a creation by erasing the record.
    if (before > 0 && records_.find(before)) undo_.noteOrder(records_.order());
    Record& r = records_.create(before);
    // Room for the honorific, the toggles and the items the caller writes:
    // the record's items are allocated once.
    r.items.reserve(items + 1 + kPrintToggleItems.size());
    r.tab = defaultTab();
    r.updated = today();
    undo_.noteCreated(r);
    selection_.invalidate();
    // The book is marked changed by the caller's write (each mark reads the
    // clock: twice a record was a fiftieth of an import).
    return &r;
}

// Merges the values with a new record's defaults in rising id order. The values must be sorted by
// id. A given value replaces the default of the same id even when it is empty: with 14 "A" and 16
// "", item 14 is stored and item 16 is used up but not stored, so the record gets no honorific.
void Book::putNewItems(Record& r, ItemValues&& values) const
{
    // One pass, each item built in its place: merging the values into the
    // items afterwards moved nearly every item a second time.
    auto v = values.begin();
    const auto takeUpTo = [&](int id) {
        // Steps over each value up to the id and moves the ones that are not empty into the
        // record. v keeps its place between calls, so ids must be asked for in rising order.
        for (; v != values.end() && v->first <= id; ++v)
            if (!v->second.isEmpty()) r.items.push_back(std::move(*v));
    };
    const auto putDefault = [&](int id, const Value& value) {
        // Smaller ids go in first; after that a value at v can be the one for this id or a later
        // one.
        takeUpTo(id - 1);
        if (v != values.end() && v->first == id)
            takeUpTo(id);
        else
            r.items.emplace_back(id, value);
    };
    // The honorific is put in before the first toggle, so its id has to be lower or the items
    // would lose their order.
    static_assert(kItemHonorific < kPrintTogglesInOrder.front());
    if (!honorific_.empty()) putDefault(kItemHonorific, Value::OfText(honorific_));
    // A new person is printed until the user says otherwise: the addressee
    // side shows an item only while its print toggle is on. Copied from one
    // value: a record gets ten of them, an import a million.
    static const Value on = Value::OfText(kToggleOn);
    for (int id : kPrintTogglesInOrder) putDefault(id, on);
    // Takes what is left beyond the last toggle.
    takeUpTo(INT_MAX);
}

// The way in for writes that accept the null line: rid 0 makes a record with its defaults and
// moves the cursor to it. Callers check their other arguments first, as a later refusal would
// leave that record behind.
Record* Book::recordForWrite(int32_t rid, size_t items)
{
    if (rid == 0) {
        Record* r = createRecord(-1, items);
        if (r) cursor_.rid = r->rid;
        return r;
    }
    Record* r = records_.find(rid);
    if (!r) fail(kErrGeneral);
    return r;
}

// Answers the rid written to, which for rid 0 is the new record's, or -1.
int32_t Book::writeItem(int32_t rid, int item, const Value& value)
{
    return writeItems(rid, ItemValues{{item, value}});
}

// Copies the values, since the overload below converts and moves from the ones it is given.
int32_t Book::writeItems(int32_t rid, const ItemValues& values) { return writeItems(rid, ItemValues(values)); }

// Writes several values to one record in two stages. Each value is checked and converted before
// the record is touched or made, so one bad value leaves the book as it was. Then cells and tab go
// through store, and the plain items are packed, sorted, freed of duplicates and put in together.
int32_t Book::writeItems(int32_t rid, ItemValues&& values)
{
    if (!requireBook()) return -1;
    if (lastError_ == kErrValueCut) lastError_ = 0;  // said of the previous write
    bool cut = false;
    for (auto& [item, value] : values) {
        const ItemDef* def = items().find(item);
        if (!def) return fail(kErrGeneral);
        // Converted where it lies: an import writes a million of them.
        if (const uint32_t err = prepare(*def, value, &cut)) return fail(err);
    }
    // Also before the first change, so an unknown rid costs nothing.
    if (rid != 0 && !records_.find(rid)) return fail(kErrGeneral);
    const bool made = rid == 0;
    // A new record comes without defaults here; putNewItems adds them further down, once the
    // values are sorted.
    Record* r = made ? makeRecord(-1, values.size()) : recordForWrite(rid);
    if (!r) return -1;
    if (made) cursor_.rid = r->rid;
    // Plain items go in together, sorted by id with the last of each id kept,
    // as storing them one after another would leave them; the tab and the
    // send/receive cells go where they belong.
    auto plainEnd = values.begin();
    // Packs the plain items at the front of the same vector. plainEnd cannot run ahead of entry,
    // so no value is overwritten before it was looked at.
    for (auto& entry : values) {
        const ItemDef& def = *items().find(entry.first);
        if (!storesInItems(def)) {
            store(*r, def, std::move(entry.second));
            continue;
        }
        // Noted while the record still has its old value, since the items are replaced later in
        // one go.
        undo_.noteItem(*r, entry.first);
        // Until the first stored value is skipped, both are the same element, and moving it onto
        // itself could empty it.
        if (&*plainEnd != &entry) *plainEnd = std::move(entry);
        ++plainEnd;
    }
    values.erase(plainEnd, values.end());
    // A handful of values, mostly in order: an insertion sort, stable and
    // without the buffer std::stable_sort asks for.
    const auto byId = [](const auto& x, const auto& y) { return x.first < y.first; };
    // upper_bound places an equal id after the earlier ones, so ids 15, 14, 15 become 14, 15, 15
    // with the two 15s in the order written. The next step depends on that.
    for (auto it = values.begin(); it != values.end(); ++it)
        std::rotate(std::upper_bound(values.begin(), it, *it, byId), it, it + 1);
    // unique over the reversed values keeps the last of each id at the back.
    const auto kept =
        std::unique(values.rbegin(), values.rend(), [](const auto& x, const auto& y) { return x.first == y.first; });
    // With 14, 15a, 15b the reversed pass keeps 15b and 14, which lie at the back in rising order;
    // kept.base() points at 14 and what is before it goes.
    values.erase(values.begin(), kept.base());
    if (made)
        putNewItems(*r, std::move(values));
    else
        r->setItems(std::move(values));
    touched(*r);
    // Set last, and the rid is still answered: a cut text was written, just shorter.
    if (cut) lastError_ = kErrValueCut;
    return r->rid;
}

// Reads the record's columns. Form 1 numbers them from 1 in column order, form 2 gives item ids in
// rising order. With columns 14 and 12, form 1 answers 1 for item 14 and 2 for item 12, while form
// 2 answers 12 and 14. out is replaced on success alone.
int Book::readRecord(int32_t rid, int form, ItemValues& out)
{
    if (!requireBook()) return -1;
    if ((form != 1 && form != 2) || (rid != 0 && !records_.find(rid))) return fail(kErrGeneral);
    std::vector<int> ids = table().columns();
    if (form == 2) std::sort(ids.begin(), ids.end());
    ItemValues values;
    values.reserve(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        Value v;
        readItem(rid, ids[i], v);
        values.emplace_back(form == 1 ? static_cast<int>(i) + 1 : ids[i], std::move(v));
    }
    out = std::move(values);
    return 0;
}

// Makes the record at the cursor, passing the cursor's rid as the one to go before, and moves the
// cursor to it.
int32_t Book::newRecord()
{
    if (!requireBook()) return -1;
    Record* r = createRecord(cursor_.rid);
    if (!r) return -1;
    cursor_.rid = r->rid;
    return r->rid;
}

// Deletes records and keeps what undo needs. The notes, the selection and the cursor are dealt
// with before the erase, because each of them needs the records still in place.
void Book::removeRecords(const std::vector<int32_t>& rids)
{
    std::unordered_set<int32_t> gone;
    for (int32_t rid : rids) {
        Record* r = records_.find(rid);
        // Unknown and repeated rids are passed over, so a record is noted once.
        if (!r || !gone.insert(rid).second) continue;
        undo_.noteDeleted(*r, records_.order());
        selection_.forget(*r);
    }
    if (gone.empty()) return;
    // The cursor goes to the next record that stays, or to the null line.
    if (gone.count(cursor_.rid)) {
        // Has to run before the erase, as nextRid looks up displayed positions. With 3, 5, 7, 9
        // displayed and the cursor on 5, deleting 5 and 7 moves it to 9; deleting 9 as well gives
        // -1 and so the null line.
        int32_t next = cursor_.rid;
        do {
            next = nextRid(next);
        } while (next > 0 && gone.count(next));
        cursor_.rid = next > 0 ? next : 0;
    }
    records_.eraseMany(rids);
    selection_.invalidate();
    modified_ = true;
}

int Book::deleteRecord(int32_t rid)
{
    if (!requireBook()) return -1;
    if (!records_.find(rid)) return fail(kErrGeneral);
    removeRecords({rid});
    return 0;
}

// Takes back records made from rid since onwards, which relies on later records having higher
// rids. Nothing is noted for undo and the modified mark is left alone. The cursor given is put
// back, or the null line if its record is gone.
void Book::dropRecordsSince(int32_t since, const Cursor& cursor)
{
    std::vector<int32_t> made;
    for (int32_t rid : records_.order())
        if (rid >= since) made.push_back(rid);
    for (int32_t rid : made)
        selection_.forget(*records_.find(rid));
    records_.eraseMany(made);
    cursor_ = cursor;
    if (cursor_.rid != 0 && !records_.find(cursor_.rid)) cursor_.rid = 0;
    selection_.invalidate();
}

// Compares the text as shown, so marks, dates and tab names can be counted too. Hidden records are
// included, and an empty text counts the records with no value.
int Book::itemDataCount(int item, const std::u16string& text)
{
    if (!requireBook()) return -1;
    if (!table().find(item)) return fail(kErrGeneral);
    int count = 0;
    for (int32_t rid : records_.order()) {
        Value v;
        readItem(rid, item, v);
        if (ShownText(v) == text) ++count;
    }
    return count;
}

// ---- address tabs ----

std::vector<int> Book::tabIds() const { return tabs_.ids(); }

int Book::tabName(int tab, std::u16string& out)
{
    if (!requireBook()) return -1;
    const AddrTab* t = tabs_.find(tab);
    if (!t) return fail(kErrGeneral);
    out = t->name;
    return 0;
}

int Book::setTabName(int tab, const std::u16string& name)
{
    if (!requireBook()) return -1;
    if (const uint32_t why = tabs_.rename(tab, name, table())) return fail(why);
    modified_ = true;
    return 0;
}

int Book::addTab(int tab, const std::u16string& name, bool company)
{
    if (!requireBook()) return -1;
    if (const uint32_t why = tabs_.add(tab, name, company, table())) return fail(why);
    structureChanged();
    return 0;
}

int Book::deleteTab(int tab)
{
    if (!requireBook()) return -1;
    if (const uint32_t why = tabs_.remove(tab, defaultTab(), table(), records_)) return fail(why);
    structureChanged();
    return 0;
}

int Book::addCompanyItems(int tab)
{
    if (!requireBook()) return -1;
    if (const uint32_t why = tabs_.addCompanyItems(tab, table())) return fail(why);
    structureChanged();
    return 0;
}

int Book::deleteCompanyItems(int tab)
{
    if (!requireBook()) return -1;
    if (const uint32_t why = tabs_.removeCompanyItems(tab, table(), records_)) return fail(why);
    structureChanged();
    return 0;
}

int Book::tabHasCompany(int tab) const { return tabs_.hasCompany(tab) ? 1 : 0; }

// Works out what a deletion would clear, without changing anything: what 1 is a group by position,
// 2 a tab, 3 its company items, 4 a send/receive kind. records gets how many records are affected
// and values how many entries; neither is set when the call is refused.
int Book::deletionImpact(int what, int key, int& records, int& values)
{
    if (!requireBook()) return -1;
    std::vector<int> cleared;  // items whose values the deletion clears
    int groupId = 0;
    switch (what) {
    case 1:
        groupId = groups_.idAt(key);
        if (groupId == 0) return fail(kErrGeneral);
        break;
    case 2:
    case 3:
        if (const uint32_t why = tabs_.itemsCleared(what, key, items(), cleared)) return fail(why);
        break;
    case 4:
        // Slots 1 and 2 are refused, as is a slot not in use.
        if (key < 3 || !kinds_.used(key)) return fail(kErrGeneral);
        break;
    default: return fail(kErrGeneral);
    }
    records = 0;
    values = 0;
    for (int32_t rid : records_.order()) {
        const Record& r = *records_.find(rid);
        int here = 0;
        if (what == 1) {
            here = std::count(r.groups.begin(), r.groups.end(), groupId) > 0 ? 1 : 0;
        } else if (what == 4) {
            // Each filled part of a cell counts: a cell with send 1, receive 0 and a comment adds
            // 2, over all years of the slot.
            for (const MimaiCell& c : r.mimai)
                if (c.slot == key) here += (c.send != 0) + (c.receive != 0) + !c.comment.empty();
        } else {
            for (int id : cleared)
                if (const Value* v = r.item(id); v && !v->isEmpty()) ++here;
            if (what == 2 && r.tab == key) ++here;  // the addressee moves to the default tab
        }
        if (here > 0) ++records;
        values += here;
    }
    return 0;
}

int Book::tabItem(int tab, int role) const { return tabs_.item(tab, role, items()); }

int Book::itemTab(int item) const
{
    const ItemDef* d = items().find(item);
    return d ? d->tab : 0;
}

int Book::addresseeTab(int32_t rid)
{
    if (!requireBook()) return -1;
    if (rid == 0) return defaultTab();
    const Record* r = records_.find(rid);
    return r ? r->tab : fail(kErrGeneral);
}

// The tab is checked before recordForWrite, so a refused tab does not leave a new record behind.
// It answers 0, not the rid; for rid 0 the new record is found through the cursor.
int32_t Book::setAddresseeTab(int32_t rid, int tab)
{
    if (!requireBook()) return -1;
    if (!tabs_.find(tab)) return fail(kErrGeneral);
    Record* r = recordForWrite(rid);
    if (!r) return -1;
    undo_.noteTab(*r);
    r->tab = tab;
    touched(*r);
    return 0;
}

// Gives postal code and both address lines keyed by role, not by item id, so callers can treat the
// tabs alike.
int Book::addressPart(int32_t rid, int tab, ItemValues& out)
{
    if (!requireBook()) return -1;
    if (!tabs_.find(tab) || (rid != 0 && !records_.find(rid))) return fail(kErrGeneral);
    out.clear();
    for (int role : {kRolePostal, kRoleLine1, kRoleLine2}) {
        Value v;
        readItem(rid, TabItemForRole(tab, role), v);
        out.emplace_back(role, std::move(v));
    }
    return 0;
}

// ---- marks ----

int Book::markArray(int set, int key, std::vector<std::u16string>& out)
{
    if (!requireBook()) return -1;
    if (set == 4 && key == 8) {
        out = DocumentMarks();
        return 1;
    }
    // Set 2 takes an item id. The answer is 1 with marks, 0 with an empty list for an item that
    // has none, and -1 on failure.
    const ItemDef* d = set == 2 ? items().find(key) : nullptr;
    if (!d) return fail(kErrGeneral);
    if (d->kind == Kind::MimaiMark) {
        MimaiColumn col;
        mimaiColumn(key, col);
        // These are list positions, not stored marks: position 1 is done, 2 is no mark and 3,
        // where offered, is mourning.
        out = {std::u16string(MimaiMarkText(kMimaiDone)), u""};
        if (col.mourning) out.emplace_back(kMourningMark);
        return 1;
    }
    if (d->kind != Kind::Mark) {
        out.clear();
        return 0;
    }
    out = d->marks;
    return 1;
}

int Book::markValue(int item, int position, Value& out)
{
    if (!requireBook()) return -1;
    const ItemDef* d = items().find(item);
    std::vector<std::u16string> marks;
    // An item without marks answers 0 here and is refused along with the failures.
    if (!d || markArray(2, item, marks) != 1) return fail(kErrGeneral);
    if (position == 0) {
        // The null record's default; the addressee's is the default tab.
        out = item == kItemAddressee     ? Value::OfInt(defaultTab())
              : d->role == kRolePrintToggle ? Value::OfText(kToggleOn)
                                            : Value::OfText({});
        return 0;
    }
    if (position < 0 || position > static_cast<int>(marks.size())) return fail(kErrGeneral);
    out = Value::OfText(marks[static_cast<size_t>(position - 1)]);
    return 0;
}

int Book::setDocMarkCount(int item, int count)
{
    if (!requireBook()) return -1;
    return check(catalogue_.setDocMarkCount(item, count));
}

int Book::docMarkCount(int item) const { return catalogue_.docMarkCount(item); }

int Book::countDocMarks(int item, int from, int to)
{
    if (!requireBook()) return -1;
    int count = 0;
    if (const uint32_t why = catalogue_.countDocMarks(item, from, to, records_, count)) return fail(why);
    return count;
}

int Book::slideDocMarks(int item, int position, int to, int delta, int emptyPosition)
{
    if (!requireBook()) return -1;
    if (const uint32_t why = catalogue_.slideDocMarks(item, position, to, delta, emptyPosition, records_))
        return fail(why);
    modified_ = true;
    return 0;
}

// ---- choice lists ----

int Book::setListFile(int list, const std::u16string& path) { return check(lists_.setFile(list, path)); }

// Answers the number of entries. Set 2 finds the list through an item, set 3 takes the list's
// number. An item without a list gives 0 and an empty result, which is no failure.
int Book::listArray(int set, int key, std::vector<std::u16string>& out)
{
    int list = 0;
    if (set == 2) {
        const ItemDef* d = items().find(key);
        if (!d) return fail(kErrGeneral);
        list = d->list;
        if (list == 0) {
            out.clear();
            return 0;
        }
    } else if (set == 3) {
        list = key;
    }
    if (const uint32_t why = lists_.entries(list, out)) return fail(why);
    return static_cast<int>(out.size());
}

int Book::setListArray(int list, const std::vector<std::u16string>& entries)
{
    return check(lists_.set(list, entries));
}

int Book::learnListEntry(int item, const std::u16string& text)
{
    const ItemDef* d = items().find(item);
    if (!d) return fail(kErrGeneral);
    // Option 3 at 0 switches learning off; in that case, or for an item without a list, nothing is
    // stored and the call still succeeds.
    if (option(3) == 0 || d->list == 0) return 0;
    return check(lists_.learn(d->list, text, d->maxLength));
}

// ---- send/receive ----

int Book::mimaiKindInfo(int slot, MimaiKind& out) const
{
    if (slot < 1 || slot > kMimaiKindSlots) return -1;
    out = mimaiKind(slot);
    return 0;
}

int Book::setMimaiKind(int slot, const MimaiKind& kind)
{
    if (!requireBook()) return -1;
    bool changed = false;
    if (const uint32_t why = kinds_.setKind(slot, kind, table(), records_, changed)) return fail(why);
    // Undo is cancelled just when something changed, so confirming the same kind keeps the steps.
    if (changed) structureChanged();
    return 0;
}

int Book::packMimaiKinds()
{
    if (!requireBook()) return -1;
    if (kinds_.pack(table(), records_)) structureChanged();
    return 0;
}

int Book::mimaiColumn(int item, MimaiColumn& out) const { return kinds_.column(item, items(), out); }

int Book::mimaiData(int32_t rid, int slot, int32_t year, MimaiData& out)
{
    // The send/receive calls build a short-lived MimaiCells on this book for each call, so it
    // holds nothing between them.
    return MimaiCells(*this).data(rid, slot, year, out);
}

int32_t Book::setMimaiData(int32_t rid, int slot, const MimaiData& cell) { return MimaiCells(*this).set(rid, slot, cell); }

int Book::mimaiComment(int32_t rid, int slot, int32_t year, std::u16string& out)
{
    return MimaiCells(*this).comment(rid, slot, year, out);
}

int32_t Book::setMimaiComment(int32_t rid, int slot, int32_t year, const std::u16string& text)
{
    return MimaiCells(*this).setComment(rid, slot, year, text);
}

int Book::bulkMimai(int item, int range, int from, int to, int value, int side, int32_t year)
{
    return MimaiCells(*this).bulk(item, range, from, to, value, side, year);
}

int Book::bulkMimaiComment(int slot, int range, int from, int to, const std::u16string& text, int32_t year)
{
    return MimaiCells(*this).bulkComment(slot, range, from, to, text, year);
}

int Book::mimaiFromPrinted(int item, int32_t year, int value, int target)
{
    return MimaiCells(*this).fromPrinted(item, year, value, target);
}

int Book::mimaiDisplay(int n, MimaiDisplay& out) const { return kinds_.display(n, out); }

int Book::setMimaiDisplay(int n, const MimaiDisplay& display)
{
    if (!requireBook()) return -1;
    bool changed = false;
    if (const uint32_t why = kinds_.setDisplay(n, display, table(), changed)) return fail(why);
    if (changed) modified_ = true;
    undo_.cancel();
    return 0;
}

// Turns a range into rids in displayed order: 2 is everything displayed, 3 the positions from to
// to, 4 the selected ones. Other ranges give none. The result is a copy, so callers can change or
// delete records while walking it.
std::vector<int32_t> Book::rangeRids(int range, int from, int to) const
{
    std::vector<int32_t> rids;
    const auto& order = view_.list.rids(records_);
    switch (range) {
    case 2: rids = order; break;
    case 3:
        // Positions count from 1 and are clamped to the display: with 5 records, 0 to 3 gives
        // positions 1, 2 and 3, and 4 to 99 gives 4 and 5.
        for (int p = std::max(from, 1); p <= std::min(to, static_cast<int>(order.size())); ++p)
            rids.push_back(order[static_cast<size_t>(p - 1)]);
        break;
    case 4:
        // What the user sees selected: a record a filter hides is left alone.
        for (int32_t rid : order)
            if (records_.find(rid)->selected) rids.push_back(rid);
        break;
    default: break;
    }
    return rids;
}

// ---- groups ----

int Book::editGroups(const std::vector<GroupEdit>& rows)
{
    if (!requireBook()) return -1;
    if (const uint32_t why = groups_.edit(rows, records_)) return fail(why);
    // An edit that replaces groups cancels undo, because steps keep memberships as group ids.
    // Other edits just mark the book, and an empty list of rows does neither.
    if (GroupList::Replaces(rows)) structureChanged();
    else if (!rows.empty()) modified_ = true;
    return 0;
}

int Book::setGroupInfo(int position, const GroupEdit& values)
{
    if (!requireBook()) return -1;
    if (const uint32_t why = groups_.setInfo(position, values)) return fail(why);
    modified_ = true;
    return 0;
}

int Book::recordGroups(int32_t rid, std::vector<int>& positions)
{
    if (!requireBook()) return -1;
    positions.clear();
    if (rid == 0) return 0;
    const Record* r = records_.find(rid);
    if (!r) return fail(kErrGeneral);
    positions = groups_.positionsOf(*r);
    return static_cast<int>(positions.size());
}

// Positions are turned into group ids, which is what records hold. The checks come before
// recordForWrite so that a bad position makes no record. A record already in the group keeps its
// date, and its rid is still answered.
int32_t Book::addMembership(int32_t rid, int position)
{
    if (!requireBook()) return -1;
    const int id = groups_.idAt(position);
    if (id == 0 || (rid != 0 && !records_.find(rid))) return fail(kErrGeneral);
    Record* r = recordForWrite(rid);
    if (!r) return -1;
    if (std::find(r->groups.begin(), r->groups.end(), id) == r->groups.end()) {
        undo_.noteGroups(*r);
        r->groups.push_back(id);
        touched(*r);
    }
    return r->rid;
}

// Answers the rid whether or not the record was in the group; the date and the undo note are
// touched just when a membership goes.
int32_t Book::removeMembership(int32_t rid, int position)
{
    if (!requireBook()) return -1;
    const int id = groups_.idAt(position);
    if (id == 0) return fail(kErrGeneral);
    if (rid == 0) return 0;  // the null record belongs to no group
    Record* r = records_.find(rid);
    if (!r) return fail(kErrGeneral);
    auto it = std::find(r->groups.begin(), r->groups.end(), id);
    if (it != r->groups.end()) {
        undo_.noteGroups(*r);
        r->groups.erase(it);
        touched(*r);
    }
    return rid;
}

int Book::bulkGroups(int method, const std::vector<int>& positions, int range, int from, int to)
{
    if (!requireBook()) return -1;
    if (method < 1 || method > 3 || range < 2 || range > 4) return fail(kErrGeneral);
    std::vector<int> ids;
    // Each position is resolved before the first record changes, so a bad one leaves the records
    // alone.
    for (int p : positions) {
        const int id = groups_.idAt(p);
        if (id == 0) return fail(kErrGeneral);
        ids.push_back(id);
    }
    for (int32_t rid : rangeRids(range, from, to)) {
        Record* r = records_.find(rid);
        std::vector<int> next = ChangedMemberships(method, ids, r->groups);
        // Compares before writing, so records whose groups stay the same get no new date and no
        // undo note.
        if (next != r->groups) {
            undo_.noteGroups(*r);
            r->groups = std::move(next);
            touched(*r);
        }
    }
    return 0;
}

// ---- selection and clipboards ----

int Book::selectedCount() const { return hasBook_ ? selection_.count() : -1; }

int Book::isSelected(int32_t rid) const
{
    const Record* r = records_.find(rid);
    return r && r->selected ? 1 : 0;
}

int32_t Book::selectedAt(int n) const { return selection_.at(n, records_, view_.list); }

int Book::toggleCurrentSelection()
{
    if (!requireBook()) return -1;
    Record* r = records_.find(cursor_.rid);
    if (!r) return fail(kErrGeneral);
    selection_.set(*r, !r->selected);
    return 0;
}

int Book::selectRecord(int32_t rid, int mode)
{
    if (!requireBook()) return -1;
    Record* r = records_.find(rid);
    if (!r || mode < 0 || mode > 2) return fail(kErrGeneral);
    // Mode 0 selects, 1 deselects and 2 switches.
    selection_.set(*r, mode == 0 ? true : mode == 1 ? false : !r->selected);
    return 0;
}

int Book::selectAll()
{
    if (!requireBook()) return -1;
    selection_.selectAll(records_, view_.list);
    return 0;
}

int Book::clearSelection()
{
    if (!requireBook()) return -1;
    selection_.clear(records_);
    return 0;
}

int Book::deleteSelected()
{
    if (!requireBook()) return -1;
    // Range 4 follows the display, so a selected record that a filter hides is not deleted.
    std::vector<int32_t> rids = rangeRids(4, 0, 0);
    if (rids.empty()) return fail(kErrGeneral);
    removeRecords(rids);
    return 0;
}

int Book::copySelected(bool cut)
{
    if (!requireBook()) return -1;
    std::vector<int32_t> rids = rangeRids(4, 0, 0);
    if (rids.empty()) return fail(kErrGeneral);
    recordClip_.clear();
    for (int32_t rid : rids) {
        // A full copy, independent of the book, which is why cutting can remove the records
        // afterwards. The selected flag is cleared because pasteRecords sets it through
        // selection_.
        recordClip_.push_back(*records_.find(rid));
        recordClip_.back().selected = false;
    }
    if (cut) removeRecords(rids);
    return 0;
}

// Puts copies of the clipboard's records in at the cursor and leaves them as the selection. They
// get new rids and today's date; items, groups and kinds this book lacks are dropped, and an
// unknown tab becomes the default one.
int Book::pasteRecords()
{
    if (!requireBook()) return -1;
    if (recordClip_.empty()) return fail(kErrGeneral);
    // Checked for the whole clipboard at once, so records are not pasted up to the limit and then
    // refused.
    if (records_.size() + static_cast<int>(recordClip_.size()) > recordLimit_) return fail(kErrRecordLimit);
    clearSelection();
    // Kept for the whole loop: each copy goes in before the same record, so A and B pasted at 7
    // end as A, B, 7.
    const int32_t before = cursor_.rid;
    int32_t first = 0;
    for (const Record& copy : recordClip_) {
        Record* r = createRecord(before);
        if (!r) return -1;
        // Keep what still means something in this book.
        r->items.clear();
        for (const auto& [id, value] : copy.items)
            if (table().find(id)) r->items.emplace_back(id, value);
        r->tab = tabs_.find(copy.tab) ? copy.tab : defaultTab();
        for (int id : copy.groups)
            if (groups_.position(id)) r->groups.push_back(id);
        for (const MimaiCell& c : copy.mimai)
            if (mimaiKind(c.slot).used) r->mimai.push_back(c);
        selection_.set(*r, true);
        if (first == 0) first = r->rid;
    }
    cursor_.rid = first;
    return 0;
}

int Book::copyCell(bool cut)
{
    if (!requireBook()) return -1;
    const ItemDef* d = table().find(cursor_.item);
    if (!d) return fail(kErrGeneral);
    Value v;
    if (!readItem(cursor_.rid, cursor_.item, v)) return -1;
    if (cut) {
        if (cursor_.rid == 0) return fail(kErrGeneral);
        // The value was read before this clears the cell, and the clipboard is set after it, so a
        // refused cut leaves the old clipboard in place.
        if (writeItem(cursor_.rid, cursor_.item, Value{}) < 0) return -1;
    }
    cellClip_ = CellClip{d->kind, std::move(v)};
    return 0;
}

// Answers 1 when pasted, 0 when the value does not fit the cell and -1 when the write fails. On
// the null line the write makes a new record.
int Book::pasteCell()
{
    if (!requireBook()) return -1;
    const ItemDef* d = table().find(cursor_.item);
    if (!cellClip_ || !d || d->readOnly || d->kind == Kind::MimaiKind) return 0;
    const Value& v = cellClip_->value;
    // A date only fits a date cell; other cells take what their kind accepts.
    if (v.type == Value::Type::Date && d->kind != Kind::Date) return 0;
    // A trial run on a copy: prepare leaves lastError_ alone, so a value that does not fit ends
    // quietly. writeItem then gets the original and converts it again.
    Value stored = v;
    if (prepare(*d, stored) != 0) return 0;
    return writeItem(cursor_.rid, cursor_.item, v) < 0 ? -1 : 1;
}

// ---- undo ----

int Book::startUndo()
{
    if (!requireBook()) return -1;
    undo_.start();
    // Steps can nest; the cursor is noted at the outermost start, so undo returns to where the
    // whole operation began.
    if (undo_.depth() == 1) undo_.noteCursor(cursor_);
    return 0;
}

int Book::endUndo()
{
    if (!undo_.end()) return fail(kErrGeneral);
    return 0;
}

int Book::saveUndo()
{
    undo_.save(cursor_);
    return 0;
}

int Book::cancelUndo()
{
    undo_.cancel();
    return 0;
}

// Applies an undo or redo step and builds its opposite on the way: what is about to be replaced
// goes into reverse, which then joins the other side. The order matters: room is checked first,
// the old order is kept before records come or go, records are put back before their order, and
// cursor and view come last.
int Book::replay(bool redo)
{
    if (!requireBook()) return -1;
    if (undo_.recording()) return fail(kErrGeneral);
    std::optional<UndoStep> step = redo ? undo_.takeRedo() : undo_.take();
    if (!step) return fail(kErrGeneral);
    // Putting records back never takes the book past its limit (records may
    // have been entered since); the step stays for when there is room.
    int growth = 0;
    // Counts the net change in records. A step that deleted three and made one still present gives
    // 2; with 29999 records and a limit of 30000 that is refused.
    for (const auto& [rid, before] : step->records) {
        if (before.created && records_.find(rid)) --growth;
        else if (before.whole && !records_.find(rid)) ++growth;
    }
    if (growth > 0 && records_.size() + growth > recordLimit_) {
        if (redo) undo_.putRedo(std::move(*step));
        else undo_.put(std::move(*step));
        return fail(kErrRecordLimit);
    }
    // What the step puts back is kept as it is now: the step the other way.
    UndoStep reverse;
    reverse.forced = step->forced;
    // Both ways put the cursor where the step was made, wherever it went since.
    reverse.cursor = step->cursor ? *step->cursor : cursor_;
    const bool removes = std::any_of(step->records.begin(), step->records.end(),
                                     [](const auto& entry) { return entry.second.created; });
    // Taken before the loop below, since erasing or restoring records would already have changed
    // it.
    if (step->order || removes) reverse.order = records_.order();
    if (step->view) reverse.view = ViewBefore{sortKeys_, view_.borderItem, view_.borderDescending, view_.filters};
    std::vector<int32_t> restored;
    for (auto& [rid, before] : step->records) {
        RecordBefore& after = reverse.records[rid];
        if (before.created) {
            if (const Record* r = records_.find(rid)) {
                selection_.forget(*r);
                // Kept whole so that the opposite step can bring the record back. It is stored
                // unselected because forget has just taken it out of the selection.
                Record image = *r;
                image.selected = false;
                after.whole = std::make_unique<Record>(std::move(image));
            }
            records_.erase(rid);
        } else if (before.whole) {
            after.created = true;
            restored.push_back(rid);
            // Its place does not matter yet: the order and the view are put right after the loop.
            records_.restore(std::move(*before.whole), -1);
        } else if (Record* r = records_.find(rid)) {
            after.updated = r->updated;
            for (auto& [item, value] : before.items) {
                const Value* now = r->item(item);
                // An item the record did not have is kept as nullopt and goes back as an empty
                // value. The update date is skipped here, as it lives in r->updated and is set at
                // the end.
                after.items.emplace_back(item, now ? std::optional<Value>(*now) : std::nullopt);
                if (item != kItemUpdated) r->setItem(item, value ? std::move(*value) : Value{});
            }
            if (before.tab) {
                after.tab = r->tab;
                r->tab = *before.tab;
            }
            if (before.groups) {
                after.groups = r->groups;
                r->groups = std::move(*before.groups);
            }
            if (before.mimai) {
                after.mimai = r->mimai;
                r->mimai = std::move(*before.mimai);
            }
            r->updated = before.updated;
        }
    }
    if (step->order) {
        // The old order, then records made since outside the step.
        std::vector<int32_t> order;
        std::unordered_set<int32_t> seen;
        // With the old order 1, 2, 3 and a record 4 made since, the result is 1, 2, 3, 4. Rids no
        // longer in the book and repeated ones are left out.
        for (int32_t rid : *step->order)
            if (records_.find(rid) && seen.insert(rid).second) order.push_back(rid);
        for (int32_t rid : records_.order())
            if (!seen.count(rid)) order.push_back(rid);
        records_.setOrder(std::move(order));
    }
    for (const auto& [item, name] : step->itemNames)
        if (ItemDef* d = table().find(item)) {
            reverse.itemNames.emplace_back(item, d->name);
            d->name = name;
        }
    if (step->cursor) cursor_ = *step->cursor;
    // The step's cursor may name a record this replay has just removed, or an item no longer in
    // the table, so both are checked after the records are settled.
    if (cursor_.rid != 0 && !records_.find(cursor_.rid)) cursor_.rid = 0;
    if (!table().find(cursor_.item)) cursor_.item = kItemName;
    // Old sort keys and filters need the display built anew. Without them, restored records are
    // just fitted into the present one.
    if (step->view) {
        sortKeys_ = std::move(step->view->sortKeys);
        view_.borderItem = step->view->borderItem;
        view_.borderDescending = step->view->borderDescending;
        view_.filters = std::move(step->view->filters);
        BookView(*this).rebuild();
    } else if (!restored.empty()) {
        BookView(*this).placeRestored(restored);
    }
    selection_.invalidate();
    // Set for undo as well: the data then differs from what it was a moment ago, even if it
    // matches an earlier state.
    modified_ = true;
    // Undoing a step that only kept the cursor leaves a redo as it was.
    if (redo) undo_.put(std::move(reverse));
    else if (reverse.changesData() || !undo_.hasRedo()) undo_.putRedo(std::move(reverse));
    return 0;
}

// Must be called before sorting, the border or the filters change, since it keeps them as they
// stand. Outside a recorded step it does nothing.
void Book::noteViewChange()
{
    if (undo_.recording()) undo_.noteView({sortKeys_, view_.borderItem, view_.borderDescending, view_.filters});
}

// ---- dates ----

bool Book::parseDate(std::u16string_view text, Date& out) const
{
    return ParseDateText(text, today(), out);
}

int Book::age(const Date& birth) const { return AgeOn(birth, today()); }

}  // namespace qn::adl
