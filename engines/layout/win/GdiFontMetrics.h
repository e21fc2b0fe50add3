#pragma once
// Text metrics from the installed font through GDI. Vertical text is measured
// with the "@" face, whose glyphs are turned so that their advances run down
// the column. Advances are measured once per character at a large reference
// height and scaled, so layout does not depend on the screen's resolution.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "layout/text/FontMetrics.h"

namespace qn::pcx::text {

class GdiFontMetrics final : public FontMetrics {
public:
    explicit GdiFontMetrics(std::u16string face);
    ~GdiFontMetrics() override;
    GdiFontMetrics(const GdiFontMetrics&) = delete;
    GdiFontMetrics& operator=(const GdiFontMetrics&) = delete;

    std::int32_t Advance(char16_t ch, std::int32_t size, bool vertical) const override;
    const std::u16string& Face() const { return face_; }

private:
    // Advance at the reference height, in font units; -1 when GDI failed.
    std::int32_t Measure(char16_t ch, bool vertical) const;

    std::u16string face_;
    mutable std::unordered_map<std::uint32_t, std::int32_t> cache_;
};

// Makes the engine measure with the real default face from now on.
void InstallGdiMetrics();

}  // namespace qn::pcx::text
