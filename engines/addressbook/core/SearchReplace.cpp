/*
 * A search is kept as state in the book's view: start checks the request and stores the folded
 * needle, findNext moves the cursor to the next matching cell, and the replace methods rewrite
 * matching cells. They share one path, in which the items to search are listed, cached column
 * texts rule out cells cheaply, and the full cell text is then folded and matched. Without a
 * successful start the find and replace methods return 0, and end drops both the state and the
 * cached texts.
 */
#include "addressbook/core/SearchReplace.h"

#include <algorithm>

#include "addressbook/core/BookView.h"
#include "addressbook/core/CellText.h"
#include "addressbook/core/TextMatch.h"

namespace qn::adl {

namespace {

// An item of another kind is refused when start is asked for it by name, and passed over when all
// shown items are searched.
bool Searchable(const ItemDef& def)
{
    return def.kind == Kind::Text || def.kind == Kind::Choice || def.kind == Kind::MimaiComment ||
           def.kind == Kind::Picture;
}

}  // namespace

int SearchReplace::start(const SearchRequest& request)
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    SearchState& s = book_.view().search;
    // The old search is dropped before the checks, so a refused request leaves no search active.
    s = {};
    // The range matters later, when the number is cast to Match without another check.
    if (request.text.empty() || request.match < 1 || request.match > 4) return book_.fail(kErrGeneral);
    if (request.item != 0) {
        const ItemDef* def = book_.items().find(request.item);
        if (!def || !Searchable(*def)) return book_.fail(kErrGeneral);
    }
    s.active = true;
    s.item = request.item;
    s.fold = request.fold;
    // The needle is folded once here, with the same flags that are applied to cell texts later;
    // with different flags the two would not compare.
    s.needle = FoldText(request.text, request.fold);
    s.replacement = request.replacement;
    s.hasReplacement = request.hasReplacement;
    s.match = request.match;
    // Lets the first findNext accept the cell the cursor already stands on.
    s.fresh = true;
    return 0;
}

int SearchReplace::end()
{
    book_.view().search = {};
    book_.view().columnTexts.clear();
    return 0;
}

std::vector<SearchReplace::Searched> SearchReplace::searched() const
{
    const SearchState& s = book_.view().search;
    std::vector<int> ids;
    if (s.item != 0) {
        ids.push_back(s.item);
    } else {
        // Item 0 means the items shown at the time of the call, so a change of the shown items
        // takes effect at the next find or replace.
        for (int id : BookView(book_).shownItems())
            if (Searchable(*book_.items().find(id))) ids.push_back(id);
    }
    std::vector<Searched> items;
    for (int id : ids) {
        const ItemDef* def = book_.items().find(id);
        // Such items are marked inCells, which makes mayMatch let them through to the full match.
        items.push_back({id, !def || def->kind == Kind::MimaiComment,
                         book_.view().columnTexts.reader(book_.records(), id)});
    }
    return items;
}

// A cheap first test: true means the cell has to be matched in full, false that it can be skipped.
// A text that contains the needle can still fail the requested kind of match, so true must not be
// counted as a hit.
bool SearchReplace::mayMatch(const Searched& item, int32_t rid) const
{
    if (item.inCells) return true;
    const ColumnTexts::Cell cell = item.texts.cell(rid);
    if (cell.kind == ColumnTexts::Cell::Kind::None) return false;
    if (cell.kind == ColumnTexts::Cell::Kind::Other) return true;
    // Every kind of match needs the needle somewhere in the folded text.
    const SearchState& s = book_.view().search;
    // Without folding the cached text is compared directly, which saves filling scratch_.
    if (s.fold == 0) return Contains(cell.text, s.needle);
    FoldInto(cell.text, s.fold, scratch_);
    return Contains(scratch_, s.needle);
}

