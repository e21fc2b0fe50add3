// A linear and a radial gradation over a postcard page at 300 dpi, each
// against a plain per-pixel interpolation loop between two colours over the
// same pixels in the same run (the loop computes the same position per pixel
// and mixes two colours, with no stops table and no shapes).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "misc/core/Gradient.h"

namespace {

constexpr int kWidth = 1181;
constexpr int kHeight = 1748;

std::vector<std::uint8_t>& Pixels()
{
    static std::vector<std::uint8_t> pixels(qn::misc::GradientRowBytes(kWidth) * kHeight);
    return pixels;
}

qn::misc::GradientDesc Desc(qn::misc::GradientType type)
{
    qn::misc::GradientDesc desc{};
    desc.typeMinus1 = static_cast<std::int16_t>(type);
    desc.angle = 30;
    desc.centerX = 40;
    desc.centerY = 60;
    desc.count = 3;
    desc.stops[0] = {0, 0, 0x0000FF};
    desc.stops[1] = {100, 0, 0xFF8000};
    desc.stops[2] = {40, 0, 0x00FFFF};
    return desc;
}

void Render(benchmark::State& state, qn::misc::GradientType type)
{
    const qn::misc::GradientDesc desc = Desc(type);
    for (auto _ : state) {
        qn::misc::RenderGradient(kWidth, kHeight, desc, Pixels().data());
        benchmark::DoNotOptimize(Pixels().data());
    }
}

// t in 0..1 per pixel, then two colours mixed; position as the shape does.
template <typename Position>
void PlainLoop(benchmark::State& state, Position position)
{
    const std::size_t rowBytes = qn::misc::GradientRowBytes(kWidth);
    for (auto _ : state) {
        std::uint8_t* pixels = Pixels().data();
        for (int y = 0; y < kHeight; ++y) {
            std::uint8_t* row = pixels + static_cast<std::size_t>(y) * rowBytes;
            for (int x = 0; x < kWidth; ++x) {
                const float t = position(x, y);
                row[x * 3] = static_cast<std::uint8_t>(255.0f * t);
                row[x * 3 + 1] = static_cast<std::uint8_t>(128.0f * t);
                row[x * 3 + 2] = static_cast<std::uint8_t>(255.0f - 255.0f * t);
            }
        }
        benchmark::DoNotOptimize(pixels);
    }
}

void LinearGradation(benchmark::State& state) { Render(state, qn::misc::GradientType::Linear); }
void RadialGradation(benchmark::State& state) { Render(state, qn::misc::GradientType::Radial); }

void BaselineLinearLoop(benchmark::State& state)
{
    const float dx = std::cos(0.5236f) / kWidth, dy = -std::sin(0.5236f) / kHeight;
    PlainLoop(state, [=](int x, int y) { return std::fmin(std::fmax(0.5f + x * dx + y * dy, 0.0f), 1.0f); });
}

void BaselineRadialLoop(benchmark::State& state)
{
    const float cx = 0.4f * kWidth, cy = 0.6f * kHeight;
    const float far = std::sqrt(cx * cx + cy * cy);
    PlainLoop(state, [=](int x, int y) {
        const float ddx = x - cx, ddy = y - cy;
        return std::fmin(std::sqrt(ddx * ddx + ddy * ddy) / far, 1.0f);
    });
}

}  // namespace

BENCHMARK(LinearGradation)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineLinearLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(RadialGradation)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineRadialLoop)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
