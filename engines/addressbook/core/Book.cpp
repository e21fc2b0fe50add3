#include "addressbook/core/Book.h"
#include "addressbook/core/BookView.h"
#include "addressbook/core/Sorter.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <unordered_set>

#include "addressbook/core/DateText.h"
#include "addressbook/core/ListFile.h"
#include "addressbook/core/TextCut.h"

namespace qn::adl {

namespace {

constexpr std::u16string_view kSentMark = u"○";
constexpr std::u16string_view kMourningMark = u"喪";

Date SystemToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// Cuts a text to max UTF-16 units without splitting a character.
std::u16string Cut(std::u16string text, int max)
{
    if (max > 0) CutAtCharacter(text, static_cast<size_t>(max));
    return text;
}

// Cut as above; notes in cut when anything was left off.
std::u16string Cut(std::u16string text, int max, bool* cut)
{
    const size_t before = text.size();
    text = Cut(std::move(text), max);
    if (cut && text.size() != before) *cut = true;
    return text;
}

std::u16string Decimal(int64_t v)
{
    std::u16string s;
    const bool negative = v < 0;
    uint64_t u = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    do {
        s.insert(s.begin(), static_cast<char16_t>(u'0' + u % 10));
        u /= 10;
    } while (u != 0);
    if (negative) s.insert(s.begin(), u'-');
    return s;
}

// A value as the list shows it.
std::u16string ShownText(const Value& v)
{
    if (v.type == Value::Type::Date) return FormatDate(v.date);
    if (v.type == Value::Type::Int) return Decimal(v.number);
    return v.text;
}

bool ParseInt(const std::u16string& s, int32_t& out)
{
    if (s.empty()) return false;
    size_t i = s[0] == u'-' ? 1 : 0;
    if (i == s.size()) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < u'0' || s[i] > u'9') return false;
        v = v * 10 + (s[i] - u'0');
        if (v > INT32_MAX) return false;
    }
    out = static_cast<int32_t>(s[0] == u'-' ? -v : v);
    return true;
}

std::u16string MimaiMarkText(int mark)
{
    if (mark == kMimaiDone) return std::u16string(kSentMark);
    if (mark == kMimaiMourning) return std::u16string(kMourningMark);
    return {};
}

// The year whose New Year cards are being prepared or recorded now: from
// November on, the coming year. Never capped.
int32_t GreetingYear(const Date& today) { return today.month >= 11 ? today.year + 1 : today.year; }

}  // namespace

Book::Book(Clock today, int recordLimit) : today_(std::move(today)), recordLimit_(recordLimit)
{
    // A loaded book shows its records in its stored sort order.
    view_.list.setArranger([this](std::vector<int32_t>& rids) { SortRids(*this, sortKeys_, rids); });
    initBook();
}

int Book::fail(uint32_t code)
{
    lastError_ = code;
    return -1;
}

Date Book::today() const { return today_ ? today_() : SystemToday(); }

bool Book::requireBook()
{
    if (hasBook_) return true;
    fail(kErrNoBook);
    return false;
}

// ---- lifetime and options ----

int Book::initBook()
{
    records_.clear();
    items_ = ItemTable::Default();
    tabs_ = {{11, u"自宅", false}, {12, u"勤務先", true}};
    kinds_ = {};
    kinds_[0] = {true, true, u"年賀状"};
    kinds_[1] = {true, false, u"暑中見舞"};
    for (int slot = 1; slot <= 2; ++slot)
        items_.add(MimaiKindItemDef(slot, kinds_[static_cast<size_t>(slot - 1)].name));
    const int32_t year = GreetingYear(today());
    displays_ = {MimaiDisplay{1, year}, MimaiDisplay{1, year - 1}, MimaiDisplay{2, year}};
    groups_.clear();
    nextGroupId_ = 1;
    zoom_ = 100;
    docMarkCounts_ = {2, 2};
    cursor_ = Cursor{};
    undo_.reset();
    view_.reset();
    selectedCount_ = 0;
    selectionValid_ = false;
    modified_ = false;
    modified_.restartClock();
    fileState_ = {};
    sortKeys_.clear();
    hasBook_ = true;
    refreshAddresseeMarks();
    refreshMimaiColumnNames();
    return 0;
}

int Book::termBook()
{
    if (undo_.recording()) return fail(kErrGeneral);
    records_.clear();
    undo_.reset();
    view_.reset();
    groups_.clear();
    cursor_ = Cursor{};
    selectedCount_ = 0;
    selectionValid_ = false;
    fileState_ = {};  // also lets go of the file
    hasBook_ = false;
    return 0;
}

int Book::setOption(int n, int value)
{
    if (n < 2 || n > 7) return fail(kErrGeneral);
    options_[static_cast<size_t>(n)] = value;
    return 0;
}

int Book::setOption(int n, const std::u16string& text)
{
    if (n != 1) return fail(kErrGeneral);
    honorific_ = text.empty() ? std::u16string(u"様") : text;
    return 0;
}

int Book::option(int n) const
{
    if (n < 2 || n > 7) return 0;
    return options_[static_cast<size_t>(n)];
}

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
    const int id = table == 1 ? items_.itemAt(key) : table == 2 ? key : 0;
    Value v;
    if (!items_.attribute(id, attr, v)) return fail(kErrGeneral);
    out = std::move(v);
    return 0;
}

int Book::itemRow(int table, int attr, ItemValues& out)
{
    if (!requireBook()) return -1;
    if (table != 1 && table != 2) return fail(kErrGeneral);
    ItemValues row;
    std::vector<int> ids = items_.columns();
    if (table == 2) std::sort(ids.begin(), ids.end());
    for (size_t i = 0; i < ids.size(); ++i) {
        Value v;
        if (!items_.attribute(ids[i], attr, v)) return fail(kErrGeneral);
        row.emplace_back(table == 1 ? static_cast<int>(i) + 1 : ids[i], std::move(v));
    }
    out = std::move(row);
    return 0;
}

int Book::itemColumn(int table, int key, ItemValues& out)
{
    if (!requireBook()) return -1;
    const int id = table == 1 ? items_.itemAt(key) : table == 2 ? key : 0;
    if (!items_.find(id)) return fail(kErrGeneral);
    static constexpr int kAttrs[] = {kAttrId,         kAttrKind,  kAttrRole,         kAttrTab,
                                     kAttrList,       kAttrIme,   kAttrMaxLength,    kAttrReadOnly,
                                     kAttrKeepsBreaks, kAttrState, kAttrWidth, kAttrDefaultWidth,
                                     kAttrName,       kAttrExport};
    out.clear();
    for (int attr : kAttrs) {
        Value v;
        items_.attribute(id, attr, v);
        out.emplace_back(attr, std::move(v));
    }
    return 0;
}

int Book::setItemAttribute(int table, int key, int attr, const Value& value)
{
    if (!requireBook()) return -1;
    const int id = table == 1 ? items_.itemAt(key) : table == 2 ? key : 0;
    ItemDef* def = items_.find(id);
    if (!def) return fail(kErrGeneral);
    switch (attr) {
    case kAttrState:
        if (value.type != Value::Type::Int || value.number < -1 || value.number > 1) return fail(kErrGeneral);
        if (def->state != value.number) modified_ = true;
        def->state = value.number;
        if (def->state != 1 && items_.fixLeft() == id) items_.setFixLeft(0);
        return 0;
    case kAttrWidth:
        if (value.type != Value::Type::Int || value.number < 1 || value.number > 200) return fail(kErrGeneral);
        if (def->width != value.number) modified_ = true;
        def->width = value.number;
        return 0;
    case kAttrName:
        if (value.type != Value::Type::Text) return fail(kErrGeneral);
        return setUserItemName(id, value.text);
    default: return fail(kErrNotWritable);
    }
}

