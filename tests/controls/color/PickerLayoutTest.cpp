// The geometry of the gradation bar, the line-style edit and view and the
// hatching-pattern edit, the bar's stop lookups and the icon label's cut.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/color/core/GradationBarLayout.h"
#include "controls/color/core/HatchGridLayout.h"
#include "controls/color/core/IconLabel.h"
#include "controls/color/core/LineStyleLayout.h"

namespace qn::color {
namespace {

// Checks the pure geometry and text cutting behind the colour controls, with no window involved.
// Layout objects are built from a width and a height and asked for rectangles, positions or hit
// tests, and the expected numbers are worked out by hand in tables of cases. Other tests pass
// small stop tables to the lookup and selection functions, or a fixed character width to the label
// cutter. Points that hit nothing give -1 or a default cell.
TEST(GradationBarLayoutTest, PositionsAlongTheTrack) {
    const GradationBarLayout bar{216, 60};  // track 8..208
    struct Case {
        int p, x;
    };
    // The track is 200 pixels long, so a position is 2 pixels: 50 lies at 8 + 100 = 108.
    for (const Case& c : {Case{0, 8}, Case{50, 108}, Case{100, 208}, Case{1, 10}, Case{99, 206}})
        EXPECT_EQ(bar.XOf(c.p), c.x) << c.p;
    struct Hit {
        int x, y, p;
    };
    // Half a step rounds up: x 109 is 101 pixels along, 50.5, and gives 51. Beside the track but
    // inside the control the position is held at 0 or 100; outside the control it is -1. The right
    // and bottom edges, 216 and 60, are already outside.
    for (const Hit& h : {Hit{8, 30, 0}, Hit{108, 5, 50}, Hit{109, 5, 51}, Hit{110, 50, 51}, Hit{0, 10, 0},
                         Hit{215, 10, 100}, Hit{208, 59, 100}, Hit{216, 10, -1}, Hit{-1, 10, -1},
                         Hit{50, 60, -1}, Hit{50, -1, -1}})
        EXPECT_EQ(bar.PositionAt(h.x, h.y), h.p) << h.x << "," << h.y;
    const GridRect g = bar.Gradient();
    EXPECT_EQ((std::vector<int>{g.left, g.top, g.right, g.bottom}), (std::vector<int>{11, 30, 205, 53}));
    // Eight pixels wide, centred on x 108, where position 50 lies.
    const GridRect m = bar.MarkerBox(50);
    EXPECT_EQ((std::vector<int>{m.left, m.top, m.right, m.bottom}), (std::vector<int>{104, 0, 112, 23}));
    // A width of 16 is used up by the two margins of 8.
    EXPECT_EQ((GradationBarLayout{16, 40}.PositionAt(5, 5)), -1) << "no track";
}

// Builds a table whose stops are numbered from 1 in the order given, not by position. The caller
// owns it; a temporary from *Stops(...) lives to the end of the full expression, long enough for
// the call it is passed to.
std::unique_ptr<CQxTransitionColorTable> Stops(std::initializer_list<int> positions) {
    auto table = std::make_unique<CQxTransitionColorTable>();
    for (int p : positions)
        table->AddColor(0x123456, p);
    return table;
}

TEST(GradationBarLayoutTest, AClickPicksTheExactStopBeforeANearOne) {
    struct Case {
        std::initializer_list<int> stops;
        int p, stop;
    };
    // A stop one position away still counts, two away does not: 40 finds the stop at 39, 41 finds
    // nothing and gives 0. For 38 between 37 and 39 the first stop wins, unless a later one lies
    // exactly on 38. Of two stops at the same position the first is taken.
    for (const Case& c : {Case{{37, 39}, 38, 1}, Case{{37, 39, 38}, 38, 3}, Case{{37, 39}, 40, 2},
                          Case{{37, 39}, 36, 1}, Case{{37, 39, 38}, 41, 0}, Case{{}, 0, 0}, Case{{1}, 0, 1},
                          Case{{99, 2}, 100, 1}, Case{{5, 5}, 5, 1}}) {
        EXPECT_EQ(StopAtPosition(*Stops(c.stops), c.p), c.stop) << c.p;
    }
}

TEST(GradationBarLayoutTest, MarkersBesideByPosition) {
    // Marker 0 is the start and the marker after the last stop is the end. By position the order
    // is 0, 2, 1, 3, 4, at 0, 20, 50, 80 and 100.
    const auto stops = Stops({50, 20, 80});  // end marker 4
    const CQxTransitionColorTable& table = *stops;
    struct Case {
        int m;
        bool right;
        int to;
    };
    // Neighbours are found by position, not by number, so marker 2 at 20 has marker 1 at 50 on its
    // right. Beyond either end, and for a marker that does not exist, the answer is -1.
    for (const Case& c : {Case{0, true, 2}, Case{2, true, 1}, Case{1, true, 3}, Case{3, true, 4},
                          Case{4, true, -1}, Case{4, false, 3}, Case{3, false, 1}, Case{2, false, 0},
                          Case{0, false, -1}, Case{5, true, -1}, Case{-1, false, -1}})
        EXPECT_EQ(MarkerBeside(table, c.m, c.right), c.to) << c.m << (c.right ? " right" : " left");
    EXPECT_EQ(MarkerPosition(table, 0), 0);
    EXPECT_EQ(MarkerPosition(table, 2), 20);
    EXPECT_EQ(MarkerPosition(table, 4), 100);
    EXPECT_EQ(MarkerPosition(table, 5), -1);
    // Without stops the end marker is number 1, directly beside the start.
    EXPECT_EQ(MarkerBeside(*Stops({}), 0, true), 1);
    EXPECT_EQ(MarkerBeside(*Stops({}), 1, false), 0);
}

TEST(GradationBarLayoutTest, TheSelectionFollowsTheCourse) {
    using C = ITransitionColorListener::Change;
    // stops is the count after the change. When three stops become two, the end marker goes from 4
    // to 3, and a selected end marker must follow it.
    struct Case {
        C change;
        int wParam, selected, stops;
        int now;
        bool notify;
    };
    const Case cases[] = {
        {C::kAddColor, 3, 0, 3, 3, true},     {C::kCopy, 0, 2, 0, 0, true},       {C::kCopy, 4, 0, 4, 4, true},
        {C::kRemoveColor, 1, 4, 2, 3, true},  // the end marker stays selected
        {C::kRemoveColor, 1, 2, 2, 2, true},  {C::kRemoveColor, 2, 2, 2, 2, true},
        {C::kRemoveColor, 3, 1, 2, 1, false}, {C::kRemoveColor, 1, 0, 0, 0, false},
        {C::kRemoveAll, 0, 3, 0, 0, true},    {C::kRemoveAll, 0, 0, 0, 0, false},
        {C::kColorInfo, 2, 2, 3, 2, false},
    };
    // Removing a stop numbered above the selected one leaves the selection alone and sends no
    // notice. Removing the selected stop or one below it does send a notice, even where the
    // selected number stays 2. Clearing an already unselected bar is silent.
    for (const Case& c : cases) {
        const SelectionStep step = SelectionAfterChange(c.change, c.wParam, c.selected, c.stops);
        EXPECT_EQ((std::pair{step.selected, step.notify}), (std::pair{c.now, c.notify}))
            << static_cast<int>(c.change) << " " << c.wParam << " from " << c.selected;
    }
}

TEST(LineStyleLayoutTest, ThirtyTwoPlacesAcrossTheEdit) {
    // The edit's 64 pixels are shared among 32 places whatever the pattern's length.
    const LineStyleLayout wide{84, 21};  // edit 10..74, 2 pixels a place
    EXPECT_EQ(wide.Margin(), 10);
    EXPECT_EQ(wide.EditWidth(), 64);
    EXPECT_EQ(wide.CursorOffset(), 0);
    EXPECT_EQ(wide.MiddleY(), 10);
    const GridRect edit = wide.Edit();
    EXPECT_EQ((std::vector<int>{edit.left, edit.top, edit.right, edit.bottom}), (std::vector<int>{10, 0, 74, 20}));
    // CellX counts from the edit's left edge, not the control's.
    for (int i : {0, 1, 7, 16, 32})
        EXPECT_EQ(wide.CellX(i), 2 * i) << i;
    // The rectangle is in control coordinates and one pixel further right: 10 + 6 + 1 = 17.
    const GridRect cell = wide.CellRect(3);
    EXPECT_EQ((std::vector<int>{cell.left, cell.right}), (std::vector<int>{17, 19}));
    struct Hit {
        int x, count, cell;
    };
    // x 42 is place 16, (42 - 10) / 2. That is past the end of a 16-place pattern but valid in one
    // of 32.
    for (const Hit& h : {Hit{10, 16, 0}, Hit{11, 16, 0}, Hit{12, 16, 1}, Hit{41, 16, 15}, Hit{42, 16, -1},
                         Hit{42, 32, 16}, Hit{73, 32, 31}, Hit{9, 32, -1}, Hit{30, 1, -1}})
        EXPECT_EQ(wide.CellAt(h.x, h.count), h.cell) << h.x;

    const LineStyleLayout odd{100, 20};  // edit width 80: 2.5 pixels a place
    // Fractions are dropped: place 3 begins at 7.5 and gives 7. The last edge still falls exactly
    // on 80.
    for (const auto& [i, x] : std::vector<std::pair<int, int>>{{1, 2}, {3, 7}, {5, 12}, {31, 77}, {32, 80}})
        EXPECT_EQ(odd.CellX(i), x) << i;
    EXPECT_EQ(odd.CursorOffset(), 1);
    EXPECT_EQ((LineStyleLayout{19, 10}.Margin()), 5);
}

TEST(LineStyleLayoutTest, DashRunsStartDrawn) {
    struct Case {
        std::uint32_t pattern;
        int count;
        std::vector<int> runs;
    };
    // Bits are taken from the low byte upwards and within a byte from the highest bit down. 0xE4
    // is 11100100, hence runs of 3, 2, 1 and 2. In 0x01000000 the single set bit therefore comes
    // last, after 31 clear ones. Runs alternate beginning with a drawn one, so a pattern that
    // starts clear gets a leading 0.
    for (const Case& c : {Case{0xFFFF0000, 16, {0, 16}}, Case{0x0000FFFF, 16, {16}}, Case{0xE0, 8, {3, 5}},
                          Case{0xE4, 8, {3, 2, 1, 2}}, Case{0x60, 4, {0, 1, 2, 1}}, Case{0xE0, 0, {}},
                          Case{0xFFFFFFFF, 32, {32}}, Case{0x01000000, 32, {0, 31, 1}}})
        EXPECT_EQ(DashRuns(c.pattern, c.count), c.runs) << std::hex << c.pattern << " " << c.count;
}

TEST(HatchGridLayoutTest, TheGridSitsInTheRemainder) {
    // Eight cells of 12 pixels and one closing line take 97 of the 100 pixels, from 2 to 99.
    const HatchGridLayout l{100, 100, 8};
    const GridRect g = l.Grid();
    EXPECT_EQ((std::vector<int>{g.left, g.top, g.right, g.bottom}), (std::vector<int>{2, 2, 99, 99}));
    EXPECT_EQ(l.CellWidth(), 12);
    EXPECT_EQ(l.CellHeight(), 12);
    const GridRect first = l.CellRect({0, 0}), last = l.CellRect({7, 7});
    EXPECT_EQ((std::vector<int>{first.left, first.top, first.right, first.bottom}), (std::vector<int>{3, 3, 15, 15}));
    EXPECT_EQ((std::vector<int>{last.left, last.top, last.right, last.bottom}), (std::vector<int>{87, 87, 99, 99}));
    struct Hit {
        int x, y;
        CellPoint cell;
    };
    // The first cell's inside begins at 3, but its border line at 2 counts as part of it. The next
    // cell begins at 15, and 99 is already outside.
    for (const Hit& h : {Hit{2, 2, {0, 0}}, Hit{14, 14, {0, 0}}, Hit{15, 14, {1, 0}}, Hit{15, 15, {1, 1}},
                         Hit{98, 98, {7, 7}}, Hit{86, 87, {6, 7}}, Hit{99, 99, {}}, Hit{1, 50, {}},
                         Hit{50, 1, {}}})
        EXPECT_EQ(l.CellFromPoint(h.x, h.y), h.cell) << h.x << "," << h.y;

    struct Size {
        int w, h, side;
        bool empty;
        int cw;
    };
    // The expected cell size is (w - 1) / side, rounded down: 99 / 16 gives 6. Below 2 pixels in
    // either direction the grid is empty, so 64 wide with 32 cells fails and 65 fits. A side of 0
    // is empty too.
    for (const Size& s : {Size{16, 100, 8, true, 0}, Size{100, 16, 8, true, 0}, Size{17, 17, 8, false, 2},
                          Size{100, 100, 16, false, 6}, Size{96, 96, 8, false, 11}, Size{100, 100, 0, true, 0},
                          Size{64, 65, 32, true, 0}, Size{65, 65, 32, false, 2}})
        EXPECT_EQ((std::pair{HatchGridLayout{s.w, s.h, s.side}.Empty(), HatchGridLayout{s.w, s.h, s.side}.CellWidth()}),
                  (std::pair{s.empty, s.cw}))
            << s.w << "x" << s.h << " side " << s.side;
}

// Every ASCII character 10 wide, every double-byte one 20; the limit is
// sixteen W, 160.
int Width(std::wstring_view text) {
    int w = 0;
    for (wchar_t c : text)
        w += IsDoubleByteChar(c) ? 20 : 10;
    return w;
}

TEST(IconLabelTest, LinesBreakAtTheLastFittingSpaceOrBetweenWideCharacters) {
    struct Case {
        std::wstring text, line, rest;
    };
    // Blanks around a line are trimmed, but the rest may keep a leading one, as in " Document",
    // which the next cut trims. Without a space or wide character to break at, the cut falls at
    // the limit, after sixteen letters. Half-width kana count as narrow, so sixteen of them fit
    // against eight kanji.
    for (const Case& c : {Case{L"Hello", L"Hello", L""},
                          Case{L"  Hi\t ", L"Hi", L""},
                          Case{L"", L"", L""},
                          Case{L"Microsoft Word Document", L"Microsoft Word", L" Document"},
                          Case{L"Quarterly   report 2027 final", L"Quarterly", L" report 2027 final"},
                          Case{L"ABCDEFGHIJKLMNOPQRSTU", L"ABCDEFGHIJKLMNOP", L"QRSTU"},
                          Case{L"年賀状デザイン集二〇二七年版", L"年賀状デザイン集", L"二〇二七年版"},
                          Case{L"AB年CDEFGHIJKLMNOPQRS", L"AB年", L"CDEFGHIJKLMNOPQRS"},
                          Case{L"年ABCDEFGHIJKLMNOPQRS", L"年ABCDEFGHIJKLMN", L"OPQRS"},
                          Case{L"ﾈﾝｶﾞｼﾞｮｳﾃﾞｻﾞｲﾝｼｭｳﾆｾﾝ", L"ﾈﾝｶﾞｼﾞｮｳﾃﾞｻﾞｲﾝｼｭ", L"ｳﾆｾﾝ"},
                          Case{L"WWWWWWWWWWWWWWWW", L"WWWWWWWWWWWWWWWW", L""}}) {
        const LabelLine cut = SplitLabelLine(c.text, 160, Width);
        EXPECT_EQ(cut.line, c.line) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(cut.rest, c.rest);
    }
    // The same kana in both widths: only the full-width form is double-byte.
    EXPECT_TRUE(IsDoubleByteChar(L'カ'));
    EXPECT_FALSE(IsDoubleByteChar(L'ｶ'));
    EXPECT_FALSE(IsDoubleByteChar(L'A'));
}

}  // namespace
}  // namespace qn::color

