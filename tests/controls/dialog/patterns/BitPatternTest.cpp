// The square bit pattern: its text form, bit editing, lines, turning,
// scaling, hatch designs and drawing.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "controls/dialog/patterns/QxBitPattern.h"

namespace {

// Joins size copies of row with commas and puts none after the last: eight rows of "FF" give 8 * 2
// + 7 = 23 characters.
std::string Rows(int size, const char* row) {
    std::string text;
    for (int i = 0; i < size; ++i)
        text += (i ? "," : "") + std::string(row);
    return text;
}

TEST(BitPatternTest, HexTextGivesTheSizeOnlyWhenWellFormed) {
    std::string eight = Rows(8, "FF");
    std::string semicolon = eight;
    // Index 2 is the first comma, right behind the first "FF"; the length stays 23, so the
    // separator alone makes this text fail.
    semicolon[2] = ';';
    struct Case {
        std::string text;
        int size;
    } cases[] = {
        {eight, 8},
        {Rows(16, "a5A5"), 16},
        {Rows(24, "000000"), 24},
        {Rows(32, "DEADBEEF"), 32},
        {semicolon, 0},
        {eight.substr(1), 0},         // 22 characters
        {Rows(8, "FG"), 0},           // not hexadecimal
        {Rows(8, "FF") + ",", 0},     // a trailing comma makes 24
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CQxBitPattern::CheckHexText(c.text.c_str()), c.size);
    }
    EXPECT_EQ(CQxBitPattern::CheckHexText(nullptr), 0);
}

// In "80" the top bit is x = 0 and in "01" the lowest is x = 7. A 16-bit row counts across both
// bytes: 0x0100 is bit 8, which lies at x = 15 - 8 = 7.
TEST(BitPatternTest, HexTextRowsAreMostSignificantBitFirst) {
    CQxBitPattern pattern;
    ASSERT_TRUE(pattern.SetFromHexText("80,00,00,00,00,00,00,01", 8));
    EXPECT_TRUE(pattern.GetBit(0, 0));
    EXPECT_FALSE(pattern.GetBit(1, 0));
    EXPECT_TRUE(pattern.GetBit(7, 7));
    CQxBitPattern wide;
    ASSERT_TRUE(wide.SetFromHexText(Rows(16, "0100").c_str(), 16));
    for (int y = 0; y < 16; ++y) {
        EXPECT_TRUE(wide.GetBit(7, y));
        EXPECT_FALSE(wide.GetBit(8, y));
    }
}

TEST(BitPatternTest, BitsOutsideTheGridAreRefused) {
    CQxBitPattern pattern;
    EXPECT_FALSE(pattern.SetBit(0, 0, TRUE)) << "no size";
    pattern.Create(8, FALSE);
    EXPECT_TRUE(pattern.SetBit(3, 4, TRUE)) << "bits made on demand";
    // One step beyond the left, right, bottom and top edge, since x and y run from 0 to size - 1.
    for (POINT p : {POINT{-1, 0}, POINT{8, 0}, POINT{0, 8}, POINT{0, -1}}) {
        EXPECT_FALSE(pattern.SetBit(p.x, p.y, TRUE));
        EXPECT_FALSE(pattern.GetBit(p.x, p.y));
    }
    BYTE bytes[8] = {};
    EXPECT_EQ(pattern.GetBits(bytes, 7), 0) << "too small";
    EXPECT_EQ(pattern.GetBits(bytes, 8), 8);
    // Bit x = 3 of row 4 is 0x80 >> 3 = 0x10.
    EXPECT_EQ(bytes[4], 0x10);
    // Without a buffer GetBits answers the bytes needed, here 8 rows of one byte.
    EXPECT_EQ(pattern.GetBits(nullptr, 0), 8);
}

TEST(BitPatternTest, RotateTurnsClockwise) {
    for (int size : {8, 16, 32}) {
        SCOPED_TRACE(size);
        CQxBitPattern pattern;
        pattern.Create(size, TRUE);
        pattern.SetBit(0, 0, TRUE);
        ASSERT_TRUE(pattern.Rotate());
        // A clockwise quarter turn takes the top left corner to the top right one. Turning the
        // other way would put the bit at (0, size - 1).
        EXPECT_TRUE(pattern.GetBit(size - 1, 0));
        pattern.SetBit(size - 1, 0, FALSE);
        EXPECT_TRUE(pattern.IsAllClear()) << "only that bit";
    }
    CQxBitPattern empty;
    EXPECT_FALSE(empty.Rotate());
}