int Book::editColumns(const std::vector<int>& ids)
{
    if (!requireBook()) return -1;
    const std::vector<int> before = items_.columns();
    items_.setColumns(ids);
    if (items_.columns() != before) modified_ = true;
    return 0;
}

int Book::defaultItemRow(int mode, int attr, ItemValues& out)
{
    static const ItemTable defaults = ItemTable::Default();
    ItemValues row;
    for (int id : defaults.columns()) {
        const ItemDef* d = defaults.find(id);
        if (mode == 3 && (d->kind == Kind::MimaiKind || d->kind == Kind::MimaiMark ||
                          d->kind == Kind::MimaiComment || d->role == 309 || d->id == kItemUpdated))
            continue;
        Value v;
        if (!defaults.attribute(id, attr, v)) return fail(kErrGeneral);
        row.emplace_back(static_cast<int>(row.size()) + 1, std::move(v));
    }
    out = std::move(row);
    return 0;
}

int Book::userItemName(int item, std::u16string& out)
{
    if (!requireBook()) return -1;
    const ItemDef* d = items_.find(item);
    if (item < 112 || item > 118 || !d) return fail(kErrGeneral);
    out = d->name;
    return 0;
}

int Book::setUserItemName(int item, const std::u16string& name)
{
    if (!requireBook()) return -1;
    ItemDef* d = items_.find(item);
    if (item < 112 || item > 118 || !d) return fail(kErrNotWritable);
    undo_.noteItemName(item, d->name);
    bool cut = false;
    d->name = Cut(name, kMaxUserItemName, &cut);
    modified_ = true;
    if (cut) lastError_ = kErrValueCut;
    return 0;
}

int Book::setFixLeft(int item)
{
    if (!requireBook()) return -1;
    if (item == 0) {
        if (items_.fixLeft() != 0) modified_ = true;
        items_.setFixLeft(0);
        return 0;
    }
    const ItemDef* d = items_.find(item);
    if (!d || d->state != 1) return fail(kErrGeneral);
    // Some shown column must stay free to scroll.
    bool shownAfter = false;
    for (int c = items_.columnOf(item) + 1; c <= static_cast<int>(items_.columns().size()); ++c)
        if (items_.find(items_.itemAt(c))->state == 1) shownAfter = true;
    if (!shownAfter) return fail(kErrGeneral);
    if (items_.fixLeft() != item) modified_ = true;
    items_.setFixLeft(item);
    return 0;
}

namespace {

int HalfWidthUnits(const std::u16string& text)
{
    int units = 0;
    for (char16_t c : text) {
        if (c >= 0xDC00 && c <= 0xDFFF) continue;  // second half of a pair
        units += (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) ? 1 : 2;
    }
    return units;
}

}  // namespace

int Book::autoColumnWidth(int item)
{
    if (!requireBook()) return -1;
    ItemDef* d = items_.find(item);
    if (!d) return fail(kErrGeneral);
    int width = HalfWidthUnits(d->name);
    for (int32_t rid : records_.order()) {
        Value v;
        readItem(rid, item, v);
        width = std::max(width, HalfWidthUnits(ShownText(v)));
    }
    width = std::clamp(width, 2, 100);
    if (d->width != width) modified_ = true;
    d->width = width;
    return 0;
}

int Book::autoColumnWidths()
{
    if (!requireBook()) return -1;
    for (int id : items_.columns())
        if (items_.find(id)->state == 1) autoColumnWidth(id);
    return 0;
}

int Book::resetColumnWidth(int item)
{
    if (!requireBook()) return -1;
    ItemDef* d = items_.find(item);
    if (!d) return fail(kErrGeneral);
    if (d->width != d->defaultWidth) modified_ = true;
    d->width = d->defaultWidth;
    return 0;
}

int Book::resetColumnWidths()
{
    if (!requireBook()) return -1;
    for (int id : items_.columns()) resetColumnWidth(id);
    return 0;
}

int Book::setZoom(int percent)
{
    if (!requireBook()) return -1;
    if (percent < 10 || percent > 400) return fail(kErrGeneral);
    if (zoom_ != percent) modified_ = true;
    zoom_ = percent;
    return 0;
}

// ---- records ----

int Book::recordCount(int set) const
{
    if (!hasBook_) return -1;
    if (set == -2) return records_.size();
    if (set == -3) return view_.list.size(records_);
    return -1;
}

int Book::chkNullRecord(int32_t rid) const
{
    return rid > 0 && records_.find(rid) ? -4 : 0;
}

int32_t Book::firstRid(int set) const
{
    // With nothing displayed, -2 still tells whether the book has records.
    const int32_t top = view_.list.at(records_, 1);
    if (top > 0 || set != -2) return top;
    return records_.order().empty() ? -1 : records_.order().front();
}

int32_t Book::nextRid(int32_t rid) const
{
    const int pos = view_.list.positionOf(records_, rid);
    return pos > 0 ? view_.list.at(records_, pos + 1) : -1;
}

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
    if (!items_.find(item)) return fail(kErrGeneral);
    cursor_.item = item;
    return 0;
}

const AddrTab* Book::findTab(int tab) const
{
    for (const AddrTab& t : tabs_)
        if (t.id == tab) return &t;
    return nullptr;
}

AddrTab* Book::findTab(int tab)
{
    return const_cast<AddrTab*>(static_cast<const Book*>(this)->findTab(tab));
}

int Book::defaultTab() const
{
    return option(2) == 2 && findTab(12) ? 12 : 11;
}

Value Book::nullRecordValue(const ItemDef& def) const
{
    if (def.id == kItemAddressee) return Value::OfText(findTab(defaultTab())->name);
    if (def.role == kRoleHonorific && def.id == kItemHonorific) return Value::OfText(honorific_);
    if (def.kind == Kind::MimaiKind) return Value::OfText(def.name);
    if (def.kind == Kind::Date || def.kind == Kind::Number) return Value{};
    return Value::OfText({});
}

