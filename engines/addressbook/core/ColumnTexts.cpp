/*
 * Keeps one pool of texts for each item and refreshes a record's entry when its stamp differs. A
 * retaken text is appended to the pool and its old characters stay behind as waste until compact
 * rewrites the pool.
 */
#include "addressbook/core/ColumnTexts.h"

namespace qn::adl {

ColumnTexts::Column& ColumnTexts::column(int item)
{
    for (Column& c : columns_)
        if (c.item == item) return c;
    columns_.push_back(Column{item, {}, {}, 0});
    return columns_.back();
}

void ColumnTexts::take(Column& c, Entry& e, const Record* r, uint64_t stamp)
{
    if (e.size != kOther) c.live -= e.size;
    e.stamp = stamp;
    e.at = 0;
    e.size = 0;
    const Value* v = r ? r->item(c.item) : nullptr;
    if (!v || v->type == Value::Type::Empty) return;
    // Offsets are 32 bits wide and kOther is a marker, so neither may reach it.
    if (v->type != Value::Type::Text || v->text.size() >= kOther || c.pool.size() + v->text.size() >= kOther) {
        e.size = kOther;
        return;
    }
    e.at = static_cast<uint32_t>(c.pool.size());
    e.size = static_cast<uint32_t>(v->text.size());
    c.pool += v->text;
    c.live += v->text.size();
}

void ColumnTexts::compact(Column& c)
{
    std::u16string pool;
    pool.reserve(c.live + c.live / 4);
    for (Entry& e : c.entries) {
        if (e.size == 0 || e.size == kOther) continue;
        const uint32_t at = static_cast<uint32_t>(pool.size());
        pool.append(c.pool, e.at, e.size);
        e.at = at;
    }
    c.pool = std::move(pool);
}

void ColumnTexts::Reader::retake(Column& c, int32_t rid, uint64_t stamp) const
{
    const auto at = static_cast<size_t>(rid);
    if (at >= c.entries.size()) c.entries.resize(at + 1);
    // Compacting comes before the append; with 1000 live characters it starts above 6096.
    if (c.pool.size() > 2 * c.live + 4096) compact(c);
    take(c, c.entries[at], store_->find(rid), stamp);
}

}  // namespace qn::adl
