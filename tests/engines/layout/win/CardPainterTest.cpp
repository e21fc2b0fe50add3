#include "layout/win/CardPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "LayoutFixtures.h"
#include "PaintTestSupport.h"
#include "PictureFixtures.h"
#include "layout/core/Engine.h"
#include "layout/core/FileBytes.h"
#include "layout/core/RecordText.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/win/GdiFontMetrics.h"
#include "layout/win/MaskCutout.h"
#include "EngineDocument.h"

namespace qn::pcx {
namespace {

using pcxtest::Assign;

class CardPainterTest : public ::testing::Test {
protected:
    void SetUp() override { text::InstallGdiMetrics(); }
    void TearDown() override { text::SetEngineMetrics(nullptr); }
};

using pcxtest::DocOf;

// A vertical address of two lines with 丁目 numbers, 髙, brackets and a long
// vowel mark, laid out with the installed fonts.
struct AddressCard {
    pcxtest::CardFixture card;
    int address = -1;
    AddressCard()
    {
        address = card.AddArea(1, {6000, 2500, 9300, 11500});
        for (auto [index, text] : {std::pair{0, u"三重県四日市市諏訪町一丁目２番３号"},
                                   std::pair{1, u"髙橋コーポ（北棟）ＡＢ１０１号室"}}) {
            const std::int32_t pair[2] = {1, index};
            const int count = PCX_CreateNewElement(card.doc, address, pair);
            Assign(PCX_GetElementData(card.doc, address, count - 1)->text, text);
        }
        EXPECT_EQ(PCX_LayoutExecute(card.doc, address), 1);
    }
    const Area& Address() { return *DocOf(card.doc).AreaAt(address); }
};

// Each glyph's cell on the canvas, widened by the tolerance in pixels.
std::vector<RECT> CellsOf(const std::vector<GlyphRun>& runs, const PaintScale& scale, int tolerance)
{
    std::vector<RECT> cells;
    for (const GlyphRun& run : runs)
        for (const Glyph& g : run.glyphs)
            cells.push_back({scale.X(g.x) - tolerance, scale.Y(g.y) - tolerance, scale.X(g.x + g.width) + tolerance,
                             scale.Y(g.y + g.height) + tolerance});
    return cells;
}

// Ink that lies in no cell; the first few places are reported.
int StrayInk(const painttest::Canvas& canvas, const std::vector<RECT>& cells)
{
    int stray = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (!canvas.Ink(x, y))
                continue;
            const bool inside = std::any_of(cells.begin(), cells.end(), [&](const RECT& c) {
                return x >= c.left && x < c.right && y >= c.top && y < c.bottom;
            });
            if (!inside && ++stray < 5)
                ADD_FAILURE() << "ink outside every cell at " << x << "," << y;
        }
    }
    return stray;
}

TEST_F(CardPainterTest, VerticalAddressInkStaysInsideItsCellsAtEachZoom)
{
    AddressCard fixture;
    const Area& area = fixture.Address();
    DisplayList runs;
    for (const GlyphRun* run : area.display.RunsOf(1, 0))
        runs.runs.push_back(*run);
    for (const GlyphRun* run : area.display.RunsOf(1, 1))
        runs.runs.push_back(*run);
    ASSERT_FALSE(runs.runs.empty());
    for (const GlyphRun& run : runs.runs)
        ASSERT_TRUE(run.vertical);

    CardPainter painter;
    for (const auto& [zoom, tolerance] : {std::tuple{100, 1}, std::tuple{200, 2}}) {
        SCOPED_TRACE(zoom);
        const PaintScale scale = PaintScale::Of(zoom, 96);
        painttest::Canvas canvas(scale.X(10000) + 1, scale.Y(14800) + 1);
        painter.PaintList(canvas.dc(), scale, runs, &area);
        std::vector<RECT> cells;
        int glyphs = 0;
        for (const GlyphRun& run : runs.runs) {
            for (const Glyph& g : run.glyphs) {
                const RECT cell{scale.X(g.x) - tolerance, scale.Y(g.y) - tolerance, scale.X(g.x + g.width) + tolerance,
                                scale.Y(g.y + g.height) + tolerance};
                cells.push_back(cell);
                if (g.ch == u' ' || g.ch == u'\u3000')
                    continue;
                ++glyphs;
                int ink = 0;
                for (int y = std::max(0L, cell.top); y < std::min<LONG>(canvas.height(), cell.bottom); ++y)
                    for (int x = std::max(0L, cell.left); x < std::min<LONG>(canvas.width(), cell.right); ++x)
                        ink += canvas.Ink(x, y) ? 1 : 0;
                EXPECT_GT(ink, 0) << "no ink in the cell of U+" << std::hex << static_cast<int>(g.ch);
            }
        }
        EXPECT_GT(glyphs, 20);
        EXPECT_EQ(StrayInk(canvas, cells), 0);
        pctest::SaveScreenshot(canvas.ToCapture(), "cardview-vertical-address-" + std::to_string(zoom));
    }
}

