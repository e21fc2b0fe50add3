#pragma once
// value * numerator / denominator in 64 bits, rounded half away from zero as
// the Windows MulDiv does; -1 for a zero denominator, as MulDiv answers.
#include <cstdint>

namespace qn::ctl {

constexpr std::int32_t ScaledValue(std::int32_t value, std::int32_t numerator, std::int32_t denominator)
{
    if (denominator == 0)
        return -1;
    const std::int64_t product = std::int64_t{value} * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t a = product < 0 ? -product : product;
    const std::int64_t d = denominator < 0 ? -std::int64_t{denominator} : std::int64_t{denominator};
    const std::int64_t q = (a + d / 2) / d;
    const std::int64_t result = negative ? -q : q;
    if (result > INT32_MAX || result < INT32_MIN)
        return -1;
    return static_cast<std::int32_t>(result);
}

}  // namespace qn::ctl