namespace qn::color {
namespace {

TEST(IconLabelTest, ThePictureHoldsTheIconAndItsLines) {
    struct Case {
        TextSize icon, first, second;
        IconPictureLayout expected;
    };
    // The picture is the widest part plus 4 pixels on each side, and the label begins 4 below the
    // icon: 4 + 32 + 4 = 40. The second line starts 2 below the first, 40 + 12 + 2 = 54, and with
    // 12 of its own and 4 beneath it the height is 70. A missing second line adds nothing to the
    // height.
    const Case cases[] = {
        {{32, 32}, {0, 0}, {0, 0}, {40, 44, 40, 42}},        // no label
        {{32, 32}, {60, 12}, {0, 0}, {68, 56, 40, 54}},      // one line wider than the icon
        {{32, 32}, {20, 12}, {90, 12}, {98, 70, 40, 54}},    // the second line widest
        {{48, 48}, {30, 15}, {10, 15}, {56, 92, 56, 73}},
    };
    for (const Case& c : cases) {
        const IconPictureLayout l = LayOutIconPicture(c.icon, c.first, c.second);
        EXPECT_EQ((std::vector<int>{l.width, l.height, l.firstTop, l.secondTop}),
                  (std::vector<int>{c.expected.width, c.expected.height, c.expected.firstTop, c.expected.secondTop}))
            << c.first.cx << "/" << c.second.cx;
    }
}

TEST(IconLabelTest, HimetricAndPlacement) {
    struct Case {
        int pixels, dpi, himetric;
    };
    // An inch has 2540 HIMETRIC units: 40 * 2540 / 96 is 1058.3 and gives 1058.
    for (const Case& c : {Case{96, 96, 2540}, Case{40, 96, 1058}, Case{44, 120, 931}, Case{1, 96, 26}})
        EXPECT_EQ(PixelsToHimetric(c.pixels, c.dpi), c.himetric) << c.pixels << "@" << c.dpi;
    // The way back can't simply cut off the fraction: 1058 * 96 / 2540 is 39.99 and must give 40
    // again.
    for (const Case& c : {Case{96, 96, 2540}, Case{40, 96, 1058}, Case{44, 120, 931}})
        EXPECT_EQ(HimetricToPixels(c.himetric, c.dpi), c.pixels) << c.himetric;
    struct Place {
        TextSize picture, client, origin;
    };
    // A picture taller than the client area is held at the top, y 0, but one that is too wide is
    // still centred and starts at (100 - 120) / 2 = -10.
    for (const Place& p : {Place{{40, 44}, {100, 60}, {30, 8}}, Place{{40, 80}, {100, 60}, {30, 0}},
                           Place{{120, 44}, {100, 60}, {-10, 8}}}) {
        const TextSize o = CentredOrigin(p.picture, p.client);
        EXPECT_EQ((std::pair{o.cx, o.cy}), (std::pair{p.origin.cx, p.origin.cy}));
    }
}

}  // namespace
}  // namespace qn::color