bool Book::readItem(int32_t rid, int item, Value& out)
{
    if (!requireBook()) return false;
    const ItemDef* def = items_.find(item);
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
        const MimaiCell* c = r->cell(col.slot, col.year);
        if (def->kind == Kind::MimaiComment)
            out = Value::OfText(c ? c->comment : std::u16string());
        else
            out = Value::OfText(MimaiMarkText(c ? (col.side == 1 ? c->send : c->receive) : 0));
        return true;
    }
    default: break;
    }
    if (item == kItemAddressee) {
        const AddrTab* t = findTab(r->tab);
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

std::u16string Book::markText(const ItemDef& def, int position) const
{
    if (position < 1 || position > static_cast<int>(def.marks.size())) return {};
    return def.marks[static_cast<size_t>(position - 1)];
}

int Book::markPosition(const ItemDef& def, const std::u16string& text) const
{
    for (size_t i = 0; i < def.marks.size(); ++i)
        if (def.marks[i] == text) return static_cast<int>(i) + 1;
    return 0;
}

uint32_t Book::prepare(const ItemDef& def, const Value& in, Value& stored, bool* cut) const
{
    if (def.readOnly) return kErrNotWritable;
    auto asText = [&](std::u16string& t) {
        if (in.type == Value::Type::Text) t = in.text;
        else if (in.type == Value::Type::Int) t = Decimal(in.number);
        else if (in.type == Value::Type::Empty) t.clear();
        else return false;
        return true;
    };
    std::u16string text;
    switch (def.kind) {
    case Kind::Text:
    case Kind::Choice:
    case Kind::Picture:
        if (in.type == Value::Type::Int || !asText(text)) return kErrNotWritable;
        stored = Value::OfText(Cut(std::move(text), def.maxLength, cut));
        return 0;
    case Kind::Mark:
        if (in.type == Value::Type::Int) {
            if (in.number < 0 || in.number > static_cast<int>(def.marks.size())) return kErrNotWritable;
            text = markText(def, in.number);
        } else if (!asText(text)) {
            return kErrNotWritable;
        }
        if (def.id == kItemAddressee) {
            // The addressee is stored as its tab; "" means the default one.
            int tab = text.empty() ? defaultTab() : 0;
            for (const AddrTab& t : tabs_)
                if (t.name == text) tab = t.id;
            if (tab == 0) return kErrNotWritable;
            stored = Value::OfInt(tab);
            return 0;
        }
        if (!text.empty() && markPosition(def, text) == 0) return kErrNotWritable;
        stored = Value::OfText(std::move(text));
        return 0;
    case Kind::Date: {
        Date d;
        if (in.type == Value::Type::Date) d = in.date;
        else if (in.type == Value::Type::Int) d = {in.number >> 16, (in.number >> 8) & 0xFF, in.number & 0xFF};
        else if (in.type == Value::Type::Text && !in.text.empty()) {
            if (const uint32_t why = ReadDateText(in.text, today(), d)) return why;
        }
        if (!d.empty() && !IsValidDate(d)) return kErrDateNotExist;
        stored = Value::OfDate(d);
        return 0;
    }
    case Kind::Number: {
        int32_t n = 0;
        if (in.type == Value::Type::Int) n = in.number;
        else if (in.isEmpty()) {
            stored = Value{};
            return 0;
        } else if (in.type != Value::Type::Text || !ParseInt(in.text, n)) return kErrNotWritable;
        stored = Value::OfInt(n);
        return 0;
    }
    case Kind::MimaiMark: {
        int mark = 0;
        if (in.type == Value::Type::Int) mark = in.number;
        else if (!asText(text)) return kErrNotWritable;
        else mark = text.empty() ? kMimaiNone : text == kMourningMark ? kMimaiMourning : kMimaiDone;
        if (mark < kMimaiNone || mark > kMimaiMourning) return kErrNotWritable;
        MimaiColumn col;
        if (mimaiColumn(def.id, col) != 0 || !mimaiKind(col.slot).used) return kErrGeneral;
        if (mark == kMimaiMourning && !col.mourning) return kErrNotWritable;
        stored = Value::OfInt(mark);
        return 0;
    }
    case Kind::MimaiComment:
        if (!asText(text)) return kErrNotWritable;
        stored = Value::OfText(Cut(std::move(text), kMaxCommentLength, cut));
        return 0;
    default: return kErrNotWritable;
    }
}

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
        MimaiCell c = old ? *old : MimaiCell{col.slot, col.year, 0, 0, {}};
        if (def.kind == Kind::MimaiComment) c.comment = stored.text;
        else (col.side == 1 ? c.send : c.receive) = stored.number;
        r.setCell(c);
        return;
    }
    undo_.noteItem(r, def.id);
    r.setItem(def.id, std::move(stored));
}

void Book::touched(Record& r)
{
    undo_.noteItem(r, kItemUpdated);  // keeps the old date in the step
    r.updated = today();
    modified_ = true;
}

Record* Book::createRecord(int32_t before)
{
    if (records_.size() >= recordLimit_) {
        fail(kErrRecordLimit);
        return nullptr;
    }
    if (before > 0 && records_.find(before)) undo_.noteOrder(records_.order());
    Record& r = records_.create(before);
    r.tab = defaultTab();
    if (!honorific_.empty()) r.setItem(kItemHonorific, Value::OfText(honorific_));
    r.updated = today();
    undo_.noteCreated(r);
    selectionValid_ = false;
    modified_ = true;
    return &r;
}

Record* Book::recordForWrite(int32_t rid)
{
    if (rid == 0) {
        Record* r = createRecord(-1);
        if (r) cursor_.rid = r->rid;
        return r;
    }
    Record* r = records_.find(rid);
    if (!r) fail(kErrGeneral);
    return r;
}

int32_t Book::writeItem(int32_t rid, int item, const Value& value)
{
    return writeItems(rid, ItemValues{{item, value}});
}

int32_t Book::writeItems(int32_t rid, const ItemValues& values)
{
    if (!requireBook()) return -1;
    if (lastError_ == kErrValueCut) lastError_ = 0;  // said of the previous write
    std::vector<std::pair<const ItemDef*, Value>> prepared;
    bool cut = false;
    prepared.reserve(values.size());
    for (const auto& [item, value] : values) {
        const ItemDef* def = items_.find(item);
        if (!def) return fail(kErrGeneral);
        Value stored;
        if (uint32_t err = prepare(*def, value, stored, &cut)) return fail(err);
        prepared.emplace_back(def, std::move(stored));
    }
    if (rid != 0 && !records_.find(rid)) return fail(kErrGeneral);
    Record* r = recordForWrite(rid);
    if (!r) return -1;
    r->items.reserve(r->items.size() + prepared.size());
    for (auto& [def, stored] : prepared) store(*r, *def, std::move(stored));
    touched(*r);
    if (cut) lastError_ = kErrValueCut;
    return r->rid;
}

