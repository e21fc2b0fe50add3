// Laying out the addressee side of 1,000 different records (postal code,
// address and name frames), against copying the same strings in the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "layout/text/AddressLayout.h"

using namespace qn::pcx;
using namespace qn::pcx::text;

namespace {

struct Card {
    AddressElements postal, address, name;
};

std::u16string Digits(int n, int width)
{
    std::u16string s(static_cast<std::size_t>(width), u'0');
    for (int i = width - 1; i >= 0; --i, n /= 10)
        s[static_cast<std::size_t>(i)] = static_cast<char16_t>(u'0' + n % 10);
    return s;
}

const std::vector<Card>& Cards()
{
    static const std::vector<Card> cards = [] {
        const std::u16string towns[] = {u"東京都千代田区霞が関", u"大阪府大阪市北区梅田", u"北海道札幌市中央区北一条西",
                                        u"神奈川県横浜市港北区新横浜", u"福岡県福岡市博多区博多駅前"};
        const std::u16string buildings[] = {u"", u"中央ビル", u"グランドメゾン", u"ABCタワー", u"第二コーポ"};
        const std::u16string families[] = {u"山田", u"佐藤", u"鈴木", u"高橋", u"田中", u"渡辺", u"伊藤"};
        const std::u16string givens[] = {u"太郎", u"花子", u"一郎", u"さくら", u"健太", u"美咲", u"翔"};
        std::vector<Card> out;
        for (int i = 0; i < 1000; ++i) {
            Card c;
            c.postal = {{0, 0, Digits(100 + i, 3) + u"-" + Digits(i * 7, 4)}};
            c.address = {{1, 0, towns[i % 5] + Digits(i % 9 + 1, 1) + u"-" + Digits(i % 30 + 1, 2) + u"-" +
                                    Digits(i % 17 + 1, 2)},
                         {1, 1, buildings[i % 5].empty() ? u"" : buildings[i % 5] + Digits(i % 900 + 100, 3) + u"号室"}};
            c.name = {{5, 0, families[i % 7] + u" " + givens[(i / 7) % 7]}, {6, 0, u"様"}};
            if (i % 3 == 0)
                c.name.push_back({5, 1, givens[(i + 3) % 7]});
            if (i % 4 == 0) {
                c.name.push_back({2, 0, u"(株)" + families[(i + 1) % 7] + u"商事"});
                c.name.push_back({3, 0, u"営業部"});
            }
            out.push_back(std::move(c));
        }
        return out;
    }();
    return cards;
}

void BM_LayoutAddresseeSide(benchmark::State& state)
{
    const auto& cards = Cards();
    PcxAreaRecord postal = texttest::AddressRecord(0, {4430, 1200, 9200, 2000});
    postal.charSize = 0;
    const PcxAreaRecord address = texttest::AddressRecord(1, texttest::kAddressFrame);
    PcxAreaRecord name = texttest::AddressRecord(2, texttest::kNameFrame);
    name.charSize = 0;
    name.companyFlag = 1;
    const AddressContext context;
    const FixedPitchMetrics metrics;
    DisplayList list;
    for (auto _ : state) {
        for (const Card& c : cards) {
            list.Clear();
            LayoutAddressSideArea(postal, c.postal, context, metrics, list);
            LayoutAddressSideArea(address, c.address, context, metrics, list);
            LayoutAddressSideArea(name, c.name, context, metrics, list);
            benchmark::DoNotOptimize(list.runs.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cards.size()));
}
BENCHMARK(BM_LayoutAddresseeSide)->Unit(benchmark::kMillisecond);

// Baseline: the same strings copied once per card.
void BM_CopyCardStrings(benchmark::State& state)
{
    const auto& cards = Cards();
    for (auto _ : state) {
        for (const Card& c : cards) {
            Card copy = c;
            benchmark::DoNotOptimize(copy.name.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cards.size()));
}
BENCHMARK(BM_CopyCardStrings)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
