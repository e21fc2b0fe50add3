#pragma once
// Text is measured through this interface so that layout does not depend on
// installed fonts. On Windows the drawing library supplies one over GDI; the
// host build and the tests use the fixed-pitch table below.
#include <cstdint>

namespace qn::pcx::text {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Advance of ch along the line at character size `size` (0.01 mm).
    // Vertical text uses the advance of the vertical form.
    virtual std::int32_t Advance(char16_t ch, std::int32_t size, bool vertical) const = 0;
};

// Deterministic metrics: full-width characters take one em, half-width ones
// (ASCII and half-width katakana) half an em, in both directions.
class FixedPitchMetrics final : public FontMetrics {
public:
    std::int32_t Advance(char16_t ch, std::int32_t size, bool vertical) const override;
};

bool IsHalfWidth(char16_t ch);

}  // namespace qn::pcx::text