int Book::readRecord(int32_t rid, int form, ItemValues& out)
{
    if (!requireBook()) return -1;
    if ((form != 1 && form != 2) || (rid != 0 && !records_.find(rid))) return fail(kErrGeneral);
    std::vector<int> ids = items_.columns();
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

int32_t Book::newRecord()
{
    if (!requireBook()) return -1;
    Record* r = createRecord(cursor_.rid);
    if (!r) return -1;
    cursor_.rid = r->rid;
    return r->rid;
}

void Book::removeRecords(const std::vector<int32_t>& rids)
{
    std::unordered_set<int32_t> gone;
    for (int32_t rid : rids) {
        Record* r = records_.find(rid);
        if (!r || !gone.insert(rid).second) continue;
        undo_.noteDeleted(*r, records_.order());
        if (r->selected) --selectedCount_;
    }
    if (gone.empty()) return;
    // The cursor goes to the next record that stays, or to the null line.
    if (gone.count(cursor_.rid)) {
        int32_t next = cursor_.rid;
        do {
            next = nextRid(next);
        } while (next > 0 && gone.count(next));
        cursor_.rid = next > 0 ? next : 0;
    }
    records_.eraseMany(rids);
    selectionValid_ = false;
    modified_ = true;
}

int Book::deleteRecord(int32_t rid)
{
    if (!requireBook()) return -1;
    if (!records_.find(rid)) return fail(kErrGeneral);
    removeRecords({rid});
    return 0;
}

void Book::dropRecordsSince(int32_t since, const Cursor& cursor)
{
    std::vector<int32_t> made;
    for (int32_t rid : records_.order())
        if (rid >= since) made.push_back(rid);
    for (int32_t rid : made)
        if (records_.find(rid)->selected) --selectedCount_;
    records_.eraseMany(made);
    cursor_ = cursor;
    if (cursor_.rid != 0 && !records_.find(cursor_.rid)) cursor_.rid = 0;
    selectionValid_ = false;
}

int Book::itemDataCount(int item, const std::u16string& text)
{
    if (!requireBook()) return -1;
    if (!items_.find(item)) return fail(kErrGeneral);
    int count = 0;
    for (int32_t rid : records_.order()) {
        Value v;
        readItem(rid, item, v);
        if (ShownText(v) == text) ++count;
    }
    return count;
}

// ---- address tabs ----

std::vector<int> Book::tabIds() const
{
    std::vector<int> ids;
    for (const AddrTab& t : tabs_) ids.push_back(t.id);
    return ids;
}

int Book::tabName(int tab, std::u16string& out)
{
    if (!requireBook()) return -1;
    const AddrTab* t = findTab(tab);
    if (!t) return fail(kErrGeneral);
    out = t->name;
    return 0;
}

void Book::refreshAddresseeMarks()
{
    ItemDef* d = items_.find(kItemAddressee);
    d->marks.clear();
    for (const AddrTab& t : tabs_) d->marks.push_back(t.name);
}

int Book::setTabName(int tab, const std::u16string& name)
{
    if (!requireBook()) return -1;
    AddrTab* t = findTab(tab);
    if (!t || name.empty()) return fail(kErrGeneral);
    t->name = name;
    for (int id : items_.columns()) {
        ItemDef* d = items_.find(id);
        if (d->tab == tab) d->name = d->defaultName = TabItemName(tab, name, *d);
    }
    refreshAddresseeMarks();
    modified_ = true;
    return 0;
}

int Book::addTab(int tab, const std::u16string& name, bool company)
{
    if (!requireBook()) return -1;
    if (tab < 13 || tab > kLastTab || findTab(tab) || name.empty()) return fail(kErrGeneral);
    tabs_.push_back({tab, name, company});
    std::sort(tabs_.begin(), tabs_.end(), [](const AddrTab& a, const AddrTab& b) { return a.id < b.id; });
    for (ItemDef& d : TabItemDefs(tab, name, company)) items_.add(std::move(d));
    refreshAddresseeMarks();
    undo_.cancel();
    modified_ = true;
    return 0;
}

int Book::deleteTab(int tab)
{
    if (!requireBook()) return -1;
    if (tab < 13 || !findTab(tab)) return fail(kErrGeneral);
    std::vector<int> ids;
    for (int id : items_.columns())
        if (items_.find(id)->tab == tab) ids.push_back(id);
    const int fallback = defaultTab();
    for (int32_t rid : records_.order())
        if (Record* r = records_.find(rid); r->tab == tab) r->tab = fallback;
    dropItems(ids);
    tabs_.erase(std::find_if(tabs_.begin(), tabs_.end(), [&](const AddrTab& t) { return t.id == tab; }));
    refreshAddresseeMarks();
    undo_.cancel();
    modified_ = true;
    return 0;
}

void Book::dropItems(const std::vector<int>& ids)
{
    for (int32_t rid : records_.order()) {
        Record* r = records_.find(rid);
        for (int id : ids) r->setItem(id, Value{});
    }
    for (int id : ids) items_.remove(id);
}

int Book::addCompanyItems(int tab)
{
    if (!requireBook()) return -1;
    AddrTab* t = findTab(tab);
    if (!t || tab == 11 || t->company) return fail(kErrGeneral);
    t->company = true;
    for (ItemDef& d : TabItemDefs(tab, t->name, true))
        if (d.role >= kRoleCompany && d.role <= kRoleTitle) items_.add(std::move(d));
    undo_.cancel();
    modified_ = true;
    return 0;
}

int Book::deleteCompanyItems(int tab)
{
    if (!requireBook()) return -1;
    AddrTab* t = findTab(tab);
    if (!t || !t->company) return fail(kErrGeneral);
    t->company = false;
    dropItems({TabItemForRole(tab, kRoleCompany), TabItemForRole(tab, kRoleDepartment1),
               TabItemForRole(tab, kRoleDepartment2), TabItemForRole(tab, kRoleTitle)});
    undo_.cancel();
    modified_ = true;
    return 0;
}

int Book::tabHasCompany(int tab) const
{
    const AddrTab* t = findTab(tab);
    return t && t->company ? 1 : 0;
}

int Book::deletionImpact(int what, int key, int& records, int& values)
{
    if (!requireBook()) return -1;
    std::vector<int> items;  // item values the deletion clears
    int groupId = 0;
    switch (what) {
    case 1:
        if (key < 1 || key > static_cast<int>(groups_.size())) return fail(kErrGeneral);
        groupId = groups_[static_cast<size_t>(key - 1)].stableId;
        break;
    case 2:
    case 3: {
        const AddrTab* t = findTab(key);
        if (!t || (what == 2 && key < 13) || (what == 3 && !t->company)) return fail(kErrGeneral);
        for (int id : items_.columns()) {
            const ItemDef* d = items_.find(id);
            const bool company = d->role >= kRoleCompany && d->role <= kRoleTitle;
            if (d->tab == key && (what == 2 || company)) items.push_back(id);
        }
        break;
    }
    case 4:
        if (key < 3 || key > kMimaiKindSlots || !mimaiKind(key).used) return fail(kErrGeneral);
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
            for (const MimaiCell& c : r.mimai)
                if (c.slot == key) here += (c.send != 0) + (c.receive != 0) + !c.comment.empty();
        } else {
            for (int id : items)
                if (const Value* v = r.item(id); v && !v->isEmpty()) ++here;
            if (what == 2 && r.tab == key) ++here;  // the addressee moves to the default tab
        }
        if (here > 0) ++records;
        values += here;
    }
    return 0;
}

int Book::tabItem(int tab, int role) const
{
    if (!findTab(tab)) return 0;
    const int id = TabItemForRole(tab, role);
    return id != 0 && items_.find(id) ? id : 0;
}

int Book::itemTab(int item) const
{
    const ItemDef* d = items_.find(item);
    return d ? d->tab : 0;
}

int Book::addresseeTab(int32_t rid)
{
    if (!requireBook()) return -1;
    if (rid == 0) return defaultTab();
    const Record* r = records_.find(rid);
    return r ? r->tab : fail(kErrGeneral);
}

int32_t Book::setAddresseeTab(int32_t rid, int tab)
{
    if (!requireBook()) return -1;
    if (!findTab(tab)) return fail(kErrGeneral);
    Record* r = recordForWrite(rid);
    if (!r) return -1;
    undo_.noteTab(*r);
    r->tab = tab;
    touched(*r);
    return 0;
}