size_t SearchReplace::countIn(const Searched& item, int32_t rid) const
{
    if (!mayMatch(item, rid)) return 0;
    const Record* r = book_.records().find(rid);
    if (!r) return 0;
    const SearchState& s = book_.view().search;
    const FoldedText folded = Fold(CellText(book_, *r, item.item), s.fold);
    return FindMatches(folded, s.needle, static_cast<Match>(s.match)).size();
}

// Scans from the cursor's cell to the end of the list in the given direction, without wrapping
// round. Returns 1 with the cursor on the match, or 0 with the cursor where it was.
int SearchReplace::findNext(bool down)
{
    SearchState& s = book_.view().search;
    if (!book_.hasBook() || !s.active) return 0;
    const RecordStore& store = book_.records();
    const std::vector<int32_t>& rows = book_.view().list.rids(store);
    const std::vector<Searched> items = searched();
    if (rows.empty() || items.empty()) return 0;
    const Cursor c = book_.cursor();
    const std::vector<int>& columns = book_.items().columns();
    // An item that is not among the columns gets the number of columns, and so ranks after all of
    // them.
    auto columnOf = [&](int item) {
        return static_cast<int>(std::find(columns.begin(), columns.end(), item) - columns.begin());
    };
    // The cursor's place; the null line lies after the last row.
    const int row = c.rid == 0 ? static_cast<int>(rows.size()) : book_.positionOf(c.rid) - 1;
    const int col = columnOf(c.item);
    const int n = static_cast<int>(rows.size());
    for (int i = row; down ? i < n : i >= 0; i += down ? 1 : -1) {
        // Going up from the null line starts at i equal to n, which is no row; it is stepped over
        // and the scan goes on at the last row.
        if (i < 0 || i >= n) continue;
        const int32_t rid = rows[static_cast<size_t>(i)];
        for (size_t k = 0; k < items.size(); ++k) {
            const Searched& item = items[down ? k : items.size() - 1 - k];
            if (i == row) {
                const int at = columnOf(item.item);
                // In the cursor's own row, cells already passed are left out. With the cursor in
                // column 2, going down takes columns 3 and up, going up takes 0 and 1, and column
                // 2 itself counts only while the search is fresh.
                const bool ahead = down ? at > col : at < col;
                if (!ahead && !(s.fresh && at == col)) continue;
            }
            if (countIn(item, rid) == 0) continue;
            book_.placeCursor(Cursor{rid, item.item});
            // From now on the cursor's cell is the last match, so the next call must go past it.
            s.fresh = false;
            return 1;
        }
    }
    return 0;
}

// Matching is done on the folded text, but the result is cut from the original, so text outside
// the matches keeps its own form. The replacement goes in as given and is not searched again.
bool SearchReplace::replaced(const Record& r, const Searched& item, std::u16string& out, int& count) const
{
    count = 0;
    if (!mayMatch(item, r.rid)) return false;
    const SearchState& s = book_.view().search;
    const std::u16string text = CellText(book_, r, item.item);
    const std::vector<Span> spans = FindMatches(Fold(text, s.fold), s.needle, static_cast<Match>(s.match));
    count = static_cast<int>(spans.size());
    if (spans.empty()) return false;
    out.clear();
    size_t at = 0;
    for (const Span& sp : spans) {
        // The spans must come in ascending order without overlap, or the length would wrap below
        // zero. For abcabc with spans 1-2 and 4-5 and replacement X, the pieces a, X, ca, X, c
        // give aXcaXc.
        out.append(text, at, sp.begin - at);
        out += s.replacement;
        at = sp.end;
    }
    out.append(text, at, std::u16string::npos);
    return true;
}

