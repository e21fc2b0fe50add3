/*
 * Changes or compares many records of a book in one call: setting texts and marks, renumbering
 * phones, converting characters, finding duplicates, and walking or completing addresses. The
 * editing methods check their arguments before the first write, take the record ids from range and
 * write through the Book, stopping at the first write that fails without taking back earlier ones.
 * Duplicate search writes nothing and looks at the displayed list only. Methods that ask a
 * callback return -2 when it breaks off, and keep what was written until then.
 */
#include "addressbook/core/BulkEdit.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "addressbook/core/CellText.h"
#include "addressbook/core/ColumnTexts.h"
#include "addressbook/core/TextMatch.h"

namespace qn::adl {

namespace {

bool IsTextKind(Kind k) { return k == Kind::Text || k == Kind::Choice || k == Kind::MimaiComment || k == Kind::Picture; }


}  // namespace

// An unknown item is not writable either. Callers rely on this and use the result of find without
// a null check once writable has said yes.
bool BulkEdit::writable(int item) const
{
    const ItemDef* def = book_.items().find(item);
    return def && !def->readOnly && def->kind != Kind::MimaiKind;
}

std::vector<int32_t> BulkEdit::range(int range, int from, int to) { return book_.rangeRids(range, from, to); }

int BulkEdit::setText(int item, int range, int from, int to, const std::u16string& text)
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    const ItemDef* def = book_.items().find(item);
    if (!def || !writable(item) || !IsTextKind(def->kind) || range < 2 || range > 4) return book_.fail(kErrGeneral);
    // The parameter hides the method of the same name, hence this->. The ids come as a vector of
    // their own, so writes during the loop do not disturb the walk.
    for (int32_t rid : this->range(range, from, to))
        if (book_.writeItem(rid, item, Value::OfText(text)) < 0) return -1;
    return 0;
}

int BulkEdit::setMark(int item, int range, int from, int to, int mark, int condMark)
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    const ItemDef* def = book_.items().find(item);
    if (!def || def->kind != Kind::Mark || !writable(item) || range < 1 || range > 4) return book_.fail(kErrGeneral);
    Value text;
    // Turns the mark's position into the value to be stored, once for all records.
    if (book_.markValue(item, mark, text) != 0) return -1;
    if (text.type == Value::Type::Int) {
        // The addressee's default is a tab id.
        std::u16string name;
        if (book_.tabName(text.number, name) != 0) return -1;
        text = Value::OfText(name);
    }
    // The marked range is collected completely before the first write, so a record is chosen by
    // the mark it had at the start.
    std::vector<int32_t> rids;
    if (range == kRangeMarked) {
        for (int32_t rid : this->range(2, 0, 0))
            if (MarkPosition(book_, *book_.records().find(rid), item) == condMark) rids.push_back(rid);
    } else {
        rids = this->range(range, from, to);
    }
    for (int32_t rid : rids)
        if (book_.writeItem(rid, item, text) < 0) return -1;
    return 0;
}

int BulkEdit::renumberPhones(const std::vector<int>& items, const std::vector<PhoneRule>& rules, int range, int from,
                             int to)
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    // All items are checked before any number changes, so one bad item refuses the call as a
    // whole.
    for (int item : items)
        if (!writable(item) || !IsTextKind(book_.items().find(item)->kind)) return book_.fail(kErrGeneral);
    if (range < 2 || range > 4) return book_.fail(kErrGeneral);
    for (int32_t rid : this->range(range, from, to))
        for (int item : items) {
            const Value* v = book_.records().find(rid)->item(item);
            std::u16string renumbered;
            // Records without a value, numbers that no rule applies to and numbers that come out
            // the same are not written.
            if (!v || !RenumberPhone(rules, v->text, renumbered) || renumbered == v->text) continue;
            if (!FitsItem(*book_.items().find(item), renumbered)) continue;  // never cut a number
            if (book_.writeItem(rid, item, Value::OfText(renumbered)) < 0) return -1;
        }
    return 0;
}