TEST(BitPatternTest, ResizeKeepsEachSetBitAsABlock) {
    CQxBitPattern checker;
    ASSERT_TRUE(checker.SetFromHexText("AA,55,AA,55,AA,55,AA,55", 8));
    ASSERT_TRUE(checker.Resize(16));
    EXPECT_EQ(checker.GetSize(), 16);
    // AA and 55 set the bits whose x + y is even. Doubling makes a 2 x 2 block of each, so target
    // (3, 2) shows source (1, 1), whose sum 2 is even: set.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(checker.GetBit(x, y) != FALSE, ((x / 2) + (y / 2)) % 2 == 0) << x << "," << y;
    // Scaling down: a set bit wins.
    CQxBitPattern single;
    single.Create(16, TRUE);
    // Target (0, 0) gathers source cells 0 and 1 in both directions. The bit sits at (1, 1), so
    // sampling the top left cell alone would lose it.
    single.SetBit(1, 1, TRUE);
    ASSERT_TRUE(single.Resize(8));
    EXPECT_TRUE(single.GetBit(0, 0));
}

TEST(BitPatternTest, DrawLineCoversBothEnds) {
    CQxBitPattern pattern;
    pattern.Create(8, FALSE);
    POINT points[16] = {};
    EXPECT_EQ(pattern.DrawLine({0, 0}, {7, 7}, TRUE, points, 16), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(pattern.GetBit(i, i));
        EXPECT_EQ(points[i].x, i);
    }
    // This line clears instead of setting, and row 3 crosses the diagonal at (3, 3), so that bit
    // goes while (4, 4) stays. The answer is the full length of 8 although the caller allows 2
    // points.
    EXPECT_EQ(pattern.DrawLine({0, 3}, {7, 3}, FALSE, points, 2), 8) << "more points than room";
    EXPECT_FALSE(pattern.GetBit(3, 3));
    EXPECT_TRUE(pattern.GetBit(4, 4));
}

TEST(BitPatternTest, InvertAndAllSetOrClear) {
    CQxBitPattern pattern;
    EXPECT_FALSE(pattern.IsAllClear()) << "no bits";
    pattern.Create(24, TRUE);
    EXPECT_TRUE(pattern.IsAllClear());
    ASSERT_TRUE(pattern.Invert());
    EXPECT_TRUE(pattern.IsAllSet());
    // The copy is taken before the source is reset, so shared bits would show up as a change in
    // it.
    CQxBitPattern copy(pattern);
    pattern.Reset();
    EXPECT_TRUE(copy.IsAllSet()) << "a copy of its own";
    EXPECT_EQ(pattern.GetSize(), 0);
}

TEST(BitPatternTest, NinetyDistinctHatchDesigns) {
    // A set drops equal entries, so 90 members at the end mean that no two styles gave the same
    // eight bytes.
    std::set<std::vector<BYTE>> designs;
    for (int style = 1; style <= 90; ++style) {
        CQxBitPattern pattern;
        ASSERT_TRUE(pattern.SetFromHatchStyle(style)) << style;
        EXPECT_EQ(pattern.GetSize(), 8);
        EXPECT_FALSE(pattern.IsAllClear()) << style;
        std::vector<BYTE> bytes(8);
        pattern.GetBits(bytes.data(), 8);
        designs.insert(bytes);
    }
    EXPECT_EQ(designs.size(), 90u);
    CQxBitPattern pattern;
    EXPECT_FALSE(pattern.SetFromHatchStyle(0));
    EXPECT_FALSE(pattern.SetFromHatchStyle(91));
}

TEST(BitPatternTest, DrawPaintsSetBitsInTheFirstColour) {
    CQxBitPattern pattern;
    ASSERT_TRUE(pattern.SetFromHexText("80,00,00,00,00,00,00,00", 8));
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap, and
    // one compatible with that could not show red and blue.
    HBITMAP target = ::CreateCompatibleBitmap(screen, 20, 20);
    ::ReleaseDC(nullptr, screen);
    // The former bitmap is kept to be selected back at the end: GDI does not delete a bitmap that
    // is still selected into a DC.
    HGDIOBJ old = ::SelectObject(dc, target);
    RECT white = {0, 0, 20, 20};
    ::FillRect(dc, &white, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // The right and bottom edges are painted too, so pixels 0 to 15 are covered and the 8-pixel
    // pattern fits twice. Pixel (8, 8) is cell (0, 0) again, and (17, 17) keeps the white
    // background.
    pattern.Draw(dc, {0, 0, 15, 15}, RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(::GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(dc, 8, 8), RGB(255, 0, 0)) << "repeated";
    EXPECT_EQ(::GetPixel(dc, 1, 0), RGB(0, 0, 255));
    EXPECT_EQ(::GetPixel(dc, 15, 15), RGB(0, 0, 255)) << "one pixel larger";
    EXPECT_EQ(::GetPixel(dc, 17, 17), RGB(255, 255, 255));
    ::SelectObject(dc, old);
    ::DeleteObject(target);
    ::DeleteDC(dc);
}

}  // namespace
