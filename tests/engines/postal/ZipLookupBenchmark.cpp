// Lookups on the full dictionary against a std::unordered_map of the same
// codes and addresses, measured in the same run; and the open time.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "postal/core/ZipDictionary.h"
#include "postal/core/ZipLookup.h"

using namespace qn::postal;

namespace {

// Both counts are upper limits for the sample lists; the lookup functions take their item counts
// from the lists themselves.
constexpr std::size_t kCodeLookups = 100000;
constexpr std::size_t kAddressLookups = 10000;

// Sample inputs and baseline maps built from one opened dictionary, so both sides of a comparison
// look up the same data.
struct Fixture {
    CZipDictionary dictionary;
    std::vector<std::u16string> codes;      // as the user types them
    std::vector<std::u16string> addresses;  // towns with one code, with a house number
    std::unordered_map<std::uint32_t, std::u16string> codeMap;
    std::unordered_map<std::u16string, std::uint32_t> addressMap;

    Fixture()
    {
        // If the file does not open, the lists and maps stay empty and the lookup loops have
        // nothing to run over.
        if (dictionary.OpenFile(PC_POSTAL_FULL_DICTIONARY) != OpenStatus::Ok) {
            return;
        }
        const CZipLookup z(dictionary);
        // Spreads the sample over the whole dictionary: 250000 codes give a step of 2. With fewer
        // than 100000 codes the division gives 0, and max raises it to 1 so that the index still
        // advances.
        const std::size_t stepCodes = std::max<std::size_t>(1, dictionary.CodeCount() / kCodeLookups);
        // The loop ends on the number collected, not on the index. The modulo wraps round, so a
        // small dictionary repeats codes in the list, while emplace keeps one map entry for each.
        for (std::size_t i = 0; codes.size() < kCodeLookups; i = (i + stepCodes) % dictionary.CodeCount()) {
            const CodeRecord c = dictionary.Code(static_cast<std::uint32_t>(i));
            codes.push_back(FormatPostalCode(c.code));
            codeMap.emplace(c.code, z.PlaceAddress(c.place, true));
        }
        for (std::uint32_t i = 0; i < dictionary.PlaceCount() && addresses.size() < kAddressLookups; i += 7) {
            const PlaceRecord p = dictionary.Place(i);
            // Only a level 3 place with a single code has one certain answer, which the baseline
            // map can store.
            if (p.level == 3 && p.codeCount == 1) {
                const std::u16string a = z.PlaceAddress(i, true);
                // The suffix is five UTF-16 units long, and AddressToCodeUnorderedMap cuts off
                // exactly 5. Change both together.
                addresses.push_back(a + u"1-2-3");
                addressMap.emplace(a, dictionary.Code(dictionary.PlaceCode(p.codeFirst)).code);
            }
        }
    }
};

// Built on the first call and then shared. The benchmarks call it before their timing loop, so
// building the maps is not measured.
Fixture& Data()
{
    static Fixture f;
    return f;
}

void CodeToAddress(benchmark::State& state)
{
    Fixture& f = Data();
    const CZipLookup z(f.dictionary);
    for (auto _ : state) {
        // One iteration walks the whole list, so the reported time is for all codes together;
        // SetItemsProcessed gives the rate per lookup.
        for (const auto& code : f.codes) {
            benchmark::DoNotOptimize(z.AddressOfCode(code, true));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * f.codes.size()));
}
BENCHMARK(CodeToAddress)->Unit(benchmark::kMillisecond);

void CodeToAddressUnorderedMap(benchmark::State& state)
{
    Fixture& f = Data();
    for (auto _ : state) {
        for (const auto& code : f.codes) {
            // Parsing is timed here too, because both sides start from the text as typed.
            const auto parsed = ParsePostalCode(code);
            const auto it = f.codeMap.find(parsed.value_or(0));
            // The conditional yields a string by value, so a hit pays for a copy of the address.
            benchmark::DoNotOptimize(it == f.codeMap.end() ? std::u16string() : it->second);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * f.codes.size()));
}
BENCHMARK(CodeToAddressUnorderedMap)->Unit(benchmark::kMillisecond);

void AddressToCode(benchmark::State& state)
{
    Fixture& f = Data();
    const CZipLookup z(f.dictionary);
    for (auto _ : state) {
        for (const auto& a : f.addresses) {
            benchmark::DoNotOptimize(z.CodeOfAddress(a, true, true));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * f.addresses.size()));
}
BENCHMARK(AddressToCode)->Unit(benchmark::kMillisecond);

void AddressToCodeUnorderedMap(benchmark::State& state)
{
    // The baseline knows where the place ends; the dictionary has to find it.
    Fixture& f = Data();
    for (auto _ : state) {
        for (const auto& a : f.addresses) {
            const auto it = f.addressMap.find(a.substr(0, a.size() - 5));
            benchmark::DoNotOptimize(it == f.addressMap.end() ? 0u : it->second);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * f.addresses.size()));
}
BENCHMARK(AddressToCodeUnorderedMap)->Unit(benchmark::kMillisecond);

void OpenDictionary(benchmark::State& state)
{
    for (auto _ : state) {
        // A new object in each iteration makes every pass a full open, with the destructor inside
        // the measured time.
        CZipDictionary d;
        benchmark::DoNotOptimize(d.OpenFile(PC_POSTAL_FULL_DICTIONARY));
    }
}
BENCHMARK(OpenDictionary)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
