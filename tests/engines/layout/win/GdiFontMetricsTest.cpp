/*
 * Checks text measurement through GDI, both by asking GdiFontMetrics for single advances and by
 * laying out whole lines and frames with it. Widths are compared with one another or held to loose
 * bounds, not matched to fixed values. The last test replaces the metrics the engine shares and
 * has to put them back.
 */
#include "layout/win/GdiFontMetrics.h"

#include <gtest/gtest.h>

#include "layout/text/AreaTypesetting.h"
#include "layout/text/TextCells.h"
#include "layout/text/TextLayout.h"

namespace qn::pcx::text {
namespace {

constexpr std::int32_t kSize = 500;  // 5 mm

TEST(GdiFontMetrics, VerticalRunAdvancesArePositiveAndStable)
{
    const GdiFontMetrics metrics(u"ＭＳ 明朝");
    const std::u16string text = u"東京都千代田区一丁目「ー」、。ゃ";
    LineStyle style;
    style.vertical = true;
    style.size = kSize;
    const CellText cells = ToCells(text);
    const GlyphRun first = PlaceLine(cells, 0, cells.size(), 0, 0, style, metrics);
    const GlyphRun again = PlaceLine(cells, 0, cells.size(), 0, 0, style, metrics);
    // The loop indexes glyphs by cell number, so a shorter run has to stop the test here.
    ASSERT_EQ(first.glyphs.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::int32_t advance = CellAdvance(cells[i], style, metrics);
        EXPECT_GT(advance, 0) << "cell " << i;
        // Two ems, 1000 units at this size, is the most a single cell may take.
        EXPECT_LE(advance, 2 * kSize) << "cell " << i;
        if (i > 0) {
            EXPECT_GT(first.glyphs[i].y, first.glyphs[i - 1].y) << "cell " << i;
        }
    }
    EXPECT_TRUE(first == again);
}

TEST(GdiFontMetrics, AdvanceScalesWithSize)
{
    const GdiFontMetrics metrics(u"ＭＳ 明朝");
    for (const bool vertical : {false, true}) {
        const std::int32_t small = metrics.Advance(u'東', 300, vertical, {});
        const std::int32_t large = metrics.Advance(u'東', 3000, vertical, {});
        // Two zero advances would satisfy the scaling check below, so zero is ruled out first.
        ASSERT_GT(small, 0);
        // Advances are whole numbers, so one unit of rounding at size 300 grows to ten at 3000:
        // 299 against 3000 still passes.
        EXPECT_NEAR(large, small * 10, 10) << "vertical " << vertical;
    }
}

TEST(GdiFontMetrics, HorizontalAdvancesComeFromTheFont)
{
    const GdiFontMetrics mincho(u"ＭＳ 明朝");
    EXPECT_LT(mincho.Advance(u'i', kSize, false, {}), mincho.Advance(u'東', kSize, false, {}));
    // The fixed pitch would give both the same half em.
    const GdiFontMetrics proportional(u"Tahoma");  // Wine ships its own
    EXPECT_LT(proportional.Advance(u'i', kSize, false, {}), proportional.Advance(u'W', kSize, false, {}));
}

TEST(GdiFontMetrics, EachRunIsMeasuredInItsOwnFace)
{
    const GdiFontMetrics metrics(u"ＭＳ 明朝");
    RunFont tahoma;
    tahoma.face = u"Tahoma";
    RunFont tahomaBold = tahoma;
    tahomaBold.bold = true;
    // The default face gives "i" and "W" the same half em; Tahoma does not.
    EXPECT_EQ(metrics.Advance(u'i', kSize, false, {}), metrics.Advance(u'W', kSize, false, {}));
    EXPECT_LT(metrics.Advance(u'i', kSize, false, tahoma), metrics.Advance(u'W', kSize, false, tahoma));
    EXPECT_GT(metrics.Advance(u'W', kSize, false, tahomaBold), metrics.Advance(u'W', kSize, false, tahoma));
    // Measuring other faces leaves the default face's answers as they were.
    for (int i = 0; i < static_cast<int>(GdiFontMetrics::kKeptFaces) + 2; ++i) {
        RunFont other;
        other.face = u"Face" + std::u16string(1, static_cast<char16_t>(u'A' + i));
        metrics.Advance(u'W', kSize, false, other);
    }
    EXPECT_LT(metrics.Advance(u'i', kSize, false, tahoma), metrics.Advance(u'W', kSize, false, tahoma));
}

TEST(GdiFontMetrics, FormatRunsInAnotherFaceLayOutWithThatFace)
{
    const GdiFontMetrics metrics(u"ＭＳ 明朝");
    TextFrameStyle style;
    style.vertical = false;
    style.charSize = kSize;
    const std::u16string text = u"iiiiWWWW";
    DisplayList plain, formatted;
    // Eight characters at a full em need 4000 units, so a width of 20000 keeps them on one line.
    LayoutTextFrame({0, 0, 20000, 2000}, text, style, metrics, plain);
    FormatRun run;
    run.start = 0;
    run.length = text.size();
    run.format.face = u"Tahoma";
    const FormatRun runs[] = {run};
    LayoutTextFrame({0, 0, 20000, 2000}, text, style, metrics, formatted, runs);
    ASSERT_EQ(plain.runs.size(), 1u);
    ASSERT_EQ(formatted.runs.size(), 1u);
    EXPECT_EQ(formatted.runs[0].font.face, u"Tahoma");
    const auto& g = formatted.runs[0].glyphs;
    // The gap between neighbouring x positions is the advance of the left glyph: glyph 0 is an
    // "i", glyph 4 the first "W".
    EXPECT_LT(g[1].x - g[0].x, g[5].x - g[4].x);
    EXPECT_NE(plain.runs[0].Bounds().right, formatted.runs[0].Bounds().right);
}

TEST(GdiFontMetrics, InstallMakesTheEngineMeasureWithGdi)
{
    const FontMetrics* before = &EngineMetrics();
    InstallGdiMetrics();
    EXPECT_NE(dynamic_cast<const GdiFontMetrics*>(&EngineMetrics()), nullptr);
    // Null brings back the earlier metrics; without this call, later tests in the same process
    // would measure with GDI.
    SetEngineMetrics(nullptr);
    EXPECT_EQ(&EngineMetrics(), before);
}

}  // namespace
}  // namespace qn::pcx::text
