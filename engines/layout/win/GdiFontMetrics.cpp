/*
 * Measures character advances with GDI and scales them to the size asked for. Advance calls
 * Measure, which picks a face and gets its Measurer from MeasurerFor, a list kept in order of last
 * use. Each Measurer holds one selected font and remembers the advances it has measured.
 * InstallGdiMetrics makes one such object the engine's metrics.
 */
#include "layout/win/GdiFontMetrics.h"

#include <windows.h>

#include <utility>

#include "layout/text/AreaTypesetting.h"
#include "layout/text/TextLayout.h"

namespace qn::pcx::text {

namespace {

constexpr int kReferenceHeight = 1000;  // em height in logical units

}  // namespace

// One memory DC holding the font of one face, weight, slant and direction,
// with the advances it has measured.
class GdiFontMetrics::Measurer {
public:
    Measurer(std::u16string face, bool bold, bool italic, bool vertical)
        : face_(std::move(face)), bold_(bold), italic_(italic), vertical_(vertical)
    {
        dc_ = CreateCompatibleDC(nullptr);
        LOGFONTW lf{};
        // A negative height asks GDI for the em height, without internal leading, so advances are
        // in thousandths of the em.
        lf.lfHeight = -kReferenceHeight;
        lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = italic ? TRUE : FALSE;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfQuality = ANTIALIASED_QUALITY;
        std::u16string name = vertical ? u"@" + face_ : face_;
        // A face name has room for LF_FACESIZE - 1 characters and a null, which the zeroed
        // structure already supplies.
        if (name.size() >= LF_FACESIZE)
            name.resize(LF_FACESIZE - 1);
        for (std::size_t i = 0; i < name.size(); ++i)
            lf.lfFaceName[i] = static_cast<wchar_t>(name[i]);
        font_ = CreateFontIndirectW(&lf);
        // old_ is set only when both the DC and the font exist and the selection worked, so it
        // also tells Advance whether it can measure.
        if (dc_ && font_)
            old_ = SelectObject(dc_, font_);
    }
    ~Measurer()
    {
        // The font has to leave the DC before it is deleted, since GDI does not delete an object
        // that is still selected.
        if (dc_ && old_)
            SelectObject(dc_, old_);
        if (font_)
            DeleteObject(font_);
        if (dc_)
            DeleteDC(dc_);
    }
    Measurer(const Measurer&) = delete;
    Measurer& operator=(const Measurer&) = delete;

    bool Is(std::u16string_view face, bool bold, bool italic, bool vertical) const
    {
        return face_ == face && bold_ == bold && italic_ == italic && vertical_ == vertical;
    }

    struct Measured {
        std::int32_t units = -1;
        bool missing = false;  // the face has no glyph for it
    };

    Measured Advance(char16_t ch)
    {
        if (const auto it = cache_.find(ch); it != cache_.end())
            return it->second;
        Measured m;
        if (dc_ && old_) {
            const wchar_t text[1] = {static_cast<wchar_t>(ch)};
            // The "@" face lies its glyphs on their side, so the extent along
            // its baseline is the advance down the column.
            SIZE extent{};
            if (GetTextExtentPoint32W(dc_, text, 1, &extent))
                m.units = extent.cx;
            WORD index = 0;
            m.missing = GetGlyphIndicesW(dc_, text, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == 1 && index == 0xFFFF;
        }
        // Failures are remembered too, with units -1, so a character that could not be measured is
        // not tried again by this Measurer.
        cache_.emplace(ch, m);
        return m;
    }

private:
    std::u16string face_;
    bool bold_, italic_, vertical_;
    HDC dc_ = nullptr;
    HFONT font_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::unordered_map<char16_t, Measured> cache_;
};

GdiFontMetrics::GdiFontMetrics(std::u16string defaultFace) : defaultFace_(std::move(defaultFace)) {}
GdiFontMetrics::~GdiFontMetrics() = default;

GdiFontMetrics::Measurer& GdiFontMetrics::MeasurerFor(std::u16string_view face, bool bold, bool italic,
                                                      bool vertical) const
{
    for (auto it = measurers_.begin(); it != measurers_.end(); ++it) {
        if ((*it)->Is(face, bold, italic, vertical)) {
            // Moves the entry to the front without copying it, which keeps the list in order of
            // last use.
            measurers_.splice(measurers_.begin(), measurers_, it);
            return *measurers_.front();
        }
    }
    measurers_.push_front(std::make_unique<Measurer>(std::u16string(face), bold, italic, vertical));
    // The new entry is at the front, so the one dropped is the least recently used. A reference
    // from an earlier call may end here, so use it before calling again.
    if (measurers_.size() > kKeptFaces)
        measurers_.pop_back();
    return *measurers_.front();
}

std::int32_t GdiFontMetrics::Measure(char16_t ch, bool vertical, const RunFont& font) const
{
    const std::u16string_view face = font.face.empty() ? std::u16string_view(defaultFace_) : font.face;
    const Measurer::Measured own = MeasurerFor(face, font.bold, font.italic, vertical).Advance(ch);
    // The default face has no further fallback, so its own result stands even when the glyph is
    // missing.
    if (!own.missing || face == defaultFace_)
        return own.units;
    return MeasurerFor(defaultFace_, font.bold, font.italic, vertical).Advance(ch).units;
}

std::int32_t GdiFontMetrics::Advance(char16_t ch, std::int32_t size, bool vertical, const RunFont& font) const
{
    const std::int32_t units = Measure(ch, vertical, font);
    // A face GDI cannot measure still lays out, with the fixed pitch.
    if (units <= 0)
        return FixedPitchMetrics().Advance(ch, size, vertical, font);
    // Adding half the divisor rounds to nearest: 333 units at size 350 give (116550 + 500) / 1000
    // = 117. The product is taken in 64 bits so that large sizes do not overflow.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(units) * size + kReferenceHeight / 2) /
                                     kReferenceHeight);
}

void InstallGdiMetrics()
{
    // Static because the engine is given a pointer, which must stay valid after this function
    // returns; repeated calls install the same object.
    static const GdiFontMetrics metrics{std::u16string(kStandardJapaneseFace)};
    SetEngineMetrics(&metrics);
}

}  // namespace qn::pcx::text
