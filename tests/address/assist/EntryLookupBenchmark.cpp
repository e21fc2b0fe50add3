// The card's lookups as a user sets them off: a postal code typed, an address
// typed, a reading typed into a name field. Each postal lookup opens the
// dictionary and closes it again, so it is measured both ways: as the card
// calls it, and with the dictionary held open by someone else (the place
// popup holds it while shown), which leaves the lookup alone.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "address/assist/core/NameDictionary.h"
#include "address/assist/core/PostalEntry.h"
#include "postal/core/ZipLibrary.h"

using namespace qn::assist;

namespace {

const std::filesystem::path kFolder = std::filesystem::path(PC_POSTAL_FULL_DICTIONARY).parent_path();

const std::u16string kCodes[] = {u"5140006", u"510-0863", u"6048005", u"0600001", u"1000001", u"9071801"};
const std::u16string kAddresses[] = {u"三重県津市広明町13", u"京都市中京区河原町通三条上る恵比須町427",
                                     u"東京都千代田区千代田一丁目1番1号", u"北海道札幌市中央区北一条西2丁目"};

void CodeToAddressOpeningEachTime(benchmark::State& state) {
    CPostalEntry entry(kFolder, {});
    for (auto _ : state)
        for (const auto& code : kCodes)
            benchmark::DoNotOptimize(entry.AddressOfCode(code));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * std::size(kCodes)));
}
BENCHMARK(CodeToAddressOpeningEachTime)->Unit(benchmark::kMillisecond);

void CodeToAddressHeldOpen(benchmark::State& state) {
    CPostalEntry entry(kFolder, {});
    qn::postal::CZipLibrary::Instance().Open(kFolder);
    for (auto _ : state)
        for (const auto& code : kCodes)
            benchmark::DoNotOptimize(entry.AddressOfCode(code));
    qn::postal::CZipLibrary::Instance().Close();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * std::size(kCodes)));
}
BENCHMARK(CodeToAddressHeldOpen)->Unit(benchmark::kMicrosecond);

void AddressToCodeHeldOpen(benchmark::State& state) {
    CPostalEntry entry(kFolder, {});
    qn::postal::CZipLibrary::Instance().Open(kFolder);
    for (auto _ : state)
        for (const auto& address : kAddresses)
            benchmark::DoNotOptimize(entry.CodeOfAddress(address, u""));
    qn::postal::CZipLibrary::Instance().Close();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * std::size(kAddresses)));
}
BENCHMARK(AddressToCodeHeldOpen)->Unit(benchmark::kMicrosecond);

void OpenNameDictionary(benchmark::State& state) {
    for (auto _ : state) {
        CNameDictionary names;
        benchmark::DoNotOptimize(names.Open(PC_NAME_DICTIONARY));
    }
}
BENCHMARK(OpenNameDictionary)->Unit(benchmark::kMillisecond);

void NameByReadingPrefix(benchmark::State& state) {
    CNameDictionary names;
    names.Open(PC_NAME_DICTIONARY);
    const std::u16string keys[] = {u"ﾀ*", u"ﾀﾅ*", u"ﾀﾅｶ", u"ｽｽﾞｷ", u"ﾏｺﾄ"};
    for (auto _ : state)
        for (const auto& key : keys)
            benchmark::DoNotOptimize(names.Search(key, NameKind::Surname));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * std::size(keys)));
}
BENCHMARK(NameByReadingPrefix)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