// Whether GDI has the face itself, not a stand-in for it.
bool FaceInstalled(const std::u16string& face)
{
    painttest::Canvas probe(8, 8);
    LOGFONTW lf{};
    lf.lfHeight = -100;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::copy_n(reinterpret_cast<const wchar_t*>(face.c_str()), std::min<std::size_t>(face.size(), LF_FACESIZE - 1),
                lf.lfFaceName);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(probe.dc(), font);
    wchar_t name[LF_FACESIZE] = {};
    GetTextFaceW(probe.dc(), LF_FACESIZE, name);
    SelectObject(probe.dc(), old);
    DeleteObject(font);
    return std::u16string(reinterpret_cast<const char16_t*>(name)) == face;
}

// Each character of a text frame stays in its own cell, down a column and
// across a line: 𠮷 lies beyond the basic plane and no face here has it (its
// one mark, a little taller than a character, in its cell, not half a cell
// before it); a Western mathematics face without kanji, much taller than its
// letters, chosen for the frame (the kanji in their cells, not a line above).
TEST_F(CardPainterTest, EachCharacterOfATextFrameStaysInItsCell)
{
    constexpr const char16_t* kMathFace = u"DejaVu Math TeX Gyre";
    struct Case {
        const char* what;
        const char16_t* text;
        const char16_t* face;
        std::int32_t direction, size;
        int tolerance;
    } const cases[] = {
        {"𠮷 down a column", u"𠮷田　三郎　様", u"", 1, 0, 4},
        {"𠮷 across a line", u"𠮷田　三郎　様", u"", 2, 706, 4},
        {"a face without kanji, across", u"謹賀新年", kMathFace, 2, 706, 2},
        {"a face without kanji, down", u"三重県四日市市", kMathFace, 1, 706, 2},
    };
    const bool mathFace = FaceInstalled(kMathFace);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.face && !mathFace) {
            std::printf("not drawn: %s (the face is not installed here)\n", c.what);
            continue;
        }
        pcxtest::CardFixture card;
        const int frame = card.AddArea(6, {1000, 1000, 9000, 9000});
        PcxAreaRecord* r = PCX_GetAreaData(card.doc, frame);
        Assign(r->frameText, c.text);
        if (*c.face)
            Assign(r->japaneseFontSpec, std::u16string(c.face) + u",標準");
        r->writingDirection = c.direction;
        r->charSize = c.size;
        ASSERT_EQ(PCX_LayoutExecute(card.doc, frame), 1);
        const Area& area = *DocOf(card.doc).AreaAt(frame);
        ASSERT_FALSE(area.display.runs.empty());
        ASSERT_EQ(area.display.runs.front().font.face, c.face);
        DisplayList shown;
        shown.runs = area.display.runs;
        const PaintScale scale = PaintScale::Of(150, 96);
        painttest::Canvas canvas(scale.X(10000) + 1, scale.Y(10000) + 1);
        CardPainter painter;
        painter.PaintList(canvas.dc(), scale, shown, &area);
        EXPECT_EQ(StrayInk(canvas, CellsOf(shown.runs, scale, c.tolerance)), 0);
    }
}

// The card of the fixture with a decorated text frame, drawn whole.
// The painter draws the upright glyphs of a column as one string; every
// glyph must land where it lands drawn alone: the same run split into
// one-glyph runs is the reference.
int CALLBACK CountTextRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM counted)
{
    if (record->iType == EMR_EXTTEXTOUTW)
        ++*reinterpret_cast<int*>(counted);
    return 1;
}

