// The displayed list on a 100,000-record book of generated Japanese names:
// a three-key sort, a text filter and a replace-all, each beside a plain
// std::stable_sort or linear scan of the same keys in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "addressbook/core/BookView.h"
#include "addressbook/core/SearchReplace.h"
#include "misc/core/Cp932.h"

using namespace qn::adl;

namespace {

constexpr int kRecords = 100000;
constexpr int kAddress1 = 34;

struct Word {
    const char* text;
    const char* reading;
};

const Word kSurnames[] = {{"佐藤", "さとう"}, {"鈴木", "すずき"}, {"高橋", "たかはし"}, {"田中", "たなか"},
                          {"伊藤", "いとう"}, {"渡辺", "わたなべ"}, {"山本", "やまもと"}, {"中村", "なかむら"},
                          {"小林", "こばやし"}, {"加藤", "かとう"}, {"吉田", "よしだ"}, {"山田", "やまだ"}};
const Word kGiven[] = {{"一郎", "いちろう"}, {"花子", "はなこ"}, {"健太", "けんた"}, {"美咲", "みさき"},
                       {"翔", "しょう"},     {"陽菜", "ひな"},   {"大輔", "だいすけ"}, {"由美", "ゆみ"},
                       {"誠", "まこと"},     {"愛", "あい"},     {"拓也", "たくや"}};
const char* const kPlaces[] = {"東京都港区", "大阪府大阪市北区", "愛知県名古屋市中区", "北海道札幌市中央区",
                               "福岡県福岡市博多区", "京都府京都市左京区", "神奈川県横浜市西区"};

std::u16string U(const char* s) { return qn::misc::Utf8ToUtf16(s); }

Book& BigBook()
{
    static std::unique_ptr<Book> book = [] {
        auto b = std::make_unique<Book>(Book::Clock{}, kRecords);
        for (int i = 0; i < kRecords; ++i) {
            const Word& s = kSurnames[(i * 7) % std::size(kSurnames)];
            const Word& g = kGiven[(i * 13) % std::size(kGiven)];
            const std::string number = std::to_string(i % 50 + 1) + "-" + std::to_string(i % 9 + 1);
            b->writeItems(0, {{kItemName, Value::OfText(U(s.text) + u"　" + U(g.text))},
                              {kItemReading, Value::OfText(U(s.reading) + u" " + U(g.reading))},
                              {kAddress1, Value::OfText(U(kPlaces[(i * 5) % std::size(kPlaces)]) + U(number.c_str()))}});
        }
        return b;
    }();
    return *book;
}

using Keys = std::tuple<std::u16string, std::u16string, std::u16string>;

std::vector<Keys> RawKeys(Book& book)
{
    std::vector<Keys> keys;
    for (int32_t rid : book.records().order()) {
        const Record& r = *book.records().find(rid);
        auto text = [&](int item) { return r.item(item) ? r.item(item)->text : std::u16string{}; };
        keys.emplace_back(text(kItemReading), text(kAddress1), text(kItemName));
    }
    return keys;
}

void EngineSortThreeKeys(benchmark::State& state)
{
    Book& book = BigBook();
    BookView view(book);
    for (auto _ : state) {
        view.sort({{kItemReading, 1, 2}, {kAddress1, 2, 2}, {kItemName, 1, 2}});
        benchmark::DoNotOptimize(book.ridAt(1));
    }
    view.cancelSort();
}
BENCHMARK(EngineSortThreeKeys)->Unit(benchmark::kMillisecond);

void BaselineStableSortThreeKeys(benchmark::State& state)
{
    const std::vector<Keys> keys = RawKeys(BigBook());
    for (auto _ : state) {
        std::vector<Keys> copy = keys;
        std::stable_sort(copy.begin(), copy.end(), [](const Keys& a, const Keys& b) {
            if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) < std::get<0>(b);
            if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) > std::get<1>(b);
            return std::get<2>(a) < std::get<2>(b);
        });
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BaselineStableSortThreeKeys)->Unit(benchmark::kMillisecond);

void EngineTextFilter(benchmark::State& state)
{
    Book& book = BigBook();
    BookView view(book);
    const std::u16string needle = U("大阪");
    for (auto _ : state) {
        view.filterText(1, {kAddress1, needle, 1, 0});
        benchmark::DoNotOptimize(book.recordCount(-3));
    }
    view.clearFilters(false, false, false);
}
BENCHMARK(EngineTextFilter)->Unit(benchmark::kMillisecond);

void BaselineLinearScan(benchmark::State& state)
{
    Book& book = BigBook();
    const std::u16string needle = U("大阪");
    for (auto _ : state) {
        std::vector<int32_t> hits;
        for (int32_t rid : book.records().order()) {
            const Value* v = book.records().find(rid)->item(kAddress1);
            if (v && v->text.find(needle) != std::u16string::npos) hits.push_back(rid);
        }
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BaselineLinearScan)->Unit(benchmark::kMillisecond);

void EngineReplaceAll(benchmark::State& state)
{
    Book& book = BigBook();
    SearchReplace search(book);
    bool flip = false;
    for (auto _ : state) {
        // Back and forth, so every round replaces the same number of cells.
        search.start({kAddress1, U(flip ? "大坂" : "大阪"), U(flip ? "大阪" : "大坂"), true, 1, 0});
        book.jumpRecord(book.ridAt(1));
        benchmark::DoNotOptimize(search.replaceAll(true, false));
        flip = !flip;
    }
}
BENCHMARK(EngineReplaceAll)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
