// Costs of the container next to a baseline measured in the same run: saving
// and opening a large payload against copying its bytes once, and the
// password check at the default key-derivation cost.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "viewsupport/core/DocContainer.h"

using namespace qn::vda;

namespace {

// The contents are the same in every run. The shifted term adds one every 512 bytes: byte 0 is 0
// and byte 512 is 1, where i * 131 alone would repeat every 256 bytes.
std::vector<std::uint8_t> Payload(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 131 + (i >> 9));
    return bytes;
}

void BM_CopyBaseline(benchmark::State& state)
{
    const auto payload = Payload(static_cast<std::size_t>(state.range(0)));
    std::vector<std::uint8_t> copy(payload.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), payload.data(), payload.size());
        // Marks the copy as used, so the optimizer cannot drop the memcpy.
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CopyBaseline)->Arg(1 << 20)->Arg(32 << 20);

void BM_SerializeAndReadBack(benchmark::State& state)
{
    ContainerWriter w(u"AddressV4.0");
    w.SetText(PropTag::Title, u"住所録");
    // The writer is filled before the loop, so building the payload is not timed.
    w.AddStream(kDataStream, Payload(static_cast<std::size_t>(state.range(0))));
    std::vector<std::uint8_t> bytes, out;
    for (auto _ : state) {
        w.Serialize(bytes);
        // Each round opens a new reader, while bytes and out stay outside the loop and can reuse
        // their storage.
        ContainerReader r;
        if (r.OpenMemory(bytes) != ContainerError::Ok || r.ReadStream(kDataStream, out) != ContainerError::Ok)
            state.SkipWithError("round trip failed");
        benchmark::DoNotOptimize(out.data());
    }
    // Counts the payload once per round, as the baseline does, so the two rates compare directly.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SerializeAndReadBack)->Arg(1 << 20)->Arg(32 << 20);

void BM_PasswordCheckDefaultCost(benchmark::State& state)
{
    ContainerWriter w(u"AddressV4.0");
    // No iteration count is passed, which selects the default cost. Only CheckPassword runs inside
    // the timed loop.
    w.SetPassword(u"password");
    std::vector<std::uint8_t> bytes;
    w.Serialize(bytes);
    ContainerReader r;
    r.OpenMemory(bytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(r.CheckPassword(u"password"));
}
BENCHMARK(BM_PasswordCheckDefaultCost)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
