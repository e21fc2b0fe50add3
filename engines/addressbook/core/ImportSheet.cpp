#include "addressbook/core/ImportSheet.h"

#include <algorithm>

#include "addressbook/core/Book.h"

namespace qn::adl {

namespace {

struct Target {
    int item = 0;
    const ItemDef* def = nullptr;
    const ColumnJoin* join = nullptr;
    int column = 0;  // without a join
};

void StripBreaks(std::u16string& s)
{
    s.erase(std::remove_if(s.begin(), s.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }), s.end());
}

}  // namespace

const CsvRow* ImportSheet::row(int n) const
{
    return n >= 1 && n <= count() ? &rows_[static_cast<std::size_t>(n - 1)] : nullptr;
}

int ImportSheet::enter(Book& book, const std::vector<int>& order, bool skipFirst,
                       const std::vector<ColumnJoin>& joins, int& entered) const
{
    entered = 0;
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

    int32_t first = 0;
    const int32_t since = book.records().nextRid();
    const Cursor cursor = book.cursor();
    ItemValues values;
    std::u16string text;
    for (std::size_t r = skipFirst ? 1 : 0; r < rows_.size(); ++r) {
        const CsvRow& row = rows_[r];
        auto cell = [&](int column) -> const std::u16string* {
            return column >= 1 && column <= static_cast<int>(row.size()) ? &row[static_cast<std::size_t>(column - 1)]
                                                                         : nullptr;
        };
        values.clear();
        for (const Target& t : targets) {
            text.clear();
            if (t.join) {
                bool pendingSpace = false;
                for (std::size_t k = 0; k < t.join->columns.size(); ++k) {
                    const std::u16string* part = cell(t.join->columns[k]);
                    if (!part || part->empty()) continue;
                    if (!text.empty() && pendingSpace) text.push_back(u'\u3000');
                    text += *part;
                    pendingSpace = k < t.join->spaceAfter.size() && t.join->spaceAfter[k];
                }
            } else if (const std::u16string* c = cell(t.column)) {
                text = *c;
            }
            if (text.empty()) continue;
            if (!t.def->keepsBreaks) StripBreaks(text);
            Value v;
            switch (t.def->kind) {
            case Kind::Date: {
                Date d;
                if (!book.parseDate(text, d)) continue;
                v = Value::OfDate(d);
                break;
            }
            case Kind::Mark:
                if (std::find(t.def->marks.begin(), t.def->marks.end(), text) == t.def->marks.end()) continue;
                v = Value::OfText(text);
                break;
            default:
                if (t.def->maxLength > 0 && static_cast<int>(text.size()) > t.def->maxLength)
                    text.resize(static_cast<std::size_t>(t.def->maxLength));
                v = Value::OfText(text);
                break;
            }
            auto same = std::find_if(values.begin(), values.end(), [&](const auto& p) { return p.first == t.item; });
            if (same == values.end()) values.emplace_back(t.item, std::move(v));
        }
        if (values.empty()) continue;
        const int32_t rid = book.writeItems(0, values);
        if (rid < 0) {
            if (book.lastError() != kErrRecordLimit) continue;  // a row the book refuses; the rest go on
            // An entry that does not fit leaves the book as it was.
            book.dropRecordsSince(since, cursor);
            entered = 0;
            return book.fail(kErrRecordLimit);
        }
        if (!first) first = rid;
        ++entered;
    }
    if (first) book.jumpRecord(first);
    return 0;
}

}  // namespace qn::adl
