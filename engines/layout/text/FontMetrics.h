#pragma once
// Text is measured through this interface so that layout does not depend on
// installed fonts. On Windows the drawing library supplies one over GDI; the
// host build and the tests use the fixed-pitch table below.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layout/core/DisplayList.h"

namespace qn::pcx::text {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Advance of ch along the line at character size `size` (0.01 mm) in the
    // face, weight and slant of `font` (an empty face is the engine's
    // default). Vertical text uses the advance of the vertical form. The
    // font's scales are the layout's business, not the metrics'.
    virtual std::int32_t Advance(char16_t ch, std::int32_t size, bool vertical, const RunFont& font) const = 0;
};

// Deterministic metrics: full-width characters take one em, half-width ones
// (ASCII, accented Latin letters and half-width katakana) half an em, in both directions. A face can
// be given pitches of its own so that tests can tell which face measured.
class FixedPitchMetrics final : public FontMetrics {
public:
    // Widths in percent of the em.
    struct Pitch {
        std::int32_t full = 100;
        std::int32_t half = 50;
        std::int32_t boldExtra = 0;  // added to both in bold
    };
    void SetFacePitch(std::u16string_view face, Pitch pitch);
    std::int32_t Advance(char16_t ch, std::int32_t size, bool vertical, const RunFont& font) const override;

private:
    std::vector<std::pair<std::u16string, Pitch>> faces_;
};

bool IsHalfWidth(char16_t ch);

}  // namespace qn::pcx::text
