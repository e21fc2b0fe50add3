#include "addressbook/core/SearchReplace.h"

#include <algorithm>

#include "addressbook/core/BookView.h"
#include "addressbook/core/CellText.h"
#include "addressbook/core/TextMatch.h"

namespace qn::adl {

namespace {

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
    s = {};
    if (request.text.empty() || request.match < 1 || request.match > 4) return book_.fail(kErrGeneral);
    if (request.item != 0) {
        const ItemDef* def = book_.items().find(request.item);
        if (!def || !Searchable(*def)) return book_.fail(kErrGeneral);
    }
    s.active = true;
    s.item = request.item;
    s.fold = request.fold;
    s.needle = FoldText(request.text, request.fold);
    s.replacement = request.replacement;
    s.hasReplacement = request.hasReplacement;
    s.match = request.match;
    s.fresh = true;
    return 0;
}

int SearchReplace::end()
{
    book_.view().search = {};
    return 0;
}

std::vector<int> SearchReplace::searchedItems() const
{
    const SearchState& s = book_.view().search;
    if (s.item != 0) return {s.item};
    std::vector<int> items;
    for (int id : BookView(book_).shownItems())
        if (Searchable(*book_.items().find(id))) items.push_back(id);
    return items;
}

size_t SearchReplace::countIn(const Record& r, int item) const
{
    const SearchState& s = book_.view().search;
    const FoldedText folded = Fold(CellText(book_, r, item), s.fold);
    return FindMatches(folded, s.needle, static_cast<Match>(s.match)).size();
}

int SearchReplace::findNext(bool down)
{
    SearchState& s = book_.view().search;
    if (!book_.hasBook() || !s.active) return 0;
    const RecordStore& store = book_.records();
    const std::vector<int32_t>& rows = book_.view().list.rids(store);
    const std::vector<int> items = searchedItems();
    if (rows.empty() || items.empty()) return 0;
    const Cursor c = book_.cursor();
    const std::vector<int>& columns = book_.items().columns();
    auto columnOf = [&](int item) {
        return static_cast<int>(std::find(columns.begin(), columns.end(), item) - columns.begin());
    };
    // The cursor's place; the null line lies after the last row.
    const int row = c.rid == 0 ? static_cast<int>(rows.size()) : book_.positionOf(c.rid) - 1;
    const int col = columnOf(c.item);
    const int n = static_cast<int>(rows.size());
    for (int i = row; down ? i < n : i >= 0; i += down ? 1 : -1) {
        if (i < 0 || i >= n) continue;
        const Record& r = *store.find(rows[static_cast<size_t>(i)]);
        for (size_t k = 0; k < items.size(); ++k) {
            const int item = items[down ? k : items.size() - 1 - k];
            if (i == row) {
                const int at = columnOf(item);
                const bool ahead = down ? at > col : at < col;
                if (!ahead && !(s.fresh && at == col)) continue;
            }
            if (countIn(r, item) == 0) continue;
            book_.placeCursor(Cursor{r.rid, item});
            s.fresh = false;
            return 1;
        }
    }
    return 0;
}

int SearchReplace::replaceIn(int32_t rid, int item)
{
    const SearchState& s = book_.view().search;
    const Record* r = book_.records().find(rid);
    if (!r) return 0;
    const std::u16string text = CellText(book_, *r, item);
    const std::vector<Span> spans = FindMatches(Fold(text, s.fold), s.needle, static_cast<Match>(s.match));
    if (spans.empty()) return 0;
    std::u16string out;
    size_t at = 0;
    for (const Span& sp : spans) {
        out.append(text, at, sp.begin - at);
        out += s.replacement;
        at = sp.end;
    }
    out.append(text, at, std::u16string::npos);
    if (book_.writeItem(rid, item, Value::OfText(out)) < 0) return -1;
    return static_cast<int>(spans.size());
}

int SearchReplace::replaceHere()
{
    const SearchState& s = book_.view().search;
    if (!book_.hasBook() || !s.active || !s.hasReplacement) return 0;
    const Cursor c = book_.cursor();
    const std::vector<int> items = searchedItems();
    if (c.rid == 0 || std::find(items.begin(), items.end(), c.item) == items.end()) return 0;
    return std::max(replaceIn(c.rid, c.item), 0);
}

int SearchReplace::replaceAll(bool down, bool selectedOnly)
{
    SearchState& s = book_.view().search;
    if (!book_.hasBook() || !s.active || !s.hasReplacement) return 0;
    const std::vector<int> items = searchedItems();
    std::vector<int32_t> rids;
    if (selectedOnly) {
        rids = book_.rangeRids(4, 0, 0);
    } else {
        // From the cursor's record on, in the direction asked.
        const std::vector<int32_t>& rows = book_.view().list.rids(book_.records());
        const int32_t cur = book_.cursor().rid;
        const int pos = cur == 0 ? static_cast<int>(rows.size()) : book_.positionOf(cur) - 1;
        if (down) rids.assign(rows.begin() + std::min<size_t>(static_cast<size_t>(pos), rows.size()), rows.end());
        else
            for (int i = std::min(pos, static_cast<int>(rows.size()) - 1); i >= 0; --i)
                rids.push_back(rows[static_cast<size_t>(i)]);
    }
    int total = 0;
    for (int32_t rid : rids)
        for (int item : items) {
            const int n = replaceIn(rid, item);
            if (n < 0) return -1;
            total += n;
        }
    return total;
}

}  // namespace qn::adl
