#pragma once
// Text metrics from the installed fonts through GDI. Each run is measured in
// its own face, weight and slant; vertical text with the "@" face, whose
// glyphs are turned so that their advances run down the column. Advances are
// measured once per character at a large reference height and scaled, so
// layout does not depend on the screen's resolution.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "layout/text/FontMetrics.h"

namespace qn::pcx::text {

class GdiFontMetrics final : public FontMetrics {
public:
    // defaultFace measures runs that name no face.
    explicit GdiFontMetrics(std::u16string defaultFace);
    ~GdiFontMetrics() override;
    GdiFontMetrics(const GdiFontMetrics&) = delete;
    GdiFontMetrics& operator=(const GdiFontMetrics&) = delete;

    std::int32_t Advance(char16_t ch, std::int32_t size, bool vertical, const RunFont& font) const override;
    const std::u16string& DefaultFace() const { return defaultFace_; }

    // Faces whose measuring fonts are kept at once; the least recently used
    // one is dropped beyond this.
    static constexpr std::size_t kKeptFaces = 16;

private:
    class Measurer;
    // Advance at the reference height, in font units; -1 when GDI failed.
    // A character the face has no glyph for is measured in the default
    // face, which the painter draws it with.
    std::int32_t Measure(char16_t ch, bool vertical, const RunFont& font) const;
    Measurer& MeasurerFor(std::u16string_view face, bool bold, bool italic, bool vertical) const;

    std::u16string defaultFace_;
    mutable std::list<std::unique_ptr<Measurer>> measurers_;  // most recent first
};

// Makes the engine measure with the real fonts from now on.
void InstallGdiMetrics();

}  // namespace qn::pcx::text
