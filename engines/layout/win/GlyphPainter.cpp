#include "layout/win/GlyphPainter.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace qn::pcx {
namespace {

const wchar_t* W(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

// Turns what follows anticlockwise by degrees about (cx, cy); the previous
// transform comes back with the object.
class TurnAbout {
public:
    TurnAbout(HDC dc, double cx, double cy, std::int32_t degrees) : dc_(dc)
    {
        if (degrees % 360 == 0)
            return;
        mode_ = SetGraphicsMode(dc, GM_ADVANCED);
        GetWorldTransform(dc, &old_);
        const double a = degrees * 3.14159265358979323846 / 180.0;
        const double c = std::cos(a), s = std::sin(a);
        const XFORM turn{static_cast<FLOAT>(c), static_cast<FLOAT>(-s), static_cast<FLOAT>(s), static_cast<FLOAT>(c),
                         static_cast<FLOAT>(cx - cx * c - cy * s), static_cast<FLOAT>(cy + cx * s - cy * c)};
        ModifyWorldTransform(dc, &turn, MWT_RIGHTMULTIPLY);
        active_ = true;
    }
    ~TurnAbout()
    {
        if (!active_)
            return;
        SetWorldTransform(dc_, &old_);
        SetGraphicsMode(dc_, mode_);
    }
    TurnAbout(const TurnAbout&) = delete;
    TurnAbout& operator=(const TurnAbout&) = delete;

private:
    HDC dc_;
    XFORM old_{};
    int mode_ = 0;
    bool active_ = false;
};

// Characters that stand upright in a vertical line with no form of their
// own: kanji, kana other than the small ones and ー, full-width digits and
// letters. A printer driver splits a string where the kind changes and
// places the later part by the font's own advances, not the ones given, so
// only these share a string.
bool StandsUprightInColumn(char16_t c)
{
    static constexpr std::u16string_view kSmallKana = u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ";
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == u'々' || c == u'〆')
        return true;
    if ((c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA))
        return kSmallKana.find(c) == std::u16string_view::npos;
    return (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
}

// A character beyond the basic plane (𠮷) that the selected face has no
// glyph for comes out of GDI as two missing-glyph marks, each as wide as a
// character: drawn so, it would spill half a cell before its own and over
// the next. One mark stands for the one character, in its own cell.
std::u16string DrawnInOneCell(HDC dc, std::u16string text)
{
    const bool pair = text.size() >= 2 && text[0] >= 0xD800 && text[0] <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF;
    if (!pair)
        return text;
    SIZE both{}, first{};
    if (GetTextExtentPoint32W(dc, W(text), 2, &both) && GetTextExtentPoint32W(dc, W(text), 1, &first) &&
        first.cx > 0 && both.cx > first.cx * 3 / 2)
        text.erase(1, 1);
    return text;
}

}  // namespace

GlyphPainter::GlyphPainter(std::u16string defaultFace) : defaultFace_(std::move(defaultFace)) {}

GlyphPainter::~GlyphPainter()
{
    for (Font& f : fonts_)
        DeleteObject(f.font);
}

const std::u16string& GlyphPainter::FamilyOf(HDC dc, const std::u16string& face)
{
    for (auto& [asked, family] : families_) {
        if (asked == face)
            return family;
    }
    std::u16string family = face;
    LOGFONTW lf{};
    lf.lfHeight = -100;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::copy_n(face.begin(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1), lf.lfFaceName);
    if (HFONT font = CreateFontIndirectW(&lf)) {
        HGDIOBJ old = SelectObject(dc, font);
        if (UINT size = GetOutlineTextMetricsW(dc, 0, nullptr)) {
            std::vector<std::uint8_t> buffer(size);
            auto* otm = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
            if (GetOutlineTextMetricsW(dc, size, otm)) {
                const auto* name = reinterpret_cast<const char16_t*>(buffer.data() +
                                                                     reinterpret_cast<std::uintptr_t>(otm->otmpFamilyName));
                family.assign(name);
            }
        }
        SelectObject(dc, old);
        DeleteObject(font);
    }
    families_.emplace_front(face, family.empty() ? face : family);
    return families_.front().second;
}

GlyphPainter::Font& GlyphPainter::FontFor(HDC dc, const FontKey& key)
{
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
        if (it->key == key) {
            fonts_.splice(fonts_.begin(), fonts_, it);
            return fonts_.front();
        }
    }
    LOGFONTW lf{};
    lf.lfHeight = -std::max(1, key.height);
    lf.lfWidth = key.width;
    lf.lfEscapement = lf.lfOrientation = key.escapement;
    lf.lfWeight = key.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = key.italic ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lf.lfQuality = ANTIALIASED_QUALITY;
    const std::u16string name = key.vertical ? u"@" + FamilyOf(dc, key.face) : key.face;
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), LF_FACESIZE - 1), lf.lfFaceName);
    Font font{key, CreateFontIndirectW(&lf), 0, {}, {}};
    if (font.font) {
        HGDIOBJ old = SelectObject(dc, font.font);
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        font.ascent = tm.tmAscent - tm.tmInternalLeading;
        SelectObject(dc, old);
    }
    fonts_.push_front(std::move(font));
    if (fonts_.size() > kKeptFonts) {
        if (selected_ == fonts_.back().font || line_.font == fonts_.back().font) {
            // Still in use: the line goes out and the DC lets go of it first.
            DrawLine(dc);
            SelectObject(dc, fonts_.front().font);
            selected_ = fonts_.front().font;
        }
        DeleteObject(fonts_.back().font);
        fonts_.pop_back();
    }
    return fonts_.front();
}

