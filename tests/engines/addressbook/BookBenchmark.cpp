// Per-record costs of the address book on 10,000 and 100,000 records against
// a plain std::vector of string rows measured in the same run: creating the
// book, reading every item of every record, writing one item per record in
// one undo bracket, and undoing that bracket. "per_record" is the time per
// record; it must not grow with the book.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "addressbook/core/Book.h"

using namespace qn::adl;

namespace {

// Generates the same people for a Book and for a plain table of strings, then times matching work
// on both: creation, a full read, writing one column and putting it back. Each benchmark takes its
// record count from its argument and finishes with a counter that turns the measured time into
// time per record. Writing and restoring share one body on each side, with a flag that picks which
// half of the iteration is timed, because the halves depend on each other.
std::u16string Numbered(const char16_t* prefix, int64_t n)
{
    std::u16string s(prefix);
    for (char c : std::to_string(n)) s.push_back(static_cast<char16_t>(c));
    return s;
}

// The five items a typical record carries.
ItemValues PersonValues(int64_t n)
{
    return {{14, Value::OfText(Numbered(u"山田太郎", n))},
            {15, Value::OfText(Numbered(u"ヤマダタロウ", n))},
            {33, Value::OfText(u"100-0001")},
            {34, Value::OfText(Numbered(u"東京都千代田区千代田", n))},
            {37, Value::OfText(u"03-1234-5678")}};
}

std::unique_ptr<Book> MakeBook(int64_t records)
{
    // The clock returns a fixed date, so runs do not depend on the day. The second argument is the
    // record limit, set so that exactly the requested number fits.
    auto book = std::make_unique<Book>([] { return Date{2026, 12, 14}; }, static_cast<int>(records));
    for (int64_t i = 0; i < records; ++i) book->writeItems(0, PersonValues(i));
    return book;
}

using Rows = std::vector<std::vector<std::u16string>>;

// The baseline: one row of strings per record, as many columns as the book has.
Rows MakeRows(int64_t records, size_t columns)
{
    Rows rows;
    rows.reserve(static_cast<size_t>(records));
    for (int64_t i = 0; i < records; ++i) {
        // The row gets every column of the book, but only the first five receive text; the others
        // stay empty strings, as most items of a record do.
        std::vector<std::u16string> row(columns);
        const ItemValues values = PersonValues(i);
        for (size_t c = 0; c < values.size(); ++c) row[c] = values[c].second.text;
        rows.push_back(std::move(row));
    }
    return rows;
}

size_t ColumnCount()
{
    // The static makes only the first call build a Book, so later calls inside a timed loop cost
    // next to nothing.
    static const size_t n = Book().items().columns().size();
    return n;
}

void PerRecord(benchmark::State& state)
{
    // The flags multiply the count by the iterations, divide by the time and invert the result:
    // 10,000 records in 5 iterations over 0.1 s give 0.1 / 50,000, or 2 microseconds per record.
    state.counters["per_record"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

void CreateBook(benchmark::State& state)
{
    // The book is a temporary, so its destruction is timed along with its creation; the baseline
    // below does the same with its rows.
    for (auto _ : state) benchmark::DoNotOptimize(MakeBook(state.range(0)));
    PerRecord(state);
}
BENCHMARK(CreateBook)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void CreateRowsBaseline(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(MakeRows(state.range(0), ColumnCount()));
    PerRecord(state);
}
BENCHMARK(CreateRowsBaseline)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void ReadEveryItem(benchmark::State& state)
{
    auto book = MakeBook(state.range(0));
    const std::vector<int> columns = book->items().columns();
    // The ids are gathered before the timed loop, which leaves the walk through the book out of
    // the reading cost.
    const std::vector<int32_t> order = [&] {
        std::vector<int32_t> rids;
        for (int32_t rid = book->firstRid(-3); rid > 0; rid = book->nextRid(rid)) rids.push_back(rid);
        return rids;
    }();
    for (auto _ : state) {
        Value v;
        for (int32_t rid : order)
            for (int item : columns) {
                book->readItem(rid, item, v);
                benchmark::DoNotOptimize(v);
            }
    }
    PerRecord(state);
}
BENCHMARK(ReadEveryItem)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void ReadRowsBaseline(benchmark::State& state)
{
    const Rows rows = MakeRows(state.range(0), ColumnCount());
    for (auto _ : state) {
        std::u16string v;
        for (const auto& row : rows)
            for (const auto& cell : row) {
                // Copies into one reused string, to match readItem filling one reused Value.
                v = cell;
                benchmark::DoNotOptimize(v);
            }
    }
    PerRecord(state);
}
BENCHMARK(ReadRowsBaseline)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One write per record inside one bracket, then the undo of that bracket.
void WriteInBracketThenUndo(benchmark::State& state, bool measureUndo)
{
    auto book = MakeBook(state.range(0));
    std::vector<int32_t> rids;
    for (int32_t rid = book->firstRid(-3); rid > 0; rid = book->nextRid(rid)) rids.push_back(rid);
    const Value relation = Value::OfText(u"友人");
    for (auto _ : state) {
        // Both halves run in each iteration and only one is timed. The undo returns item 17 to its
        // former state, so the next round writes to the same starting point.
        if (measureUndo) state.PauseTiming();
        book->startUndo();
        for (int32_t rid : rids) book->writeItem(rid, 17, relation);
        book->endUndo();
        if (measureUndo) state.ResumeTiming();
        else state.PauseTiming();
        book->undo();
        // Restarts the timer before the iteration ends, so that each pause has its matching
        // resume.
        if (!measureUndo) state.ResumeTiming();
    }
    PerRecord(state);
}

void WriteOneItemInBracket(benchmark::State& state) { WriteInBracketThenUndo(state, false); }
BENCHMARK(WriteOneItemInBracket)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void UndoTheBracket(benchmark::State& state) { WriteInBracketThenUndo(state, true); }
BENCHMARK(UndoTheBracket)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The baseline writes a column and restores it from the saved old texts.
void WriteRowsThenRestore(benchmark::State& state, bool measureRestore)
{
    Rows rows = MakeRows(state.range(0), ColumnCount());
    const std::u16string relation = u"友人";
    std::vector<std::u16string> saved;
    for (auto _ : state) {
        if (measureRestore) state.PauseTiming();
        saved.clear();
        for (auto& row : rows) {
            // Index 5 is the first column MakeRows leaves empty, so the saved texts are empty
            // strings.
            saved.push_back(row[5]);
            row[5] = relation;
        }
        if (measureRestore) state.ResumeTiming();
        else state.PauseTiming();
        // Moving empties the saved strings, which is why the list is cleared and filled again in
        // the next round.
        for (size_t i = 0; i < rows.size(); ++i) rows[i][5] = std::move(saved[i]);
        if (!measureRestore) state.ResumeTiming();
    }
    PerRecord(state);
}

void WriteRowsBaseline(benchmark::State& state) { WriteRowsThenRestore(state, false); }
BENCHMARK(WriteRowsBaseline)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void RestoreRowsBaseline(benchmark::State& state) { WriteRowsThenRestore(state, true); }
BENCHMARK(RestoreRowsBaseline)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
