#pragma once
// Draws glyph runs of a display list with GDI. Every glyph goes to the cell
// the layout gave it: upright glyphs and vertical forms of vertical runs
// through the "@" face of the run's font, turned half-width characters
// through the plain face turned a quarter, 縦中横 side by side in one cell.
// A printer driver pays for every text call (a font set-up, a clip, a move)
// and every font selection, so glyphs that share a font and a line go out
// as one string with each glyph's own step (a column within its run, a
// horizontal line such as the postal code's digits also across runs), and
// a font is selected only when it changes.
#include <windows.h>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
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

    // The runs in order, as one list's text.
    void Paint(HDC dc, const PaintScale& scale, const std::vector<GlyphRun>& runs);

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
        // What was asked of the device per character: its advance, and
        // whether the face has a glyph for it.
        std::unordered_map<char16_t, int> advances;
        std::unordered_map<char16_t, bool> hasGlyph;
    };
    Font& FontFor(HDC dc, const FontKey& key);
    // Selects the font unless the DC has it already.
    void Select(HDC dc, HFONT font);
    // The advance of one character in the font (device pixels).
    int AdvanceOf(HDC dc, Font& font, char16_t ch);
    // The key to draw ch with: a face without a glyph for it (a Western or
    // symbol face chosen for Japanese text) leaves it to the default face.
    // GDI's own stand-in would put it on the chosen face's baseline, which in
    // a tall face lies far from the cell.
    FontKey WithGlyphFor(HDC dc, FontKey key, char16_t ch);
    // The installed family a face name stands for: "@" names do not pass
    // through the font substitutes, so the vertical face is built on it.
    const std::u16string& FamilyOf(HDC dc, const std::u16string& face);

    // Glyphs waiting to be drawn as one string: the font, the alignment,
    // the first glyph's reference point and each glyph's step to the next,
    // down a column or across a line.
    struct LineText {
        HFONT font = nullptr;
        bool down = false;
        int x = 0, y = 0, last = 0;
        std::u16string text;
        std::vector<INT> advances;
    };
    static bool IsBlankGlyph(const Glyph& glyph);
    // The run's face at its size, stretched along the line as the layout
    // stretched the cells: upright down a column through the "@" face, or
    // across a horizontal line.
    FontKey LineKey(const PaintScale& scale, const GlyphRun& run, bool down) const;
    // Adds a glyph to the line waiting to be drawn (drawing that first when
    // the glyph does not continue it): upright glyphs of vertical runs down
    // a column, plain glyphs of horizontal runs along a baseline. False for
    // glyphs drawn alone.
    bool PlaceInLine(HDC dc, const PaintScale& scale, const GlyphRun& run, const Glyph& glyph);
    // The glyph at (x, y) in the font, its line going down or across.
    void AddToLine(HDC dc, HFONT font, bool down, int x, int y, char16_t ch);
    void DrawLine(HDC dc);
    void PaintGlyph(HDC dc, const PaintScale& scale, const GlyphRun& run, const Glyph& glyph);
    // Upright text in the plain face centred on the device point (cx, cy).
    void DrawCentred(HDC dc, const FontKey& key, double cx, double cy, const std::u16string& text);

    std::u16string defaultFace_;
    std::list<Font> fonts_;
    HFONT selected_ = nullptr;
    LineText line_;
    std::list<std::pair<std::u16string, std::u16string>> families_;
};

}  // namespace qn::pcx