int BulkEdit::convert(int item, ConvertMethod method, unsigned flags, int range, int from, int to,
                      const qn::postal::CZipLookup* places)
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    std::vector<int> items;
    if (item != 0) {
        if (!writable(item) || !IsTextKind(book_.items().find(item)->kind)) return book_.fail(kErrGeneral);
        items.push_back(item);
    } else {
        // Item 0 stands for all columns; those that are not writable or hold no text are passed
        // over rather than refused.
        for (int id : book_.items().columns())
            if (writable(id) && IsTextKind(book_.items().find(id)->kind)) items.push_back(id);
    }
    if (range < 2 || range > 4 || static_cast<int>(method) < 1 || static_cast<int>(method) > 4)
        return book_.fail(kErrGeneral);
    for (int32_t rid : this->range(range, from, to))
        for (int id : items) {
            const Record& record = *book_.records().find(rid);
            const std::u16string text = CellText(book_, record, id);
            if (text.empty()) continue;
            const ItemDef& def = *book_.items().find(id);
            // Line 2 of an address goes on from line 1 of its tab (熱田区 / 六番三丁目).
            std::u16string before;
            if (def.role == kRoleLine2)
                if (const int line1 = TabItemForRole(def.tab, kRoleLine1); line1 && book_.items().find(line1))
                    before = CellText(book_, record, line1);
            const std::u16string converted =
                ConvertCharKinds(text, method, flags, ConvertContext{TextKindOfItem(def), places, before});
            // Half-width voiced kana take two characters: never cut the value.
            if (converted == text || !FitsItem(*book_.items().find(id), converted)) continue;
            if (book_.writeItem(rid, id, Value::OfText(converted)) < 0) return -1;
        }
    return 0;
}