void GlyphPainter::Select(HDC dc, HFONT font)
{
    if (font == selected_)
        return;
    SelectObject(dc, font);
    selected_ = font;
}

int GlyphPainter::AdvanceOf(HDC dc, Font& font, char16_t ch)
{
    const auto known = font.advances.find(ch);
    if (known != font.advances.end())
        return known->second;
    Select(dc, font.font);
    const wchar_t c = static_cast<wchar_t>(ch);
    SIZE extent{};
    GetTextExtentPoint32W(dc, &c, 1, &extent);
    font.advances.emplace(ch, extent.cx);
    return extent.cx;
}

GlyphPainter::FontKey GlyphPainter::WithGlyphFor(HDC dc, FontKey key, char16_t ch)
{
    if (key.face == defaultFace_)
        return key;
    Font& font = FontFor(dc, key);
    auto known = font.hasGlyph.find(ch);
    if (known == font.hasGlyph.end()) {
        Select(dc, font.font);
        const wchar_t c = static_cast<wchar_t>(ch);
        WORD index = 0;
        const bool missing = GetGlyphIndicesW(dc, &c, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == 1 && index == 0xFFFF;
        known = font.hasGlyph.emplace(ch, !missing).first;
    }
    if (!known->second)
        key.face = defaultFace_;
    return key;
}

void GlyphPainter::DrawCentred(HDC dc, const FontKey& asked, double cx, double cy, const std::u16string& text)
{
    // The em box's middle on the point: the baseline lies the ascent below its top.
    const FontKey key = WithGlyphFor(dc, asked, text.empty() ? u' ' : text[0]);
    const Font& f = FontFor(dc, key);
    Select(dc, f.font);
    SetTextAlign(dc, TA_CENTER | TA_BASELINE);
    const double baseline = cy - key.height / 2.0 + f.ascent;
    const std::u16string drawn = DrawnInOneCell(dc, text);
    ExtTextOutW(dc, static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(baseline)), 0, nullptr, W(drawn),
                static_cast<UINT>(drawn.size()), nullptr);
}