// Returns the number of matches replaced, 0 when nothing matched or the record was skipped, and -1
// when the write failed.
int SearchReplace::replaceRecord(const Record& r, std::span<const Searched> items)
{
    const int32_t rid = r.rid;
    // Every cell is replaced or none: a value that would pass its item's
    // limit leaves the whole record as it was, counted as skipped.
    ItemValues values;
    int total = 0;
    for (const Searched& item : items) {
        std::u16string out;
        int n = 0;
        if (!replaced(r, item, out, n)) continue;
        if (!FitsItem(*book_.items().find(item.item), out)) {
            SearchState& s = book_.view().search;
            // The count before the increment is tested, so firstSkipped keeps the first record
            // passed over.
            if (s.skipped++ == 0) s.firstSkipped = rid;
            book_.fail(kErrReplaceTooLong);
            // Nothing has been written yet, as new values are only gathered in the loop. Returning
            // 0 rather than -1 lets replaceAll carry on with the next record.
            return 0;
        }
        values.emplace_back(item.item, Value::OfText(std::move(out)));
        total += n;
    }
    if (values.empty()) return 0;
    if (book_.writeItems(rid, std::move(values)) < 0) return -1;
    return total;
}

int SearchReplace::replaceHere()
{
    SearchState& s = book_.view().search;
    // Reset before the early returns, so the counts left by an earlier replacement do not linger.
    s.skipped = 0;
    s.firstSkipped = 0;
    if (!book_.hasBook() || !s.active || !s.hasReplacement) return 0;
    const Cursor c = book_.cursor();
    const std::vector<Searched> items = searched();
    const auto item = std::find_if(items.begin(), items.end(), [&](const Searched& i) { return i.item == c.item; });
    if (c.rid == 0 || item == items.end()) return 0;
    const Record* r = book_.records().find(c.rid);
    // The one-element span limits the work to the cursor's cell. A failed write comes back as 0
    // here, unlike in replaceAll, which returns -1.
    return r ? std::max(replaceRecord(*r, std::span(&*item, 1)), 0) : 0;
}

int SearchReplace::replaceAll(bool down, bool selectedOnly)
{
    SearchState& s = book_.view().search;
    s.skipped = 0;
    s.firstSkipped = 0;
    if (!book_.hasBook() || !s.active || !s.hasReplacement) return 0;
    const std::vector<Searched> items = searched();
    // From the cursor's record on, in the direction asked: down takes the
    // cursor's record and those after it, up those before it, so that the
    // two calls of a replacement over the selection meet without overlap.
    const std::vector<int32_t>& rows = book_.view().list.rids(book_.records());
    const int32_t cur = book_.cursor().rid;
    // The null line gives the number of rows, so down takes nothing from there and up takes the
    // whole list.
    const size_t pos = std::min(
        cur == 0 ? rows.size() : static_cast<size_t>(std::max(book_.positionOf(cur) - 1, 0)), rows.size());
    // A copy: the writes may make the list anew.
    std::vector<int32_t> rids;
    // With rows A to E and the cursor on C, pos is 2: down takes C, D, E. Up over the selection
    // takes B, A, leaving C to the down call, while a plain up takes C, B, A.
    if (down) rids.assign(rows.begin() + static_cast<std::ptrdiff_t>(pos), rows.end());
    else if (selectedOnly) rids.assign(rows.rbegin() + static_cast<std::ptrdiff_t>(rows.size() - pos), rows.rend());
    else rids.assign(rows.rbegin() + static_cast<std::ptrdiff_t>(rows.size() - std::min(pos + 1, rows.size())), rows.rend());
    if (selectedOnly) std::erase_if(rids, [&](int32_t rid) { return !book_.isSelected(rid); });
    int total = 0;
    for (int32_t rid : rids) {
        // Records in which no item can match are dropped on the cached texts alone, before the
        // record is looked up.
        if (std::none_of(items.begin(), items.end(), [&](const Searched& item) { return mayMatch(item, rid); })) continue;
        const Record* r = book_.records().find(rid);
        if (!r) continue;
        const int n = replaceRecord(*r, items);
        // The run stops at a failed write; records handled before it have already been written,
        // and their count is not returned.
        if (n < 0) return -1;
        total += n;
    }
    return total;
}

}  // namespace qn::adl
