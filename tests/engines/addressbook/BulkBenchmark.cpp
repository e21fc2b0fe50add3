// Replace-all and the duplicate check over a book of 30,000 records (the
// book's limit), each beside a plain loop over the same texts in the same
// run: std::u16string find-and-replace, and std::sort of the same keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "addressbook/core/BulkEdit.h"
#include "addressbook/core/SearchReplace.h"
#include "addressbook/core/TextMatch.h"
#include "SampleBook.h"

using namespace qn::adl;

namespace {

constexpr int kRecords = 30000;
constexpr int kAddress1 = 34;

// Every 40th person is entered a second time, the way an import differs
// from a hand-typed entry: no blank in the name, the reading in hiragana,
// the house number in full width.
Book& BookOfTheLimit()
{
    static std::unique_ptr<Book> book = [] {
        using adltest::kAddresses, adltest::kGivenNames, adltest::kSurnames;
        auto b = std::make_unique<Book>(Book::Clock{}, kRecords);
        for (int i = 0; i < kRecords; ++i) {
            const bool twin = i % 40 == 39;
            const int person = twin ? i - 20 : i;
            const auto& s = kSurnames[static_cast<size_t>(person * 7) % std::size(kSurnames)];
            const auto& g = kGivenNames[static_cast<size_t>(person * 11 / 3) % std::size(kGivenNames)];
            const auto& a = kAddresses[static_cast<size_t>(person * 5) % std::size(kAddresses)];
            std::u16string name = std::u16string(s.name) + (twin ? u"" : u"　") + g.name;
            std::u16string reading = std::u16string(s.reading) + u" " + g.reading;
            std::u16string address = a.line1;
            address.push_back(u'-');
            for (char c : std::to_string(person % 97 + 1))
                address.push_back(static_cast<char16_t>(c));
            if (twin) {
                for (char16_t& c : reading)
                    if (c >= u'ァ' && c <= u'ヶ') c = static_cast<char16_t>(c - 0x60);
                for (char16_t& c : address)
                    if (c >= u'0' && c <= u'9') c = static_cast<char16_t>(c - u'0' + u'０');
            }
            b->writeItems(0, {{kItemName, Value::OfText(name)},
                              {kItemReading, Value::OfText(reading)},
                              {kAddress1, Value::OfText(address)}});
        }
        return b;
    }();
    return *book;
}

std::vector<std::u16string> Texts(Book& book, int item)
{
    std::vector<std::u16string> texts;
    for (int32_t rid : book.records().order()) {
        const Value* v = book.records().find(rid)->item(item);
        texts.push_back(v ? v->text : std::u16string{});
    }
    return texts;
}

// One undo step, as the program runs it; back and forth, so every round
// replaces the same number of cells.
void ReplaceAll(benchmark::State& state, unsigned fold)
{
    Book& book = BookOfTheLimit();
    SearchReplace search(book);
    bool flip = false;
    for (auto _ : state) {
        book.startUndo();
        search.start({kAddress1, std::u16string(flip ? u"大坂" : u"大阪"), std::u16string(flip ? u"大阪" : u"大坂"), true, 1, fold});
        book.jumpRecord(book.ridAt(1));
        benchmark::DoNotOptimize(search.replaceAll(true, false));
        book.endUndo();
        flip = !flip;
    }
}

void EngineReplaceAll(benchmark::State& state) { ReplaceAll(state, 0); }
BENCHMARK(EngineReplaceAll)->Unit(benchmark::kMillisecond);

// The search dialogs' default: width, kana and case differences ignored.
void EngineReplaceAllFolded(benchmark::State& state) { ReplaceAll(state, kFoldWidth | kFoldKana | kFoldCase); }
BENCHMARK(EngineReplaceAllFolded)->Unit(benchmark::kMillisecond);

void BaselineFindReplaceLoop(benchmark::State& state)
{
    std::vector<std::u16string> texts = Texts(BookOfTheLimit(), kAddress1);
    bool flip = false;
    for (auto _ : state) {
        const std::u16string from = std::u16string(flip ? u"大坂" : u"大阪");
        const std::u16string to = std::u16string(flip ? u"大阪" : u"大坂");
        int replaced = 0;
        for (std::u16string& text : texts)
            for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size())) {
                text.replace(at, from.size(), to);
                ++replaced;
            }
        benchmark::DoNotOptimize(replaced);
        flip = !flip;
    }
}
BENCHMARK(BaselineFindReplaceLoop)->Unit(benchmark::kMillisecond);

void EngineDuplicateCheck(benchmark::State& state)
{
    Book& book = BookOfTheLimit();
    std::vector<DuplicateGroup> groups;
    for (auto _ : state)
        benchmark::DoNotOptimize(BulkEdit(book).duplicates({kItemName, kAddress1}, groups));
    state.counters["groups"] = static_cast<double>(groups.size());
}
BENCHMARK(EngineDuplicateCheck)->Unit(benchmark::kMillisecond);

void BaselineSortKeys(benchmark::State& state)
{
    Book& book = BookOfTheLimit();
    const std::vector<std::u16string> names = Texts(book, kItemName);
    const std::vector<std::u16string> addresses = Texts(book, kAddress1);
    std::vector<std::u16string> keys;
    for (size_t i = 0; i < names.size(); ++i)
        keys.push_back(names[i] + u'\x1F' + addresses[i]);
    for (auto _ : state) {
        std::vector<std::u16string> copy = keys;
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BaselineSortKeys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
