#include "layout/win/GdiFontMetrics.h"

#include <windows.h>

#include <utility>

#include "layout/text/AreaTypesetting.h"

namespace qn::pcx::text {
namespace {

constexpr int kReferenceHeight = 1000;  // em height in logical units

// One memory DC holding the font of one face and direction.
class MeasuringDc {
public:
    MeasuringDc(const std::u16string& face, bool vertical)
    {
        dc_ = CreateCompatibleDC(nullptr);
        LOGFONTW lf{};
        lf.lfHeight = -kReferenceHeight;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfQuality = ANTIALIASED_QUALITY;
        std::u16string name = vertical ? u"@" + face : face;
        if (name.size() >= LF_FACESIZE)
            name.resize(LF_FACESIZE - 1);
        for (std::size_t i = 0; i < name.size(); ++i)
            lf.lfFaceName[i] = static_cast<wchar_t>(name[i]);
        font_ = CreateFontIndirectW(&lf);
        if (dc_ && font_)
            old_ = SelectObject(dc_, font_);
    }
    ~MeasuringDc()
    {
        if (dc_ && old_)
            SelectObject(dc_, old_);
        if (font_)
            DeleteObject(font_);
        if (dc_)
            DeleteDC(dc_);
    }
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;

    std::int32_t Advance(char16_t ch) const
    {
        if (!dc_ || !old_)
            return -1;
        const wchar_t text[1] = {static_cast<wchar_t>(ch)};
        // The "@" face lies its glyphs on their side, so the extent along
        // its baseline is the advance down the column.
        SIZE extent{};
        if (!GetTextExtentPoint32W(dc_, text, 1, &extent))
            return -1;
        return extent.cx;
    }

private:
    HDC dc_ = nullptr;
    HFONT font_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

}  // namespace

GdiFontMetrics::GdiFontMetrics(std::u16string face) : face_(std::move(face)) {}
GdiFontMetrics::~GdiFontMetrics() = default;

std::int32_t GdiFontMetrics::Measure(char16_t ch, bool vertical) const
{
    const std::uint32_t key = static_cast<std::uint32_t>(ch) | (vertical ? 0x10000u : 0u);
    if (const auto it = cache_.find(key); it != cache_.end())
        return it->second;
    const MeasuringDc dc(face_, vertical);
    const std::int32_t units = dc.Advance(ch);
    cache_.emplace(key, units);
    return units;
}

std::int32_t GdiFontMetrics::Advance(char16_t ch, std::int32_t size, bool vertical) const
{
    const std::int32_t units = Measure(ch, vertical);
    // A face GDI cannot measure still lays out, with the fixed pitch.
    if (units <= 0)
        return FixedPitchMetrics().Advance(ch, size, vertical);
    return static_cast<std::int32_t>((static_cast<std::int64_t>(units) * size + kReferenceHeight / 2) /
                                     kReferenceHeight);
}

void InstallGdiMetrics()
{
    static const GdiFontMetrics metrics(u"ＭＳ 明朝");
    SetEngineMetrics(&metrics);
}

}  // namespace qn::pcx::text