// The text records a list leaves in a metafile at 300 dpi.
int TextCallsFor(const DisplayList& list, const Area& area)
{
    const PaintScale scale = PaintScale::Of(100, 300);
    const RECT frame{0, 0, 10000, 14800};
    HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    CardPainter().PaintList(recorder, scale, list, &area);
    HENHMETAFILE page = CloseEnhMetaFile(recorder);
    int texts = 0;
    EnumEnhMetaFile(
        nullptr, page,
        CountTextRecord, &texts, nullptr);
    DeleteEnhMetaFile(page);
    return texts;
}

// A frame's text drawn whole puts every pixel where each glyph drawn by
// itself puts it, in fewer text calls: columns of a vertical address, the
// postal code's digits across their boxes.
TEST_F(CardPainterTest, LinesDrawnAsOneStringPutEachGlyphWhereItGoesAlone)
{
    struct Case {
        const char* label;
        int kind;
        PcxRect rect;
        std::vector<std::tuple<int, int, std::u16string>> elements;  // element kind and index, text
        int glyphsAtLeast;  // glyphs with ink
        int mostTexts;      // 0: fewer than half the glyphs
    };
    const Case cases[] = {
        {"address",
         1,
         {4000, 2000, 9300, 12500},
         {{1, 0, u"三重県四日市市諏訪町一丁目２番３号"},
          {1, 1, u"𠮷田ハイツ　〜ｶﾞｰﾃﾞﾝ〜　２０１号室"},
          {1, 2, u"髙橋　一郎（ＡＢ）ー、。っ"}},
         30,
         0},
        {"postal code", 0, {4360, 1200, 9200, 2000}, {{0, 0, u"5140003"}}, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        pcxtest::CardFixture card;
        const int index = card.AddArea(c.kind, c.rect);
        for (const auto& [kind, element, text] : c.elements) {
            const std::int32_t pair[2] = {kind, element};
            const int count = PCX_CreateNewElement(card.doc, index, pair);
            Assign(PCX_GetElementData(card.doc, index, count - 1)->text, text);
        }
        ASSERT_EQ(PCX_LayoutExecute(card.doc, index), 1);
        const Area& area = *DocOf(card.doc).AreaAt(index);
        DisplayList whole;
        std::vector<DisplayList> alone;
        int glyphs = 0;
        for (const GlyphRun& run : area.display.runs) {
            whole.runs.push_back(run);
            for (const Glyph& g : run.glyphs) {
                GlyphRun one = run;
                one.glyphs = {g};
                alone.emplace_back().runs.push_back(std::move(one));
                glyphs += g.ch != u' ' && g.ch != u'\u3000' ? 1 : 0;
            }
        }
        ASSERT_FALSE(whole.runs.empty());
        EXPECT_GE(glyphs, c.glyphsAtLeast);

        for (const int dpi : {96, 300}) {
            SCOPED_TRACE(dpi);
            const PaintScale scale = PaintScale::Of(100, dpi);
            painttest::Canvas joined(scale.X(10000) + 1, scale.Y(14800) + 1);
            painttest::Canvas single(joined.width(), joined.height());
            CardPainter().PaintList(joined.dc(), scale, whole, &area);
            // Each glyph in a list of its own: nothing joins it to the next.
            CardPainter painter;
            for (const DisplayList& list : alone)
                painter.PaintList(single.dc(), scale, list, &area);
            int ink = 0, differing = 0;
            for (int y = 0; y < joined.height(); ++y) {
                for (int x = 0; x < joined.width(); ++x) {
                    ink += joined.Ink(x, y) ? 1 : 0;
                    if (joined.At(x, y) != single.At(x, y) && ++differing < 5)
                        ADD_FAILURE() << "the pixel at " << x << "," << y << " differs";
                }
            }
            EXPECT_GT(ink, 10 * glyphs);
            EXPECT_EQ(differing, 0);
        }

        // Fewer text records than glyphs: one per line where the glyphs allow.
        const int texts = TextCallsFor(whole, area);
        if (c.mostTexts)
            EXPECT_LE(texts, c.mostTexts);
        else
            EXPECT_LT(texts * 2, glyphs);
    }
}

TEST_F(CardPainterTest, CardShowsPictureDecorationAndText)
{
    AddressCard fixture;
    PCXDOC doc = fixture.card.doc;
    const int balloon = fixture.card.AddArea(6, {1000, 4800, 5200, 7400});
    PcxAreaRecord* r = PCX_GetAreaData(doc, balloon);
    Assign(r->frameText, u"あけまして\r\nおめでとう");
    r->writingDirection = 2;
    r->charSize = 400;
    r->decorationOn = 1;
    r->decorationShape = 5;
    r->decorationThickness = 2;
    r->decorationLineColor = RGB(200, 0, 0);
    r->decorationFillOn = 1;
    r->decorationOutlineOn = 1;
    r->decorationFillColor = RGB(255, 240, 200);
    ASSERT_EQ(PCX_LayoutExecute(doc, balloon), 1);

    Document& document = DocOf(doc);
    const auto areas = text::CardDisplay(document, &Engine::Instance().Dictionary(), text::EngineMetrics());
    CardPainter painter;
    const PaintScale scale = PaintScale::Of(100, 96, 4, 4);
    painttest::Canvas canvas(scale.X(10000) + 4, scale.Y(14800) + 4);
    painter.PaintCard(canvas.dc(), scale, document, areas);
    pctest::SaveScreenshot(canvas.ToCapture(), "cardview-card");

    // The picture frame {1000, 8000, 5000, 13000} holds the 8 x 8 picture's colours.
    const int px = scale.X(3000), py = scale.Y(10500);
    EXPECT_NE(canvas.At(px, py), 0xFFFFFFu);
    // The balloon's outline in red at its left edge, its fill inside.
    const int edgeY = scale.Y(6100);
    bool red = false;
    for (int x = scale.X(1000) - 2; x <= scale.X(1000) + 2; ++x)
        red = red || canvas.At(x, edgeY) == 0xC80000u;
    EXPECT_TRUE(red);
    EXPECT_EQ(canvas.At(scale.X(4800), scale.Y(7000)), 0xFFF0C8u);
}

// A frame put under the background: the card's gradation covers it, the
// paper's plain colour does not (the frame lies on the paper); back over the
// background it shows again.
TEST_F(CardPainterTest, AFrameUnderTheBackgroundIsCoveredByItsGradation)
{
    AddressCard fixture;
    PCXDOC doc = fixture.card.doc;
    const int balloon = fixture.card.AddArea(6, {1000, 4800, 5200, 7400});
    PcxAreaRecord* r = PCX_GetAreaData(doc, balloon);
    Assign(r->frameText, u"謹賀新年");
    r->writingDirection = 2;
    r->charSize = 400;
    r->decorationOn = 1;
    r->decorationFillOn = 1;
    r->decorationFillColor = RGB(255, 240, 200);
    ASSERT_EQ(PCX_LayoutExecute(doc, balloon), 1);
    const PaintScale scale = PaintScale::Of(100, 96);
    const auto paintedAt = [&](const char* shot) {
        Document& document = DocOf(doc);
        const auto areas = text::CardDisplay(document, &Engine::Instance().Dictionary(), text::EngineMetrics());
        painttest::Canvas canvas(scale.X(10000), scale.Y(14800));
        CardPainter painter;
        painter.PaintCard(canvas.dc(), scale, document, areas);
        if (shot)
            pctest::SaveScreenshot(canvas.ToCapture(), shot);
        return canvas.At(scale.X(4900), scale.Y(7100));
    };
    PcxDocBackground bg{};
    bg.kind = 2;
    bg.gradType = 1;
    bg.startColor = RGB(0, 0, 200);
    bg.endColor = RGB(0, 200, 0);
    ASSERT_EQ(PCX_SetDocumentBackground(doc, &bg), 1);
    EXPECT_EQ(paintedAt(nullptr), 0xFFF0C8u) << "over the gradation";
    ASSERT_EQ(PCX_MoveFrame(doc, balloon, 5), 1);
    const std::uint32_t under = paintedAt("cardview-frame-under-background");
    EXPECT_NE(under, 0xFFF0C8u);
    EXPECT_NE(under, 0xFFFFFFu) << "the gradation, not the paper";
    bg.kind = 1;
    bg.color = RGB(220, 230, 255);
    ASSERT_EQ(PCX_SetDocumentBackground(doc, &bg), 1);
    EXPECT_EQ(paintedAt(nullptr), 0xFFF0C8u) << "a plain colour is the paper's";
    bg.kind = 2;
    ASSERT_EQ(PCX_SetDocumentBackground(doc, &bg), 1);
    ASSERT_EQ(PCX_MoveFrame(doc, balloon, 4), 1);
    EXPECT_EQ(paintedAt(nullptr), 0xFFF0C8u) << "back over the gradation";
}

TEST_F(CardPainterTest, PaperBackgroundAndUnderlayPicturesCoverThePaper)
{
    pcxtest::CardFixture card;
    const std::u16string path = PathText(card.picturePath);
    struct Case {
        const char* name;
        int single;      // the background picture stretched, else tiled
        bool underlay;   // the underlay instead of the background
    };
    for (const Case& c : {Case{"stretched", 1, false}, Case{"tiled", 0, false}, Case{"underlay", 0, true}}) {
        SCOPED_TRACE(c.name);
        PCXDOC doc = PCX_Open();
        if (c.underlay) {
            ASSERT_EQ(PCX_SetSitae(doc, pcxtest::P(path.c_str())), 1);
        } else {
            PcxDocBackground bg{};
            bg.kind = 4;
            bg.singlePicture = c.single;
            bg.patternSize = 100;
            Assign(bg.picturePath, path);
            ASSERT_EQ(PCX_SetDocumentBackground(doc, &bg), 1);
            std::free(bg.picturePath.text);
        }
        Document& document = DocOf(doc);
        const PaintScale scale = PaintScale::Of(100, 96);
        painttest::Canvas with(scale.X(10000), scale.Y(14800)), without(scale.X(10000), scale.Y(14800));
        CardPainter painter;
        painter.PaintCard(with.dc(), scale, document, {}, true);
        painter.PaintCard(without.dc(), scale, document, {}, false);
        // Far corners of the paper both show the picture.
        for (const auto& [x, y] : {std::pair{5, 5}, std::pair{with.width() - 6, with.height() - 6}}) {
            EXPECT_NE(with.At(x, y), 0xFFFFFFu) << x << "," << y;
            // The underlay is a drawing aid only the editing view shows.
            if (c.underlay) {
                EXPECT_EQ(without.At(x, y), 0xFFFFFFu);
            }
        }
        PCX_Close(doc);
    }
}

// A photo cut out by a mask: the disc the mask keeps shows the photo, the
// corners the mask leaves out show the paper, at each zoom.
TEST_F(CardPainterTest, MaskCutoutShowsThePictureOnlyWhereTheMaskKeepsIt)
{
    const PcxRect rect{2000, 3000, 6000, 7000};
    pcxtest::PictureCard card(pcxtest::TwoToneBitmapOf(16, 16, [](int, int) { return true; }), u"家族の写真.bmp", rect);
    const auto disc = [](int x, int y) { return (x - 20) * (x - 20) + (y - 20) * (y - 20) <= 18 * 18; };
    const std::filesystem::path mask = card.Write(u"丸型マスク.bmp", pcxtest::TwoToneBitmapOf(40, 40, disc));
    card.Record().photoFrameCutout = 1;
    Assign(card.Record().maskFile, PathText(mask));
    ASSERT_EQ(PCX_LayoutExecute(card.doc, card.frame), 1) << std::hex << PCX_GetLastError(card.doc);

    Document& document = DocOf(card.doc);
    const auto areas = text::CardDisplay(document, &Engine::Instance().Dictionary(), text::EngineMetrics());
    for (int zoom : {100, 200}) {
        SCOPED_TRACE(zoom);
        const PaintScale scale = PaintScale::Of(zoom, 96);
        painttest::Canvas canvas(scale.X(10000), scale.Y(14800));
        CardPainter painter;
        painter.PaintCard(canvas.dc(), scale, document, areas);
        if (zoom == 200)
            pctest::SaveScreenshot(canvas.ToCapture(), "cardview-mask-cutout");
        const int cx = scale.X(4000), cy = scale.Y(5000);
        EXPECT_EQ(canvas.At(cx, cy), 0u);
        // Inside the disc near its edge, and the frame's corners outside it.
        EXPECT_EQ(canvas.At(scale.X(4000), scale.Y(3400)), 0u);
        for (const auto& [x, y] : {std::pair{2100, 3100}, std::pair{5900, 3100}, std::pair{2100, 6900},
                                   std::pair{5900, 6900}})
            EXPECT_EQ(canvas.At(scale.X(x), scale.Y(y)), 0xFFFFFFu) << x << "," << y;
    }
}

// Which mask pixels keep the picture, stretched over boxes of other sizes.
TEST(MaskCutout, KeptRunsFollowTheMaskStretchedOverTheBox)
{
    // 4 x 2 mask: row 0 keeps x 1-2, row 1 keeps x 0 and 3.
    const auto maskOf = [](bool alpha) {
        DecodedPicture mask;
        mask.width = 4;
        mask.height = 2;
        mask.hasAlpha = alpha;
        const bool keep[2][4] = {{false, true, true, false}, {true, false, false, true}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                // With alpha the opaque pixels keep (the colour does not
                // count); without, the dark ones.
                mask.pixels.push_back(alpha ? (keep[y][x] ? 0xFFFFFFFFu : 0x00000000u)
                                            : (keep[y][x] ? 0xFF202020u : 0xFFE0E0E0u));
        return mask;
    };
    struct Case {
        const char* name;
        bool alpha;
        int width, height;
        std::vector<RECT> runs;
    };
    const Case cases[] = {
        {"same size", false, 4, 2, {{1, 0, 3, 1}, {0, 1, 1, 2}, {3, 1, 4, 2}}},
        {"twice the size", false, 8, 4,
         {{2, 0, 6, 1}, {2, 1, 6, 2}, {0, 2, 2, 3}, {6, 2, 8, 3}, {0, 3, 2, 4}, {6, 3, 8, 4}}},
        {"alpha", true, 4, 2, {{1, 0, 3, 1}, {0, 1, 1, 2}, {3, 1, 4, 2}}},
        {"half the width", false, 2, 2, {{0, 0, 1, 1}, {1, 1, 2, 2}}},
        {"empty box", false, 0, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<RECT> runs = MaskKeptRuns(maskOf(c.alpha), c.width, c.height);
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i)
            EXPECT_TRUE(EqualRect(&runs[i], &c.runs[i])) << i << ": " << runs[i].left << "," << runs[i].top << "-"
                                                         << runs[i].right << "," << runs[i].bottom;
    }
    // A mask of light pixels only keeps nothing.
    DecodedPicture light;
    light.width = light.height = 1;
    light.pixels = {0xFFFFFFFFu};
    EXPECT_TRUE(MaskKeptRuns(light, 10, 10).empty());
}

TEST(TurnPicture, TurnsAndMirrorsEachPixel)
{
    DecodedPicture in;
    in.width = 3;
    in.height = 2;
    in.pixels = {1, 2, 3, 4, 5, 6};  // rows 1 2 3 / 4 5 6
    struct Case {
        int rotation, mirror;
        int width;
        std::vector<std::uint32_t> pixels;
    };
    for (const Case& c : {Case{90, 0, 2, {4, 1, 5, 2, 6, 3}}, Case{180, 0, 3, {6, 5, 4, 3, 2, 1}},
                          Case{270, 0, 2, {3, 6, 2, 5, 1, 4}}, Case{0, 1, 3, {3, 2, 1, 6, 5, 4}},
                          Case{0, 2, 3, {4, 5, 6, 1, 2, 3}}, Case{90, 1, 2, {1, 4, 2, 5, 3, 6}}}) {
        const DecodedPicture out = TurnPicture(in, c.rotation, c.mirror);
        EXPECT_EQ(out.width, c.width) << c.rotation << "/" << c.mirror;
        EXPECT_EQ(out.pixels, c.pixels) << c.rotation << "/" << c.mirror;
    }
}

}  // namespace
}  // namespace qn::pcx
