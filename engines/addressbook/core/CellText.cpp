/*
 * Reads what a record shows for an item straight from the Record. Send/receive items and the
 * addressee do not go through r.item: the book resolves a send/receive item to a slot, year and
 * side that pick a cell, and the addressee is found from the record's tab. CellText returns a
 * copy, while StoredCellText returns a pointer and leaves those derived items to CellText.
 */
#include "addressbook/core/CellText.h"

#include <algorithm>

#include "addressbook/core/ValueText.h"

namespace qn::adl {

bool FitsItem(const ItemDef& def, const std::u16string& text)
{
    // Length counts UTF-16 units, so a surrogate pair takes two; a limit of 0 or less means no
    // limit.
    const int limit = def.kind == Kind::MimaiComment ? kMaxCommentLength : def.maxLength;
    return limit <= 0 || static_cast<int>(text.size()) <= limit;
}

int MimaiMark(const Record& r, int slot, int32_t year, int side)
{
    const MimaiCell* c = r.cell(slot, year);
    return c ? (side == 1 ? c->send : c->receive) : kMimaiNone;
}

std::u16string CellText(Book& book, const Record& r, int item)
{
    const ItemDef* def = book.items().find(item);
    if (!def) return {};
    if (item == kItemAddressee) {
        std::u16string name;
        return book.tabName(r.tab, name) == 0 ? name : std::u16string{};
    }
    if (def->kind == Kind::MimaiMark || def->kind == Kind::MimaiComment) {
        MimaiColumn col;
        if (book.mimaiColumn(item, col) != 0) return {};
        const MimaiCell* c = r.cell(col.slot, col.year);
        if (!c) return {};
        if (def->kind == Kind::MimaiComment) return c->comment;
        return std::u16string(MimaiMarkText(col.side == 1 ? c->send : c->receive));
    }
    if (def->kind == Kind::MimaiKind) return def->name;
    const Value* v = r.item(item);
    if (!v) return {};
    switch (v->type) {
    case Value::Type::Text: return v->text;
    case Value::Type::Int: return DecimalText(v->number);
    case Value::Type::Date: return v->date().empty() ? std::u16string{} : DecimalText(v->date().packed());
    case Value::Type::Empty: break;
    }
    return {};
}

const std::u16string* StoredCellText(const ItemDef& def, const Record& r)
{
    // Static, so the pointer returned for an empty value outlives the call.
    static const std::u16string kEmpty;
    if (def.id == kItemAddressee || def.kind == Kind::MimaiMark || def.kind == Kind::MimaiComment ||
        def.kind == Kind::MimaiKind)
        return nullptr;
    const Value* v = r.item(def.id);
    if (!v || v->type == Value::Type::Empty) return &kEmpty;
    // Numbers and dates give null because their shown text has to be built.
    return v->type == Value::Type::Text ? &v->text : nullptr;
}

int MarkPosition(Book& book, const Record& r, int item)
{
    const ItemDef* def = book.items().find(item);
    if (!def) return 0;
    if (item == kItemAddressee) {
        const std::vector<int> tabs = book.tabIds();
        auto it = std::find(tabs.begin(), tabs.end(), r.tab);
        return it == tabs.end() ? 0 : static_cast<int>(it - tabs.begin()) + 1;
    }
    if (def->kind == Kind::MimaiMark) {
        MimaiColumn col;
        if (book.mimaiColumn(item, col) != 0) return 0;
        // Mark lists of send/receive columns: 1 ○, 2 "", 3 喪.
        const int mark = MimaiMark(r, col.slot, col.year, col.side);
        // List positions differ from stored marks: stored 2 (喪) gives 3, and a missing cell gives
        // 2, not 0.
        return mark == kMimaiDone ? 1 : mark == kMimaiMourning ? 3 : 2;
    }
    const Value* v = r.item(item);
    // An empty or non-text value is looked up as "", so it gets a position when the list has an
    // empty entry.
    const std::u16string text = v && v->type == Value::Type::Text ? v->text : std::u16string{};
    auto it = std::find(def->marks.begin(), def->marks.end(), text);
    return it == def->marks.end() ? 0 : static_cast<int>(it - def->marks.begin()) + 1;
}

}  // namespace qn::adl