void GlyphPainter::Paint(HDC dc, const PaintScale& scale, const std::vector<GlyphRun>& runs)
{
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const UINT oldAlign = GetTextAlign(dc);
    const COLORREF oldColor = GetTextColor(dc);
    HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT);
    selected_ = nullptr;
    bool colored = false;
    COLORREF color = 0;
    for (const GlyphRun& run : runs) {
        if (run.glyphs.empty() || run.size <= 0)
            continue;
        if (!colored || color != (run.color & 0xFFFFFF)) {
            // The waiting line keeps the colour it was placed in.
            DrawLine(dc);
            color = run.color & 0xFFFFFF;
            colored = true;
            SetTextColor(dc, color);
        }
        for (const Glyph& g : run.glyphs) {
            if (IsBlankGlyph(g))
                continue;
            if (!PlaceInLine(dc, scale, run, g)) {
                DrawLine(dc);
                PaintGlyph(dc, scale, run, g);
            }
        }
        // A column ends with its run: the device rounds a turned font's
        // advances, so a glyph placed further down a longer string can land
        // a pixel from where it goes alone.
        if (line_.down)
            DrawLine(dc);
    }
    DrawLine(dc);
    SelectObject(dc, oldFont);
    selected_ = nullptr;
    SetTextAlign(dc, oldAlign);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

bool GlyphPainter::IsBlankGlyph(const Glyph& g) { return g.ch == 0 || g.ch == u' ' || g.ch == u'\u3000'; }

GlyphPainter::FontKey GlyphPainter::LineKey(const PaintScale& scale, const GlyphRun& run, bool down) const
{
    const double em = scale.Length(run.size);
    const double across = em * std::max(1, run.font.scaleAcross) / 100.0;
    const double along = em * std::max(1, run.font.scaleAlong) / 100.0;
    FontKey key{run.font.face.empty() ? defaultFace_ : run.font.face, run.font.bold, run.font.italic,
                static_cast<int>(std::lround(across)), 0, down ? 2700 : 0, down};
    if (along != across)
        key.width = std::max(1, static_cast<int>(std::lround(along / 2)));
    return key;
}

bool GlyphPainter::PlaceInLine(HDC dc, const PaintScale& scale, const GlyphRun& run, const Glyph& g)
{
    if (g.orientation == Orientation::TateChuYoko || g.rotation % 360 != 0 || !g.tail.empty())
        return false;
    const double cx = scale.originX + (g.x + g.width / 2.0) * scale.pixelsPerUnit;
    const double cy = scale.originY + (g.y + g.height / 2.0) * scale.pixelsPerUnit;
    if (!run.vertical) {
        // As DrawCentred puts it: centred on the cell, the baseline the
        // ascent below the em box's top; the device centres a string on
        // half its advance, rounded down.
        if (g.ch >= 0xD800 && g.ch <= 0xDFFF)
            return false;
        const FontKey key = WithGlyphFor(dc, LineKey(scale, run, false), g.ch);
        Font& f = FontFor(dc, key);
        const int x = static_cast<int>(std::lround(cx)) - AdvanceOf(dc, f, g.ch) / 2;
        const int y = static_cast<int>(std::lround(cy - key.height / 2.0 + f.ascent));
        AddToLine(dc, f.font, false, x, y, g.ch);
        return true;
    }
    if (g.orientation == Orientation::Rotated || !StandsUprightInColumn(g.ch))
        return false;
    const FontKey key = WithGlyphFor(dc, LineKey(scale, run, true), g.ch);
    Font& f = FontFor(dc, key);
    // The "@" face at escapement 2700 draws from the right edge of its
    // column at the top of the glyph, each glyph centred on its cell.
    const int x = static_cast<int>(std::lround(cx + key.height / 2.0));
    const int y = static_cast<int>(std::lround(cy - AdvanceOf(dc, f, g.ch) / 2.0));
    AddToLine(dc, f.font, true, x, y, g.ch);
    return true;
}

void GlyphPainter::AddToLine(HDC dc, HFONT font, bool down, int x, int y, char16_t ch)
{
    // A column keeps its x, a line its baseline.
    if (!line_.text.empty() &&
        (line_.font != font || line_.down != down || (down ? line_.x != x : line_.y != y)))
        DrawLine(dc);
    const int along = down ? y : x;
    if (line_.text.empty()) {
        line_.font = font;
        line_.down = down;
        line_.x = x;
        line_.y = y;
    } else {
        // Each glyph's own start, as if it were drawn alone.
        line_.advances.push_back(along - line_.last);
    }
    line_.last = along;
    line_.text += ch;
}