int Book::addressPart(int32_t rid, int tab, ItemValues& out)
{
    if (!requireBook()) return -1;
    if (!findTab(tab) || (rid != 0 && !records_.find(rid))) return fail(kErrGeneral);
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
    const ItemDef* d = set == 2 ? items_.find(key) : nullptr;
    if (!d) return fail(kErrGeneral);
    if (d->kind == Kind::MimaiMark) {
        MimaiColumn col;
        mimaiColumn(key, col);
        out = {std::u16string(kSentMark), u""};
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
    const ItemDef* d = items_.find(item);
    std::vector<std::u16string> marks;
    if (!d || markArray(2, item, marks) != 1) return fail(kErrGeneral);
    if (position == 0) {
        // The null record's default; the addressee's is the default tab.
        out = item == kItemAddressee ? Value::OfInt(defaultTab()) : Value::OfText({});
        return 0;
    }
    if (position < 0 || position > static_cast<int>(marks.size())) return fail(kErrGeneral);
    out = Value::OfText(marks[static_cast<size_t>(position - 1)]);
    return 0;
}

int Book::setDocMarkCount(int item, int count)
{
    if (!requireBook()) return -1;
    if ((item != kItemFrontDocument && item != kItemBackDocument) || count < 1 ||
        count > static_cast<int>(DocumentMarks().size()))
        return fail(kErrGeneral);
    docMarkCounts_[item == kItemFrontDocument ? 0 : 1] = count;
    return 0;
}

int Book::docMarkCount(int item) const
{
    if (item != kItemFrontDocument && item != kItemBackDocument) return -1;
    return docMarkCounts_[item == kItemFrontDocument ? 0 : 1];
}

int Book::countDocMarks(int item, int from, int to)
{
    if (!requireBook()) return -1;
    const ItemDef* d = items_.find(item);
    if (!d || d->role != 309) return fail(kErrGeneral);
    int count = 0;
    for (int32_t rid : records_.order()) {
        const Value* v = records_.find(rid)->item(item);
        const int pos = v ? markPosition(*d, v->text) : 0;
        if (pos >= from && pos <= to && pos > 0) ++count;
    }
    return count;
}

int Book::slideDocMarks(int item, int position, int to, int delta, int emptyPosition)
{
    if (!requireBook()) return -1;
    const ItemDef* d = items_.find(item);
    if (!d || d->role != 309 || position < 1) return fail(kErrGeneral);
    for (int32_t rid : records_.order()) {
        Record* r = records_.find(rid);
        const Value* v = r->item(item);
        const int pos = v ? markPosition(*d, v->text) : 0;
        int next = pos;
        if (pos == position) next = emptyPosition;
        else if (pos > position && pos <= to) next = pos + delta;
        if (next != pos) r->setItem(item, Value::OfText(markText(*d, next)));
    }
    modified_ = true;
    return 0;
}

// ---- choice lists ----

int Book::setListFile(int list, const std::u16string& path)
{
    if (list < 1 || list > 8) return fail(kErrGeneral);
    std::vector<std::u16string> entries;
    if (!ReadListFile(path, entries)) return fail(kErrGeneral);
    if (entries.size() > static_cast<size_t>(kMaxListEntries)) entries.resize(kMaxListEntries);
    lists_[static_cast<size_t>(list - 1)] = std::move(entries);
    listFiles_[static_cast<size_t>(list - 1)] = path;
    return 0;
}

int Book::listArray(int set, int key, std::vector<std::u16string>& out)
{
    int list = 0;
    if (set == 2) {
        const ItemDef* d = items_.find(key);
        if (!d) return fail(kErrGeneral);
        list = d->list;
        if (list == 0) {
            out.clear();
            return 0;
        }
    } else if (set == 3) {
        list = key;
    }
    if (list < 1 || list > 8) return fail(kErrGeneral);
    out = lists_[static_cast<size_t>(list - 1)];
    return static_cast<int>(out.size());
}

int Book::setListArray(int list, const std::vector<std::u16string>& entries)
{
    if (list < 1 || list > 8) return fail(kErrGeneral);
    std::vector<std::u16string> kept;
    for (const std::u16string& e : entries)
        if (!e.empty() && kept.size() < static_cast<size_t>(kMaxListEntries)) kept.push_back(e);
    lists_[static_cast<size_t>(list - 1)] = std::move(kept);
    const std::u16string& path = listFiles_[static_cast<size_t>(list - 1)];
    if (!path.empty() && !WriteListFile(path, lists_[static_cast<size_t>(list - 1)])) return fail(kErrGeneral);
    return 0;
}

int Book::learnListEntry(int item, const std::u16string& text)
{
    const ItemDef* d = items_.find(item);
    if (!d) return fail(kErrGeneral);
    if (option(3) == 0 || text.empty() || d->list == 0) return 0;
    auto& list = lists_[static_cast<size_t>(d->list - 1)];
    if (std::find(list.begin(), list.end(), text) != list.end()) return 0;
    list.insert(list.begin(), Cut(text, d->maxLength));
    if (list.size() > static_cast<size_t>(kMaxListEntries)) list.pop_back();
    const std::u16string& path = listFiles_[static_cast<size_t>(d->list - 1)];
    if (!path.empty() && !WriteListFile(path, list)) return fail(kErrGeneral);
    return 0;
}

// ---- send/receive ----

void Book::refreshMimaiColumnNames()
{
    static constexpr std::u16string_view kSides[3] = {u"送", u"受", u"ひと言"};
    for (int s = 1; s <= kMimaiDisplaySlots; ++s) {
        const MimaiDisplay& disp = displays_[static_cast<size_t>(s - 1)];
        const std::u16string base = Decimal(disp.year) + mimaiKind(disp.slot).name;
        for (int side = 0; side < 3; ++side) {
            ItemDef* d = items_.find(100 + 3 * s + side);
            d->name = d->defaultName = base + std::u16string(kSides[side]);
        }
    }
}

int Book::mimaiKindInfo(int slot, MimaiKind& out) const
{
    if (slot < 1 || slot > kMimaiKindSlots) return -1;
    out = mimaiKind(slot);
    return 0;
}

int Book::setMimaiKind(int slot, const MimaiKind& kind)
{
    if (!requireBook()) return -1;
    if (slot < 1 || slot > kMimaiKindSlots) return fail(kErrGeneral);
    MimaiKind& current = kinds_[static_cast<size_t>(slot - 1)];
    const bool same = current.used == kind.used && (!kind.used || (current.mourning == kind.mourning &&
                                                                   current.name == kind.name));
    if (same) return 0;
    if (slot <= 2) return fail(kErrNotWritable);  // the two fixed kinds
    if (!kind.used) {
        for (int32_t rid : records_.order()) {
            Record* r = records_.find(rid);
            r->mimai.erase(std::remove_if(r->mimai.begin(), r->mimai.end(),
                                          [&](const MimaiCell& c) { return c.slot == slot; }),
                           r->mimai.end());
        }
        items_.remove(163 + slot);
        for (MimaiDisplay& d : displays_)
            if (d.slot == slot) d.slot = 1;
        current = MimaiKind{};
    } else {
        if (kind.name.empty()) return fail(kErrGeneral);
        if (!current.used) items_.add(MimaiKindItemDef(slot, kind.name));
        else items_.find(163 + slot)->name = kind.name;
        current = kind;
        current.used = true;
    }
    refreshMimaiColumnNames();
    undo_.cancel();
    modified_ = true;
    return 0;
}

int Book::packMimaiKinds()
{
    if (!requireBook()) return -1;
    std::array<int, kMimaiKindSlots + 1> moveTo{};
    std::array<MimaiKind, kMimaiKindSlots> packed{};
    int next = 1;
    for (int s = 1; s <= kMimaiKindSlots; ++s)
        if (kinds_[static_cast<size_t>(s - 1)].used) {
            moveTo[static_cast<size_t>(s)] = next;
            packed[static_cast<size_t>(next - 1)] = kinds_[static_cast<size_t>(s - 1)];
            ++next;
        }
    bool moves = false;
    for (int s = 1; s <= kMimaiKindSlots; ++s)
        if (moveTo[static_cast<size_t>(s)] != 0 && moveTo[static_cast<size_t>(s)] != s) moves = true;
    if (!moves) return 0;
    for (int32_t rid : records_.order()) {
        Record* r = records_.find(rid);
        std::vector<MimaiCell> cells = std::move(r->mimai);
        r->mimai.clear();
        for (MimaiCell c : cells) {
            c.slot = moveTo[static_cast<size_t>(c.slot)];
            if (c.slot != 0) r->setCell(c);
        }
    }
    std::vector<int> oldColumns = items_.columns();
    std::array<ItemDef, kMimaiKindSlots> kindItems;
    for (int s = 1; s <= kMimaiKindSlots; ++s)
        if (const ItemDef* d = items_.find(163 + s)) kindItems[static_cast<size_t>(s - 1)] = *d;
    for (int s = 1; s <= kMimaiKindSlots; ++s) items_.remove(163 + s);
    for (int s = 1; s <= kMimaiKindSlots; ++s) {
        const int to = moveTo[static_cast<size_t>(s)];
        if (to == 0) continue;
        ItemDef d = kindItems[static_cast<size_t>(s - 1)];
        d.id = 163 + to;
        items_.add(std::move(d));
    }
    // Kind items keep the column places their slots had.
    for (int& id : oldColumns)
        if (id >= kFirstMimaiKindItem && id < kFirstMimaiKindItem + kMimaiKindSlots)
            id = moveTo[static_cast<size_t>(id - 163)] != 0 ? 163 + moveTo[static_cast<size_t>(id - 163)] : 0;
    items_.setColumns(oldColumns);
    kinds_ = packed;
    for (MimaiDisplay& d : displays_) d.slot = moveTo[static_cast<size_t>(d.slot)] != 0 ? moveTo[static_cast<size_t>(d.slot)] : 1;
    refreshMimaiColumnNames();
    undo_.cancel();
    modified_ = true;
    return 0;
}

int Book::mimaiColumn(int item, MimaiColumn& out) const
{
    if (item < 103 || item > 111 || !items_.find(item)) return -1;
    const int s = (item - 103) / 3;
    const MimaiDisplay& d = displays_[static_cast<size_t>(s)];
    out = {d.slot, d.year, (item - 103) % 3 + 1, mimaiKind(d.slot).mourning};
    return 0;
}

int Book::mimaiData(int32_t rid, int slot, int32_t year, MimaiData& out)
{
    if (!requireBook()) return -1;
    if (slot < 1 || slot > kMimaiKindSlots || !mimaiKind(slot).used) return fail(kErrGeneral);
    const Record* r = rid == 0 ? nullptr : records_.find(rid);
    if (rid != 0 && !r) return fail(kErrGeneral);
    const MimaiCell* c = r ? r->cell(slot, year) : nullptr;
    out = {year, c ? c->send : 0, c ? c->receive : 0};
    return 0;
}

int Book::writeMimai(Record& r, int slot, const MimaiData& cell)
{
    undo_.noteMimai(r);
    const MimaiCell* old = r.cell(slot, cell.year);
    MimaiCell c = old ? *old : MimaiCell{slot, cell.year, 0, 0, {}};
    if (cell.send != kMimaiKeep) c.send = cell.send;
    if (cell.receive != kMimaiKeep) c.receive = cell.receive;
    r.setCell(c);
    touched(r);
    return r.rid;
}

int32_t Book::setMimaiData(int32_t rid, int slot, const MimaiData& cell)
{
    if (!requireBook()) return -1;
    if (slot < 1 || slot > kMimaiKindSlots || !mimaiKind(slot).used || cell.year < 1) return fail(kErrGeneral);
    for (int mark : {cell.send, cell.receive}) {
        if (mark < kMimaiKeep || mark > kMimaiMourning) return fail(kErrGeneral);
        if (mark == kMimaiMourning && !mimaiKind(slot).mourning) return fail(kErrNotWritable);
    }
    if (rid != 0 && !records_.find(rid)) return fail(kErrGeneral);
    Record* r = recordForWrite(rid);
    return r ? writeMimai(*r, slot, cell) : -1;
}

int Book::mimaiComment(int32_t rid, int slot, int32_t year, std::u16string& out)
{
    if (!requireBook()) return -1;
    if (slot < 1 || slot > kMimaiKindSlots || !mimaiKind(slot).used) return fail(kErrGeneral);
    const Record* r = rid == 0 ? nullptr : records_.find(rid);
    if (rid != 0 && !r) return fail(kErrGeneral);
    const MimaiCell* c = r ? r->cell(slot, year) : nullptr;
    out = c ? c->comment : std::u16string();
    return 0;
}

int32_t Book::setMimaiComment(int32_t rid, int slot, int32_t year, const std::u16string& text)
{
    if (!requireBook()) return -1;
    if (lastError_ == kErrValueCut) lastError_ = 0;
    if (slot < 1 || slot > kMimaiKindSlots || !mimaiKind(slot).used || year < 1) return fail(kErrGeneral);
    if (rid != 0 && !records_.find(rid)) return fail(kErrGeneral);
    Record* r = recordForWrite(rid);
    if (!r) return -1;
    undo_.noteMimai(*r);
    const MimaiCell* old = r->cell(slot, year);
    MimaiCell c = old ? *old : MimaiCell{slot, year, 0, 0, {}};
    bool cut = false;
    c.comment = Cut(text, kMaxCommentLength, &cut);
    r->setCell(c);
    touched(*r);
    if (cut) lastError_ = kErrValueCut;
    return r->rid;
}

int Book::mimaiDisplay(int n, MimaiDisplay& out) const
{
    if (n < 1 || n > kMimaiDisplaySlots) return -1;
    out = displays_[static_cast<size_t>(n - 1)];
    return 0;
}

int Book::setMimaiDisplay(int n, const MimaiDisplay& display)
{
    if (!requireBook()) return -1;
    if (n < 1 || n > kMimaiDisplaySlots || display.slot < 1 || display.slot > kMimaiKindSlots ||
        !mimaiKind(display.slot).used || display.year < 1 || display.year > 9999)
        return fail(kErrGeneral);
    MimaiDisplay& shown = displays_[static_cast<size_t>(n - 1)];
    if (shown.slot != display.slot || shown.year != display.year) modified_ = true;
    shown = display;
    refreshMimaiColumnNames();
    undo_.cancel();
    return 0;
}

std::vector<int32_t> Book::rangeRids(int range, int from, int to) const
{
    std::vector<int32_t> rids;
    const auto& order = view_.list.rids(records_);
    switch (range) {
    case 2: rids = order; break;
    case 3:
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

int Book::bulkMimai(int item, int range, int from, int to, int value, int side, int32_t year)
{
    if (!requireBook()) return -1;
    const int slot = item - 163;
    if (slot < 1 || slot > kMimaiKindSlots || !mimaiKind(slot).used || (side != 1 && side != 2) ||
        value < 1 || value > 3 || year < 1 || (range < 2 || range > 4))
        return fail(kErrGeneral);
    const int mark = value == 3 ? kMimaiNone : value == 2 ? kMimaiMourning : kMimaiDone;
    if (mark == kMimaiMourning && !mimaiKind(slot).mourning) return fail(kErrNotWritable);
    const MimaiData cell{year, side == 1 ? mark : kMimaiKeep, side == 2 ? mark : kMimaiKeep};
    for (int32_t rid : rangeRids(range, from, to)) writeMimai(*records_.find(rid), slot, cell);
    return 0;
}

int Book::bulkMimaiComment(int slot, int range, int from, int to, const std::u16string& text, int32_t year)
{
    if (!requireBook()) return -1;
    if (slot < 1 || slot > kMimaiKindSlots || !mimaiKind(slot).used || year < 1 || range < 2 || range > 4)
        return fail(kErrGeneral);
    for (int32_t rid : rangeRids(range, from, to))
        if (setMimaiComment(rid, slot, year, text) < 0) return -1;
    return 0;
}

int Book::mimaiFromPrinted(int item, int32_t year, int value, int target)
{
    if (!requireBook()) return -1;
    const int slot = item - 163;
    if (slot < 1 || slot > kMimaiKindSlots || !mimaiKind(slot).used || target < 1 || target > 4 ||
        (value != 1 && value != 2) || year < 1)
        return fail(kErrGeneral);
    if (value == 2 && !mimaiKind(slot).mourning) return fail(kErrNotWritable);
    for (int32_t rid : records_.order()) {
        Record* r = records_.find(rid);
        auto printed = [&](int id) {
            const Value* v = r->item(id);
            return v && v->text == u"済";
        };
        const bool front = printed(kItemFrontPrinted), back = printed(kItemBackPrinted);
        const bool match = target == 1 ? (front || back) : target == 2 ? front : target == 3 ? back : (front && back);
        if (match) writeMimai(*r, slot, MimaiData{year, value, kMimaiKeep});
    }
    return 0;
}

// ---- groups ----

int Book::groupPosition(int stableId) const
{
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].stableId == stableId) return static_cast<int>(i) + 1;
    return 0;
}

int Book::editGroups(const std::vector<GroupEdit>& rows)
{
    if (!requireBook()) return -1;
    const bool replace = std::any_of(rows.begin(), rows.end(), [](const GroupEdit& r) { return r.name.has_value(); });
    if (!replace) {
        for (const GroupEdit& row : rows)
            if (row.oldPosition < 1 || row.oldPosition > static_cast<int>(groups_.size())) return fail(kErrGeneral);
        for (const GroupEdit& row : rows) setGroupInfo(row.oldPosition, row);
        return 0;
    }
    if (rows.size() > static_cast<size_t>(kMaxGroups)) return fail(kErrGroupLimit);
    std::vector<Group> list;
    int nextId = nextGroupId_;
    for (const GroupEdit& row : rows) {
        if (!row.name || row.name->empty()) return fail(kErrGeneral);
        Group g;
        if (row.oldPosition > 0) {
            if (row.oldPosition > static_cast<int>(groups_.size())) return fail(kErrGeneral);
            g = groups_[static_cast<size_t>(row.oldPosition - 1)];
        } else {
            g.stableId = nextId++;
        }
        g.name = Cut(*row.name, kMaxGroupName);
        if (row.filterTick) g.filterTick = *row.filterTick;
        if (row.bulkTick) g.bulkTick = *row.bulkTick;
        for (const Group& other : list)
            if (other.name == g.name || other.stableId == g.stableId) return fail(kErrGeneral);
        list.push_back(std::move(g));
    }
    std::unordered_set<int> kept;
    for (const Group& g : list) kept.insert(g.stableId);
    if (kept.size() < groups_.size() + static_cast<size_t>(nextId - nextGroupId_)) {
        for (int32_t rid : records_.order()) {
            auto& gs = records_.find(rid)->groups;
            gs.erase(std::remove_if(gs.begin(), gs.end(), [&](int id) { return !kept.count(id); }), gs.end());
        }
    }
    groups_ = std::move(list);
    nextGroupId_ = nextId;
    undo_.cancel();
    modified_ = true;
    return 0;
}

int Book::setGroupInfo(int position, const GroupEdit& values)
{
    if (!requireBook()) return -1;
    if (position < 1 || position > static_cast<int>(groups_.size())) return fail(kErrGeneral);
    Group& g = groups_[static_cast<size_t>(position - 1)];
    if (values.name) {
        const std::u16string name = Cut(*values.name, kMaxGroupName);
        if (name.empty()) return fail(kErrGeneral);
        for (const Group& other : groups_)
            if (&other != &g && other.name == name) return fail(kErrGeneral);
        g.name = name;
    }
    if (values.filterTick) g.filterTick = *values.filterTick;
    if (values.bulkTick) g.bulkTick = *values.bulkTick;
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
    for (int id : r->groups)
        if (int p = groupPosition(id)) positions.push_back(p);
    std::sort(positions.begin(), positions.end());
    return static_cast<int>(positions.size());
}

int32_t Book::addMembership(int32_t rid, int position)
{
    if (!requireBook()) return -1;
    if (position < 1 || position > static_cast<int>(groups_.size()) || (rid != 0 && !records_.find(rid)))
        return fail(kErrGeneral);
    Record* r = recordForWrite(rid);
    if (!r) return -1;
    const int id = groups_[static_cast<size_t>(position - 1)].stableId;
    if (std::find(r->groups.begin(), r->groups.end(), id) == r->groups.end()) {
        undo_.noteGroups(*r);
        r->groups.push_back(id);
        touched(*r);
    }
    return r->rid;
}

int32_t Book::removeMembership(int32_t rid, int position)
{
    if (!requireBook()) return -1;
    if (position < 1 || position > static_cast<int>(groups_.size())) return fail(kErrGeneral);
    if (rid == 0) return 0;  // the null record belongs to no group
    Record* r = records_.find(rid);
    if (!r) return fail(kErrGeneral);
    const int id = groups_[static_cast<size_t>(position - 1)].stableId;
    auto it = std::find(r->groups.begin(), r->groups.end(), id);
    if (it != r->groups.end()) {
        undo_.noteGroups(*r);
        r->groups.erase(std::find(r->groups.begin(), r->groups.end(), id));
        touched(*r);
    }
    return rid;
}

int Book::bulkGroups(int method, const std::vector<int>& positions, int range, int from, int to)
{
    if (!requireBook()) return -1;
    if (method < 1 || method > 3 || range < 2 || range > 4) return fail(kErrGeneral);
    std::vector<int> ids;
    for (int p : positions) {
        if (p < 1 || p > static_cast<int>(groups_.size())) return fail(kErrGeneral);
        ids.push_back(groups_[static_cast<size_t>(p - 1)].stableId);
    }
    for (int32_t rid : rangeRids(range, from, to)) {
        Record* r = records_.find(rid);
        std::vector<int> next = method == 3 ? ids : r->groups;
        for (int id : ids) {
            auto it = std::find(next.begin(), next.end(), id);
            if (method == 1 && it == next.end()) next.push_back(id);
            if (method == 2 && it != next.end()) next.erase(it);
        }
        if (next != r->groups) {
            undo_.noteGroups(*r);
            r->groups = std::move(next);
            touched(*r);
        }
    }
    return 0;
}

// ---- selection and clipboards ----

int Book::selectedCount() const { return hasBook_ ? selectedCount_ : -1; }

int Book::isSelected(int32_t rid) const
{
    const Record* r = records_.find(rid);
    return r && r->selected ? 1 : 0;
}

void Book::setSelected(Record& r, bool on)
{
    if (r.selected == on) return;
    r.selected = on;
    selectedCount_ += on ? 1 : -1;
    selectionValid_ = false;
}

int32_t Book::selectedAt(int n) const
{
    if (!selectionValid_ || selectionChanges_ != records_.changes() ||
        selectionArrangement_ != view_.list.arrangements()) {
        // Displayed records in display order, then hidden ones in storage order.
        selectedList_.clear();
        for (int32_t rid : view_.list.rids(records_))
            if (records_.find(rid)->selected) selectedList_.push_back(rid);
        if (static_cast<int>(selectedList_.size()) < selectedCount_)
            for (int32_t rid : records_.order())
                if (records_.find(rid)->selected && !view_.list.shows(records_, rid)) selectedList_.push_back(rid);
        selectionValid_ = true;
        selectionChanges_ = records_.changes();
        selectionArrangement_ = view_.list.arrangements();
    }
    if (n < 1 || n > static_cast<int>(selectedList_.size())) return -1;
    return selectedList_[static_cast<size_t>(n - 1)];
}

int Book::toggleCurrentSelection()
{
    if (!requireBook()) return -1;
    Record* r = records_.find(cursor_.rid);
    if (!r) return fail(kErrGeneral);
    setSelected(*r, !r->selected);
    return 0;
}

int Book::selectRecord(int32_t rid, int mode)
{
    if (!requireBook()) return -1;
    Record* r = records_.find(rid);
    if (!r || mode < 0 || mode > 2) return fail(kErrGeneral);
    setSelected(*r, mode == 0 ? true : mode == 1 ? false : !r->selected);
    return 0;
}

int Book::selectAll()
{
    if (!requireBook()) return -1;
    for (int32_t rid : view_.list.rids(records_)) setSelected(*records_.find(rid), true);
    return 0;
}

int Book::clearSelection()
{
    if (!requireBook()) return -1;
    if (selectedCount_ == 0) return 0;
    for (int32_t rid : records_.order()) setSelected(*records_.find(rid), false);
    return 0;
}

int Book::deleteSelected()
{
    if (!requireBook()) return -1;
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
        recordClip_.push_back(*records_.find(rid));
        recordClip_.back().selected = false;
    }
    if (cut) removeRecords(rids);
    return 0;
}

