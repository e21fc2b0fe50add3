#include "layout/text/FontMetrics.h"

namespace qn::pcx::text {

bool IsHalfWidth(char16_t ch)
{
    // Accented Latin letters (Latin-1, Latin Extended-A/B) are set like the
    // ASCII ones; × and ÷ are the full-width signs of Japanese fonts.
    return (ch >= 0x20 && ch <= 0x7E) || (ch >= 0xFF61 && ch <= 0xFF9F) ||
           (ch >= 0x00C0 && ch <= 0x024F && ch != 0x00D7 && ch != 0x00F7);
}

void FixedPitchMetrics::SetFacePitch(std::u16string_view face, Pitch pitch)
{
    for (auto& [name, p] : faces_) {
        if (name == face) {
            p = pitch;
            return;
        }
    }
    faces_.emplace_back(std::u16string(face), pitch);
}

std::int32_t FixedPitchMetrics::Advance(char16_t ch, std::int32_t size, bool, const RunFont& font) const
{
    Pitch pitch;
    for (const auto& [name, p] : faces_)
        if (name == font.face)
            pitch = p;
    std::int32_t percent = IsHalfWidth(ch) ? pitch.half : pitch.full;
    if (font.bold)
        percent += pitch.boldExtra;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(size) * percent / 100);
}

}  // namespace qn::pcx::text