void GlyphPainter::DrawLine(HDC dc)
{
    if (line_.text.empty())
        return;
    line_.advances.push_back(0);
    Select(dc, line_.font);
    SetTextAlign(dc, line_.down ? TA_TOP | TA_LEFT : TA_BASELINE | TA_LEFT);
    ExtTextOutW(dc, line_.x, line_.y, 0, nullptr, W(line_.text), static_cast<UINT>(line_.text.size()),
                line_.advances.data());
    line_.text.clear();
    line_.advances.clear();
}

void GlyphPainter::PaintGlyph(HDC dc, const PaintScale& scale, const GlyphRun& run, const Glyph& g)
{
    if (IsBlankGlyph(g))
        return;
    const double em = scale.Length(run.size);
    const double cx = scale.originX + (g.x + g.width / 2.0) * scale.pixelsPerUnit;
    const double cy = scale.originY + (g.y + g.height / 2.0) * scale.pixelsPerUnit;
    const std::u16string& face = run.font.face.empty() ? defaultFace_ : run.font.face;
    // The ink is stretched across and along the line as the layout stretched the cells.
    const double across = em * std::max(1, run.font.scaleAcross) / 100.0;
    const double along = em * std::max(1, run.font.scaleAlong) / 100.0;
    FontKey key{face, run.font.bold, run.font.italic, static_cast<int>(std::lround(run.vertical ? along : across)),
                0, 0, false};
    std::u16string text(1, g.ch);
    text += g.tail;
    const TurnAbout turn(dc, cx, cy, g.rotation);

    if (g.orientation == Orientation::TateChuYoko) {
        text = std::u16string(1, g.ch);
        for (char16_t c : {g.ch2, g.ch3, g.ch4}) {
            if (c)
                text += c;
        }
        key.height = static_cast<int>(std::lround(across));
        // Two half-width characters fill the cell; more are narrowed to it.
        if (text.size() > 2)
            key.width = std::max(1, static_cast<int>(std::lround(across / text.size())));
        DrawCentred(dc, key, cx, cy, text);
        return;
    }
    if (!run.vertical) {
        DrawCentred(dc, LineKey(scale, run, false), cx, cy, text);
        return;
    }
    if (g.orientation == Orientation::Rotated) {
        // The plain face turned a quarter clockwise: the baseline runs down
        // the column and the tops of the letters face right.
        key.height = static_cast<int>(std::lround(across));
        key.escapement = 2700;
        key = WithGlyphFor(dc, key, g.ch);
        const Font& f = FontFor(dc, key);
        Select(dc, f.font);
        SetTextAlign(dc, TA_CENTER | TA_BASELINE);
        const double baselineX = cx - f.ascent + key.height / 2.0;
        text = DrawnInOneCell(dc, text);
        ExtTextOutW(dc, static_cast<int>(std::lround(baselineX)), static_cast<int>(std::lround(cy)), 0, nullptr,
                    W(text), static_cast<UINT>(text.size()), nullptr);
        return;
    }
    // Upright glyphs and vertical forms: the "@" face at escapement 2700
    // draws from the right edge of its column at the top of the glyph.
    key = WithGlyphFor(dc, LineKey(scale, run, true), g.ch);
    const Font& f = FontFor(dc, key);
    Select(dc, f.font);
    SetTextAlign(dc, TA_TOP | TA_LEFT);
    text = DrawnInOneCell(dc, text);
    SIZE extent{};
    GetTextExtentPoint32W(dc, W(text), static_cast<int>(text.size()), &extent);
    const double x = cx + key.height / 2.0;
    const double y = cy - extent.cx / 2.0;
    ExtTextOutW(dc, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), 0, nullptr, W(text),
                static_cast<UINT>(text.size()), nullptr);
}

}  // namespace qn::pcx