// Builds one comparison key per displayed record, then groups equal keys through a hash map, so
// the work grows with the number of records and not with the pairs. Returns the number of groups;
// out is emptied even when the call fails.
int BulkEdit::duplicates(const std::vector<int>& items, std::vector<DuplicateGroup>& out,
                         const qn::postal::CZipLookup* places)
{
    out.clear();
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    if (items.empty() || items.size() > 3) return book_.fail(kErrGeneral);
    std::vector<ConvertTextKind> kinds;
    std::vector<bool> stored;  // the cell's text is the record's own value
    for (int item : items) {
        const ItemDef* def = book_.items().find(item);
        if (!def) return book_.fail(kErrGeneral);
        kinds.push_back(TextKindOfItem(*def));
        // Items of these kinds get their text worked out by CellText, so they have no column
        // reader below.
        stored.push_back(item != kItemAddressee && def->kind != Kind::MimaiMark &&
                         def->kind != Kind::MimaiComment && def->kind != Kind::MimaiKind);
    }
    constexpr unsigned kFold = kFoldWidth | kFoldKana | kFoldCase;
    const std::vector<int32_t>& rids = book_.view().list.rids(book_.records());
    // Every record's key goes into one text, one after the other (no string
    // of its own); the keys are looked up once all are made, so that the
    // views into that text stay put.
    std::u16string keys;
    keys.reserve(rids.size() * 32);  // a name and an address make about 30 characters
    std::vector<std::pair<size_t, size_t>> keyOf;  // the rows with a key, and where each key ends
    keyOf.reserve(rids.size());
    std::u16string folded, shown, form;
    // The stored texts are read from the columns' copies, kept from one walk
    // to the next; the others from the record.
    std::vector<std::optional<ColumnTexts::Reader>> columns;
    for (size_t k = 0; k < items.size(); ++k)
        columns.push_back(stored[k] ? std::optional(book_.view().columnTexts.reader(book_.records(), items[k]))
                                    : std::nullopt);
    for (size_t row = 0; row < rids.size(); ++row) {
        const int32_t rid = rids[row];
        const size_t start = keys.size();
        bool allEmpty = true;
        for (size_t k = 0; k < items.size(); ++k) {
            // An item without a reader gets a default Cell, which has to be of kind Other for its
            // text to be fetched from the record. The string shown keeps that text alive while
            // text views it.
            const ColumnTexts::Cell cell = columns[k] ? columns[k]->cell(rid) : ColumnTexts::Cell{};
            std::u16string_view text = cell.text;
            if (cell.kind == ColumnTexts::Cell::Kind::Other) {
                const Record* r = book_.records().find(rid);
                shown = r ? CellText(book_, *r, items[k]) : std::u16string{};
                text = shown;
            }
            // Judged on the raw text. A record lacking only some of the values still takes part,
            // and its empty values equal other empty ones.
            allEmpty = allEmpty && text.empty();
            DuplicateFormInto(text, kinds[k], places, form);
            FoldInto(form, kFold, folded);
            keys += folded;
            // The mark after each value keeps the borders apart: without it "ab" and "c" would
            // give the same key as "a" and "bc".
            keys.push_back(u'\x1F');
        }
        // Records that merely lack every checked value are not duplicates.
        if (allEmpty) {
            // Cutting the key off again keeps the remaining ones adjacent, so each key starts
            // where the one before it in keyOf ends.
            keys.resize(start);
            continue;
        }
        keyOf.emplace_back(row, keys.size());
    }
    // A key seen once keeps its record; a second record makes it a group.
    struct Seen {
        size_t row;  // of the first record
        // SIZE_MAX means that no second record has come yet and there is no group.
        size_t group = SIZE_MAX;
    };
    // The map's keys are views into the string keys, which must not be changed from here on while
    // the map is used.
    std::unordered_map<std::u16string_view, Seen> seen;
    seen.reserve(keyOf.size());
    std::vector<std::vector<int32_t>> groups;
    std::vector<size_t> firstRow;  // per group
    size_t start = 0;
    for (const auto& [row, end] : keyOf) {
        const std::u16string_view key = std::u16string_view(keys).substr(start, end - start);
        start = end;
        auto [it, added] = seen.try_emplace(key, Seen{row});
        if (added) continue;
        if (it->second.group == SIZE_MAX) {
            // The index is taken before the push, when the size is still the position of the new
            // group.
            it->second.group = groups.size();
            groups.push_back({rids[it->second.row]});
            firstRow.push_back(it->second.row);
        }
        groups[it->second.group].push_back(rids[row]);
    }
    // A group is made when its second record comes; it is listed where its first stands.
    std::vector<size_t> order(groups.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // For rows with the keys A, B, B, A the group of B is made first, at the third row, and
    // firstRow holds 1 and 0. Sorting by it lists A before B, as on the screen.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return firstRow[a] < firstRow[b]; });
    for (size_t i : order) {
        // The group shows its first record's own values.
        const Record& first = *book_.records().find(groups[i].front());
        DuplicateGroup g{std::move(groups[i]), {}};
        for (int item : items) g.values.push_back(CellText(book_, first, item));
        out.push_back(std::move(g));
    }
    return static_cast<int>(out.size());
}

// Lines, company and postal code belong to the tab, while the name is the record's one name for
// all tabs. A role for which the tab has no item gives an empty text.
AddressData BulkEdit::addressOf(const Record& r, int tab)
{
    auto text = [&](int role) {
        const int item = book_.tabItem(tab, role);
        return item > 0 ? CellText(book_, r, item) : std::u16string{};
    };
    AddressData a;
    a.line1 = text(kRoleLine1);
    a.line2 = text(kRoleLine2);
    a.name = CellText(book_, r, kItemName);
    a.company = book_.tabHasCompany(tab) == 1 ? text(kRoleCompany) : std::u16string{};
    a.postal = text(kRolePostal);
    return a;
}

// Shows each address of the tab to visit, which may edit its copy and returns 1 to go on. With any
// other answer the walk ends and the edits of that last address are dropped.
int BulkEdit::seekAddress(int item, int range, int from, int to, const std::function<int(AddressData&)>& visit)
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    const int tab = book_.itemTab(item);
    if (tab <= 0 || !visit || range < 2 || range > 4) return book_.fail(kErrGeneral);
    int position = 0;
    for (int32_t rid : this->range(range, from, to)) {
        const Record* r = book_.records().find(rid);
        if (!r) continue;  // the callback may have deleted it
        AddressData before = addressOf(*r, tab);
        if (before.line1.empty() && before.line2.empty()) continue;
        // Only records with an address are counted: if the second of three has none, the others
        // get positions 1 and 2.
        before.position = ++position;
        AddressData data = before;
        if (visit(data) != 1) return -2;
        ItemValues changed;
        // Compares with the values from before the visit, so untouched items are not written. Only
        // the two lines and the postal code are taken back; edits to name or company have no
        // effect.
        auto note = [&](int role, const std::u16string& now, const std::u16string& was) {
            const int id = book_.tabItem(tab, role);
            if (id > 0 && now != was) changed.emplace_back(id, Value::OfText(now));
        };
        note(kRoleLine1, data.line1, before.line1);
        note(kRoleLine2, data.line2, before.line2);
        note(kRolePostal, data.postal, before.postal);
        // The callback may have deleted the record, so it is looked up again and the earlier
        // pointer is not used after the visit. The changed items go in one write.
        if (!changed.empty() && book_.records().find(rid) && book_.writeItems(rid, changed) < 0) return -1;
    }
    return 0;
}