int Book::pasteRecords()
{
    if (!requireBook()) return -1;
    if (recordClip_.empty()) return fail(kErrGeneral);
    if (records_.size() + static_cast<int>(recordClip_.size()) > recordLimit_) return fail(kErrRecordLimit);
    clearSelection();
    const int32_t before = cursor_.rid;
    int32_t first = 0;
    for (const Record& copy : recordClip_) {
        Record* r = createRecord(before);
        if (!r) return -1;
        // Keep what still means something in this book.
        r->items.clear();
        for (const auto& [id, value] : copy.items)
            if (items_.find(id)) r->items.emplace_back(id, value);
        r->tab = findTab(copy.tab) ? copy.tab : defaultTab();
        for (int id : copy.groups)
            if (groupPosition(id)) r->groups.push_back(id);
        for (const MimaiCell& c : copy.mimai)
            if (mimaiKind(c.slot).used) r->mimai.push_back(c);
        setSelected(*r, true);
        if (first == 0) first = r->rid;
    }
    cursor_.rid = first;
    return 0;
}

int Book::copyCell(bool cut)
{
    if (!requireBook()) return -1;
    const ItemDef* d = items_.find(cursor_.item);
    if (!d) return fail(kErrGeneral);
    Value v;
    if (!readItem(cursor_.rid, cursor_.item, v)) return -1;
    if (cut) {
        if (cursor_.rid == 0) return fail(kErrGeneral);
        if (writeItem(cursor_.rid, cursor_.item, Value{}) < 0) return -1;
    }
    cellClip_ = CellClip{d->kind, std::move(v)};
    return 0;
}

