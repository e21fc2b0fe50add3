#pragma once
// The texts one item holds in every record, kept one after another, for walks
// that read one column of many records (search and replace). The records'
// own texts are one allocation each, all over the heap: a walk over them
// waits on memory for every record, where one over a column kept together
// reads on as fast as memory streams. A record's copy is taken again once its
// stamp in the store has moved.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "addressbook/core/RecordStore.h"

namespace qn::adl {

class ColumnTexts {
public:
    struct Cell {
        enum class Kind : uint8_t {
            None,   // the record holds no value for the item
            Text,   // text holds it
            Other,  // not a text, or not kept here: read the record
        };
        Kind kind = Kind::Other;
        // Valid until the next call.
        std::u16string_view text;
    };

private:
    struct Column;

public:
    // One item's column, for a walk that reads it record after record; valid
    // until clear().
    class Reader {
    public:
        // The value the item holds in record rid.
        Cell cell(int32_t rid) const;

    private:
        friend class ColumnTexts;
        // Copies record rid's value anew.
        void retake(Column& c, int32_t rid, uint64_t stamp) const;
        Reader(const RecordStore& store, Column& column) : store_(&store), column_(&column) {}
        const RecordStore* store_;
        Column* column_;
    };

    Reader reader(const RecordStore& store, int item) { return Reader(store, column(item)); }
    Cell cell(const RecordStore& store, int32_t rid, int item) { return reader(store, item).cell(rid); }
    // Lets the copies go (the memory too).
    void clear() { columns_.clear(); }

private:
    static constexpr uint32_t kOther = UINT32_MAX;
    struct Entry {
        uint64_t stamp = 0;  // 0: not taken yet
        uint32_t at = 0;
        uint32_t size = 0;  // 0: no value; kOther: not a text
    };
    struct Column {
        int item = 0;
        std::vector<Entry> entries;  // by record id
        std::u16string pool;
        size_t live = 0;  // characters of the pool still in use
    };

    Column& column(int item);
    // Copies record r's value (null: no record) into e.
    static void take(Column& c, Entry& e, const Record* r, uint64_t stamp);
    // Writes the texts in use anew, one after another, once the copies left
    // behind by changed records outweigh them.
    static void compact(Column& c);

    std::deque<Column> columns_;  // in place while readers hold them
};

// Called for every record of a walk: inline, with the copying out of line.
inline ColumnTexts::Cell ColumnTexts::Reader::cell(int32_t rid) const
{
    const uint64_t stamp = store_->stamp(rid);
    if (stamp == 0) return {};
    Column& c = *column_;
    const auto at = static_cast<size_t>(rid);
    if (at >= c.entries.size() || c.entries[at].stamp != stamp) retake(c, rid, stamp);
    const Entry& e = c.entries[at];
    if (e.size == kOther) return {};
    if (e.size == 0) return {Cell::Kind::None, {}};
    return {Cell::Kind::Text, std::u16string_view(c.pool.data() + e.at, e.size)};
}

}  // namespace qn::adl
