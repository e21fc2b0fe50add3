#include "addressbook/core/ImportSheet.h"

#include <algorithm>
#include <optional>

#include "addressbook/core/Book.h"
#include "addressbook/core/TextCut.h"
#include "postal/core/AddressNormalizer.h"

namespace qn::adl {

struct ImportSheet::Target {
    int item = 0;
    const ItemDef* def = nullptr;
    const ColumnJoin* join = nullptr;
    int column = 0;  // without a join
    bool repeated = false;  // an earlier target fills the same item
};

namespace {

// Takes the line breaks out of s from `from` on.
void StripBreaks(std::u16string& s, std::size_t from = 0)
{
    s.erase(std::remove_if(s.begin() + static_cast<std::ptrdiff_t>(from), s.end(),
                           [](char16_t c) { return c == u'\r' || c == u'\n'; }),
            s.end());
}

// The date a cell's text gives the item, or nothing with the reason.
std::optional<Value> ConvertDate(const Book& book, const ItemDef& def, std::u16string_view text,
                                 std::vector<std::pair<int, TransferNote>>& notes)
{
    Date d;
    if (!book.parseDate(text, d)) {
        notes.emplace_back(def.id, TransferNote::NotTaken);
        return std::nullopt;
    }
    return Value::OfDate(d);
}

// Turns a cell's text into the value the item takes, where it lies; false,
// with the reason, when the item cannot take it.
bool Convert(const Book& book, const ItemDef& def, Value& v, std::vector<std::pair<int, TransferNote>>& notes)
{
    switch (def.kind) {
    case Kind::Date:
        if (std::optional<Value> date = ConvertDate(book, def, v.text, notes)) {
            v = *date;
            return true;
        }
        return false;
    case Kind::Mark:
        if (std::find(def.marks.begin(), def.marks.end(), v.text) == def.marks.end()) {
            notes.emplace_back(def.id, TransferNote::NotTaken);
            return false;
        }
        return true;
    default:
        if (def.role == kRolePostal) {
            if (!qn::postal::ToPostalCodeForm(v.text)) notes.emplace_back(def.id, TransferNote::NotPostalCode);
        }
        if (def.maxLength > 0 && CutAtCharacter(v.text, static_cast<std::size_t>(def.maxLength)))
            notes.emplace_back(def.id, TransferNote::Cut);
        return true;
    }
}

}  // namespace

void AddReadNotes(const CsvReport& read, TransferReport& report)
{
    if (read.invalidBytes) report.push_back({0, 0, TransferNote::BadBytes, 0});
    if (read.unterminatedQuote) report.push_back({0, 0, TransferNote::Unterminated, 0});
    for (int row : read.longRows) report.push_back({0, 0, TransferNote::ExtraFields, row});
    for (const CsvCell& cell : read.cutFields) report.push_back({0, 0, TransferNote::Cut, cell.row});
}

void ImportSheet::set(CsvTable rows, CsvReport read)
{
    rows_ = std::move(rows);
    read_ = std::move(read);
    limit_ = -1;
}

void ImportSheet::set(const std::vector<CsvRow>& rows, CsvReport read)
{
    set(CsvTable::FromRows(rows), std::move(read));
}

void ImportSheet::clear()
{
    rows_ = {};
    read_ = {};
    limit_ = -1;
}

void ImportSheet::rowValues(Book& book, const std::vector<Target>& targets, int r, ItemValues& values,
                            std::vector<std::pair<int, TransferNote>>& notes) const
{
    values.clear();
    notes.clear();
    // Only an item that two targets fill can have been taken by the time
    // a target comes to it.
    const auto taken = [&](const Target& t) {
        return t.repeated &&
               std::any_of(values.begin(), values.end(), [&](const auto& p) { return p.first == t.item; });
    };
    for (const Target& t : targets) {
        if (!t.join && t.def->kind == Kind::Date && !rows_.mayHoldBreaks(r, t.column - 1)) {
            // Read where it lies: a date needs no string of its own unless
            // line breaks are to be taken out of it first.
            const std::u16string_view field = rows_.field(r, t.column - 1);
            if (field.empty() || taken(t)) continue;
            if (std::optional<Value> v = ConvertDate(book, *t.def, field, notes)) values.emplace_back(t.item, std::move(*v));
            continue;
        }
        // Made at its size from the field: assigning goes the long way round.
        std::u16string text = t.join ? std::u16string() : std::u16string(rows_.field(r, t.column - 1));
        const bool stripBreaks = !t.def->keepsBreaks;
        if (t.join) {
            // Each part loses its breaks before it is joined: a part that
            // held nothing else (a cell left with a line break) adds no blank.
            bool pendingSpace = false;
            for (std::size_t k = 0; k < t.join->columns.size(); ++k) {
                const int column = t.join->columns[k] - 1;
                const std::u16string_view part = rows_.field(r, column);
                if (part.empty()) continue;
                const std::size_t before = text.size();
                if (!text.empty() && pendingSpace) text.push_back(u'\u3000');
                const std::size_t partAt = text.size();
                text += part;
                if (stripBreaks && rows_.mayHoldBreaks(r, column)) StripBreaks(text, partAt);
                if (text.size() == partAt) {
                    text.resize(before);
                    continue;
                }
                pendingSpace = k < t.join->spaceAfter.size() && t.join->spaceAfter[k];
            }
        }
        if (text.empty()) {
            // A mapped honorific column that is empty says "no honorific": no default is put in.
            if (t.item == kItemHonorific) values.emplace_back(t.item, Value::OfText(u""));
            continue;
        }
        if (!t.join && stripBreaks && rows_.mayHoldBreaks(r, t.column - 1)) StripBreaks(text);
        if (taken(t)) continue;
        // Converted in its place among the values, so that the text is not moved about.
        values.emplace_back(t.item, Value::OfText(std::move(text)));
        if (!Convert(book, *t.def, values.back().second, notes)) values.pop_back();
    }
    if (std::all_of(values.begin(), values.end(), [](const auto& p) { return p.second.isEmpty(); }))
        values.clear();  // a blank row
}

int ImportSheet::enter(Book& book, const std::vector<int>& order, bool skipFirst,
                       const std::vector<ColumnJoin>& joins, int& entered, TransferReport& report) const
{
    entered = 0;
    report.clear();
    if (!book.hasBook()) return book.fail(kErrNoBook);
    auto itemOf = [&](int column) { return column >= 1 && column <= static_cast<int>(order.size()) ? order[column - 1] : 0; };

    // Resolve the targets once; a join belongs to the item of its first part.
    std::vector<Target> targets;
    std::vector<bool> joined(order.size() + 1, false);
    for (const ColumnJoin& j : joins) {
        if (j.columns.empty() || j.columns.size() > kMaxJoinParts) return book.fail(kErrGeneral);
        const int item = itemOf(j.columns.front());
        const ItemDef* def = book.items().find(item);
        if (!def) continue;
        targets.push_back({item, def, &j, 0});
        for (int c : j.columns)
            if (c >= 1 && c <= static_cast<int>(order.size())) joined[static_cast<std::size_t>(c)] = true;
    }
    for (int c = 1; c <= static_cast<int>(order.size()); ++c) {
        if (joined[static_cast<std::size_t>(c)] || order[c - 1] == 0) continue;
        const ItemDef* def = book.items().find(order[c - 1]);
        if (!def) continue;
        targets.push_back({order[c - 1], def, nullptr, c});
    }
    // Send/receive columns and read-only items take no text.
    targets.erase(std::remove_if(targets.begin(), targets.end(),
                                 [](const Target& t) {
                                     return t.def->readOnly || t.def->kind == Kind::MimaiKind ||
                                            t.def->kind == Kind::MimaiMark || t.def->kind == Kind::MimaiComment;
                                 }),
                  targets.end());
    for (auto t = targets.begin(); t != targets.end(); ++t)
        t->repeated = std::any_of(targets.begin(), t, [&](const Target& earlier) { return earlier.item == t->item; });

    const int firstRow = skipFirst ? 1 : 0;
    if (count() <= firstRow) return book.fail(kErrNoImportData);
    const int lastRow = limit_ >= 0 ? std::min(count(), firstRow + limit_) : count();

    int32_t first = 0;
    const int32_t since = book.records().nextRid();
    const Cursor cursor = book.cursor();
    book.reserveRecords(lastRow - firstRow);
    ItemValues values;
    std::vector<std::pair<int, TransferNote>> notes;  // by item, for the row being entered
    for (int r = firstRow; r < lastRow; ++r) {
        rowValues(book, targets, r, values, notes);
        // The values go into the record without copies; a refused write
        // builds them again to enter one by one.
        int32_t rid = values.empty() ? 0 : book.writeItems(0, std::move(values));
        bool full = rid < 0 && book.lastError() == kErrRecordLimit;
        if (rid < 0 && !full) {
            // Some value the book refuses: enter the others one by one.
            rowValues(book, targets, r, values, notes);
            rid = 0;
            for (const auto& [item, v] : values) {
                const int32_t written = book.writeItem(rid, item, v);
                if (written > 0) {
                    rid = written;
                } else if (book.lastError() == kErrRecordLimit) {
                    full = true;
                    break;
                } else {
                    notes.emplace_back(item, TransferNote::NotTaken);
                }
            }
        }
        if (full) {
            // An entry that does not fit leaves the book as it was.
            book.dropRecordsSince(since, cursor);
            entered = 0;
            report.clear();
            return book.fail(kErrRecordLimit);
        }
        // A row none of whose values could be taken is reported by its row alone.
        for (const auto& [item, n] : notes) report.push_back({rid, item, n, r + 1});
        if (rid == 0) continue;
        if (!first) first = rid;
        ++entered;
    }
    if (first) book.jumpRecord(first);
    AddReadNotes(read_, report);
    if (!report.empty()) return book.fail(kErrImportIncomplete);
    if (entered == 0) return book.fail(kErrNoImportData);
    return 0;
}

}  // namespace qn::adl