int Book::pasteCell()
{
    if (!requireBook()) return -1;
    const ItemDef* d = items_.find(cursor_.item);
    if (!cellClip_ || !d || d->readOnly || d->kind == Kind::MimaiKind) return 0;
    const Value& v = cellClip_->value;
    // A date only fits a date cell; other cells take what their kind accepts.
    if (v.type == Value::Type::Date && d->kind != Kind::Date) return 0;
    Value stored;
    if (prepare(*d, v, stored) != 0) return 0;
    return writeItem(cursor_.rid, cursor_.item, v) < 0 ? -1 : 1;
}

// ---- undo ----

int Book::startUndo()
{
    if (!requireBook()) return -1;
    undo_.start();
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

int Book::undo()
{
    if (!requireBook()) return -1;
    if (undo_.recording()) return fail(kErrGeneral);
    std::optional<UndoStep> step = undo_.take();
    if (!step) return fail(kErrGeneral);
    // Putting records back never takes the book past its limit (records may
    // have been entered since); the step stays for when there is room.
    int growth = 0;
    for (const auto& [rid, before] : step->records) {
        if (before.created && records_.find(rid)) --growth;
        else if (before.whole && !records_.find(rid)) ++growth;
    }
    if (growth > 0 && records_.size() + growth > recordLimit_) {
        undo_.put(std::move(*step));
        return fail(kErrRecordLimit);
    }
    std::vector<int32_t> restored;
    for (auto& [rid, before] : step->records) {
        if (before.created) {
            if (Record* r = records_.find(rid); r && r->selected) --selectedCount_;
            records_.erase(rid);
        } else if (before.whole) {
            restored.push_back(rid);
            records_.restore(std::move(*before.whole), -1);
        } else if (Record* r = records_.find(rid)) {
            for (auto& [item, value] : before.items)
                if (item != kItemUpdated) r->setItem(item, value ? std::move(*value) : Value{});
            if (before.tab) r->tab = *before.tab;
            if (before.groups) r->groups = std::move(*before.groups);
            if (before.mimai) r->mimai = std::move(*before.mimai);
            r->updated = before.updated;
        }
    }
    if (step->order) {
        // The old order, then records made since outside the step.
        std::vector<int32_t> order;
        std::unordered_set<int32_t> seen;
        for (int32_t rid : *step->order)
            if (records_.find(rid) && seen.insert(rid).second) order.push_back(rid);
        for (int32_t rid : records_.order())
            if (!seen.count(rid)) order.push_back(rid);
        records_.setOrder(std::move(order));
    }
    for (const auto& [item, name] : step->itemNames)
        if (ItemDef* d = items_.find(item)) d->name = name;
    if (step->cursor) cursor_ = *step->cursor;
    if (cursor_.rid != 0 && !records_.find(cursor_.rid)) cursor_.rid = 0;
    if (!items_.find(cursor_.item)) cursor_.item = kItemName;
    if (step->view) {
        sortKeys_ = std::move(step->view->sortKeys);
        view_.borderItem = step->view->borderItem;
        view_.borderDescending = step->view->borderDescending;
        view_.filters = std::move(step->view->filters);
        BookView(*this).rebuild();
    } else if (!restored.empty()) {
        BookView(*this).placeRestored(restored);
    }
    selectionValid_ = false;
    modified_ = true;
    return 0;
}

void Book::noteViewChange()
{
    if (undo_.recording()) undo_.noteView({sortKeys_, view_.borderItem, view_.borderDescending, view_.filters});
}

// ---- dates ----

bool Book::parseDate(const std::u16string& text, Date& out) const
{
    return ParseDateText(text, today(), out);
}

int Book::age(const Date& birth) const { return AgeOn(birth, today()); }

}  // namespace qn::adl
