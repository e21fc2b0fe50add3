#include "layout/text/FontMetrics.h"

namespace qn::pcx::text {

bool IsHalfWidth(char16_t ch)
{
    return (ch >= 0x20 && ch <= 0x7E) || (ch >= 0xFF61 && ch <= 0xFF9F);
}

std::int32_t FixedPitchMetrics::Advance(char16_t ch, std::int32_t size, bool) const
{
    return IsHalfWidth(ch) ? size / 2 : size;
}

}  // namespace qn::pcx::text