int BulkEdit::fillPostal(int item, int postalItem, bool overwrite, bool choose, int mode, int range, int from, int to,
                         const PostalServices& services)
{
    if (!book_.hasBook()) return book_.fail(kErrNoBook);
    // The tab comes from the postal item, so the address looked up is the one that this code
    // belongs to.
    const int tab = book_.itemTab(postalItem);
    // byAddress is required in mode 4 as well, since it steps in when the company search finds
    // nothing.
    if (tab <= 0 || !writable(postalItem) || !book_.items().find(item) || (mode != 2 && mode != 4) ||
        !services.byAddress || range < 2 || range > 4)
        return book_.fail(kErrGeneral);
    const ItemDef* source = book_.items().find(item);
    const bool byCompany = mode == 4 && source->role == kRoleCompany && services.byCompany;
    for (int32_t rid : this->range(range, from, to)) {
        const Record& r = *book_.records().find(rid);
        // Without overwrite a filled cell is skipped before any service is asked.
        if (!overwrite && !CellText(book_, r, postalItem).empty()) continue;
        const AddressData address = addressOf(r, tab);
        std::vector<PostalCandidate> found;
        if (byCompany) {
            const std::u16string company = CellText(book_, r, item);
            if (!company.empty()) found = services.byCompany(company);
        }
        // The two lines are searched as one text without a separator. A record with neither line
        // is left alone, unless the company gave a result.
        if (found.empty() && !(address.line1.empty() && address.line2.empty()))
            found = services.byAddress(address.line1 + address.line2);
        if (found.empty()) continue;
        size_t pick = 0;
        if (found.size() > 1) {
            // A single candidate is taken without asking. Several are never decided by guess:
            // without permission or a way to choose, the record stays as it is.
            if (!choose || !services.choose) continue;
            const int answer = services.choose(address, found);
            if (answer == -2) return -2;
            // Answers are indices from 0. Another negative number or one past the end skips this
            // record, whereas -2 ends the whole run.
            if (answer < 0 || static_cast<size_t>(answer) >= found.size()) continue;
            pick = static_cast<size_t>(answer);
        }
        if (book_.writeItem(rid, postalItem, Value::OfText(found[pick].code)) < 0) return -1;
    }
    return 0;
}

}  // namespace qn::adl
