#pragma once
// Draws glyph runs of a display list with GDI. Every glyph goes to the cell
// the layout gave it: upright glyphs and vertical forms of vertical runs
// through the "@" face of the run's font, turned half-width characters
// through the plain face turned a quarter, 縦中横 side by side in one cell.
#include <windows.h>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "layout/core/DisplayList.h"
#include "layout/win/PaintScale.h"

namespace qn::pcx {

class GlyphPainter {
public:
    // defaultFace draws runs that name no face.
    explicit GlyphPainter(std::u16string defaultFace);
    ~GlyphPainter();
    GlyphPainter(const GlyphPainter&) = delete;
    GlyphPainter& operator=(const GlyphPainter&) = delete;

    void Paint(HDC dc, const PaintScale& scale, const GlyphRun& run);

    // Fonts kept at once; the least recently used is deleted beyond this.
    static constexpr std::size_t kKeptFonts = 24;

private:
    struct FontKey {
        std::u16string face;
        bool bold, italic;
        int height, width, escapement;
        bool vertical;
        bool operator==(const FontKey&) const = default;
    };
    struct Font {
        FontKey key;
        HFONT font;
        int ascent;  // device pixels above the baseline, internal leading left out
    };
    const Font& FontFor(HDC dc, const FontKey& key);
    // The key to draw ch with: a face without a glyph for it (a Western or
    // symbol face chosen for Japanese text) leaves it to the default face.
    // GDI's own stand-in would put it on the chosen face's baseline, which in
    // a tall face lies far from the cell.
    FontKey WithGlyphFor(HDC dc, FontKey key, char16_t ch);
    // The installed family a face name stands for: "@" names do not pass
    // through the font substitutes, so the vertical face is built on it.
    const std::u16string& FamilyOf(HDC dc, const std::u16string& face);

    // Upright glyphs of a vertical run waiting to be drawn as one string:
    // the font, the first glyph's start and each glyph's step to the next.
    struct ColumnText {
        HFONT font = nullptr;
        int x = 0, y = 0, lastY = 0;
        std::u16string text;
        std::vector<INT> advances;
    };
    static bool IsBlankGlyph(const Glyph& glyph);
    FontKey UprightVerticalKey(const PaintScale& scale, const GlyphRun& run) const;
    // Adds an upright glyph of a vertical run to the column (drawing the
    // column first when the glyph does not continue it); false for glyphs
    // drawn alone.
    bool PlaceInColumn(HDC dc, const PaintScale& scale, const GlyphRun& run, const Glyph& glyph, ColumnText& column);
    void DrawColumn(HDC dc, ColumnText& column);
    void PaintGlyph(HDC dc, const PaintScale& scale, const GlyphRun& run, const Glyph& glyph);
    // Upright text in the plain face centred on the device point (cx, cy).
    void DrawCentred(HDC dc, const FontKey& key, double cx, double cy, const std::u16string& text);

    std::u16string defaultFace_;
    std::list<Font> fonts_;
    std::list<std::pair<std::u16string, std::u16string>> families_;
};

}  // namespace qn::pcx
