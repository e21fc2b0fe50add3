// Saving and opening a 100,000-record book, and importing a 100,000-row
// Shift-JIS CSV, against splitting the same bytes into lines.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <map>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "addressbook/Adl.h"
#include "addressbook/core/Book.h"
#include "addressbook/core/BookFile.h"
#include "addressbook/core/CsvReader.h"
#include "addressbook/core/ImportSheet.h"
#include "misc/core/Cp932.h"
#include "runtime/core/SprArray.h"
#include "viewsupport/core/AtomicFile.h"

namespace {

using namespace qn::adl;
namespace fs = std::filesystem;

constexpr int kRecords = 100000;
const Book::Clock kToday = [] { return Date{2026, 12, 14}; };

std::u16string Num(int n)
{
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// The process's own folder of books and CSV files (tens of megabytes),
// removed when the process ends.
struct ScratchFolder {
    fs::path path = fs::temp_directory_path() / ("adl-bench-" + std::to_string(::getpid()));
    ScratchFolder() { fs::create_directories(path); }
    ~ScratchFolder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

fs::path Folder()
{
    static const ScratchFolder folder;
    return folder.path;
}

Book& BigBook()
{
    static Book book = [] {
        Book b(kToday, kRecords);
        for (int i = 0; i < kRecords; ++i)
            b.writeItems(0, {{kItemName, Value::OfText(u"山田太郎" + Num(i))},
                             {kItemReading, Value::OfText(u"ヤマダタロウ")},
                             {33, Value::OfText(u"100-0001")},
                             {34, Value::OfText(u"東京都千代田区千代田1-" + Num(i))},
                             {37, Value::OfText(u"03-1234-5678")},
                             {64, Value::OfDate({1980, 1 + i % 12, 1 + i % 28})}});
        return b;
    }();
    return book;
}

// About 15 MB: 100,000 rows of eight columns, as Excel saves Shift-JIS.
const std::string& CsvBytes(int rows)
{
    static std::map<int, std::string> cache;
    std::string& bytes = cache[rows];
    if (bytes.empty()) {
        std::u16string text = u"氏名,フリガナ,〒,住所1,住所2,TEL,生年月日,メモ\r\n";
        for (int i = 0; i < rows; ++i)
            text += u"山田太郎" + Num(i) + u",ヤマダタロウ,100-0001,東京都千代田区千代田一丁目" + Num(i) +
                    u"番地,皇居外苑マンション１０１号室,03-1234-5678,1980/4/1,\"備考、" + Num(i) +
                    u"　ご挨拶状の送付先として登録した方です\"\r\n";
        bytes = qn::misc::Utf16ToCp932(text);
    }
    return bytes;
}

void SaveBook(benchmark::State& state)
{
    Book& b = BigBook();
    const std::u16string path = (Folder() / "big.qnr").u16string();
    for (auto _ : state)
        if (BookFile::Save(b, path, {}) != 0) state.SkipWithError("save");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fs::file_size(path)));
}
BENCHMARK(SaveBook)->Unit(benchmark::kMillisecond);

void OpenBook(benchmark::State& state)
{
    const std::u16string path = (Folder() / "open.qnr").u16string();
    BookFile::Save(BigBook(), path, {});
    for (auto _ : state) {
        Book b(kToday, kRecords);
        BookFileInfo info;
        if (BookFile::Load(path, u"", b, info) != 0 || b.recordCount(-2) != kRecords) state.SkipWithError("load");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fs::file_size(path)));
}
BENCHMARK(OpenBook)->Unit(benchmark::kMillisecond);

// The baseline: the same bytes split into lines and nothing else.
void PlainLineSplit(benchmark::State& state)
{
    const std::string& bytes = CsvBytes(kRecords);
    for (auto _ : state) {
        std::size_t lines = 0;
        const char* p = bytes.data();
        const char* end = p + bytes.size();
        while (const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
            ++lines;
            p = static_cast<const char*>(nl) + 1;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(PlainLineSplit)->Unit(benchmark::kMillisecond);

// Decode and parse alone: the reader's share of the import.
void ReadCsv(benchmark::State& state)
{
    const std::string& bytes = CsvBytes(kRecords);
    for (auto _ : state) {
        CsvReport report;
        if (CsvReader::ReadTable(bytes, report).rowCount() != kRecords + 1) state.SkipWithError("read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(ReadCsv)->Unit(benchmark::kMillisecond);

// Decode, parse and enter all 100,000 rows into a book that may hold them.
// A book filled by the CSV import of the benchmark's records.
std::unique_ptr<Book> ImportedBook(const std::string& bytes, benchmark::State& state)
{
    static const std::vector<int> order = {14, 15, 33, 34, 35, 37, 64, 36};
    auto b = std::make_unique<Book>(kToday, kRecords + 1);
    CsvReport report;
    ImportSheet sheet;
    sheet.set(CsvReader::ReadTable(bytes, report));
    int entered = 0;
    TransferReport notes;
    if (sheet.enter(*b, order, true, {}, entered, notes) != 0 || entered != kRecords) state.SkipWithError("enter");
    return b;
}

void ImportCsv(benchmark::State& state)
{
    const std::string& bytes = CsvBytes(kRecords);
    for (auto _ : state) {
        auto b = ImportedBook(bytes, state);
        // An import goes into a book that stays open: closing the book (a
        // third of a round) is timed by CloseImportedBook, not here.
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(ImportCsv)->Unit(benchmark::kMillisecond);

// Closing a book the CSV import filled: what ImportCsv leaves out.
void CloseImportedBook(benchmark::State& state)
{
    const std::string& bytes = CsvBytes(kRecords);
    for (auto _ : state) {
        state.PauseTiming();
        auto b = ImportedBook(bytes, state);
        state.ResumeTiming();
        b.reset();
    }
}
BENCHMARK(CloseImportedBook)->Unit(benchmark::kMillisecond);

// The same through ADL_ReadCsv and ADL_EntryOrder, up to the book's record limit.
void ImportCsvThroughApi(benchmark::State& state)
{
    const std::string& bytes = CsvBytes(kMaxRecords);
    const fs::path file = Folder() / "in.csv";
    qn::vda::WriteFileAtomically(file, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    const std::u16string path = file.u16string();
    CSprData order;
    auto& list = order.MakeAssoc();
    int k = 0;
    for (int item : {14, 15, 33, 34, 35, 37, 64, 36}) list.Insert(qn::spr::Key::Int(++k)).SetLong(item);
    for (auto _ : state) {
        ADL_AppInit();
        if (ADL_ReadCsv(reinterpret_cast<const AdlChar*>(path.c_str())) != 0 || ADL_EntryOrder(1, order, 1, 0) != 0 ||
            ADL_GetRecordCount(-2, 0, 0) != kMaxRecords)
            state.SkipWithError("api import");
        ADL_DelTempSheet();
        ADL_AppTerm();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(ImportCsvThroughApi)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
