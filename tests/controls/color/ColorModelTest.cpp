// The value classes: gradation ranges and equality, the colour course's
// notices, hatching texts and byte forms, line pattern cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/color/core/ColorPalette.h"
#include "controls/color/core/Gradation.h"
#include "controls/color/core/HatchingPattern.h"
#include "controls/color/core/TransitionColorTable.h"

namespace qn::color {
namespace {

// Each field is checked separately, and a bad one does not spoil the others. Types run from 1 to 5
// with default 1, points from 0 to 100 with default 50, angles from 0 to 359 with default 0. So
// (0, -1, 101, 359) becomes (1, 50, 50, 359).
TEST(GradationTest, OutOfRangeValuesKeepTheDefault) {
    struct Case {
        int type, x, y, angle;
        int eType, eX, eY, eAngle;
    } cases[] = {
        {1, 100, 100, 360, 1, 100, 100, 0}, {0, -1, 101, 359, 1, 50, 50, 359}, {5, 0, 0, -1, 5, 0, 0, 0},
        {6, 7, 8, 9, 1, 7, 8, 9},           {2, 50, 50, 90, 2, 50, 50, 90},
    };
    for (const Case& c : cases) {
        const CxqnGradation g(c.type, c.x, c.y, c.angle);
        EXPECT_EQ(g.GetType(), c.eType);
        EXPECT_EQ(g.GetPointX(), c.eX);
        EXPECT_EQ(g.GetPointY(), c.eY);
        EXPECT_EQ(g.GetAngle(), c.eAngle);
    }
}

TEST(GradationTest, AngleCountsOnlyForLinearAndBox) {
    for (int type = 1; type <= 5; ++type) {
        // For the other types two gradations that differ just in their angle are equal.
        const bool angleCounts = type == 1 || type == 3;
        EXPECT_EQ(CxqnGradation(type, 10, 20, 30).IsEqual(CxqnGradation(type, 10, 20, 40)), !angleCounts) << type;
        EXPECT_FALSE(CxqnGradation(type, 10, 20, 30).IsEqual(CxqnGradation(type, 11, 20, 30)));
    }
    CxqnGradationTable table;
    table.Add(1, 0, 0, 0);
    table.Add(2, 50, 50, 90);
    // Found at index 1 although it was stored with angle 90, because Find follows the same
    // equality. The linear one below differs in an angle that counts, so it is not found.
    EXPECT_EQ(table.Find(CxqnGradation(2, 50, 50, 0)), 1);
    EXPECT_EQ(table.Find(CxqnGradation(1, 0, 0, 90)), -1);
    EXPECT_EQ(table.GetAt(2), nullptr);
    EXPECT_EQ(table.GetAt(-1), nullptr);
    // An index past the end is ignored; the count of 2 after the copy confirms it.
    table.RemoveAt(5);
    CxqnGradationTable copy;
    copy.Add(3, 1, 1, 1);
    copy.Copy(table);
    EXPECT_EQ(copy.GetCount(), 2);
    // Appending a table to itself must add the two entries it had at the start and then stop,
    // giving 4.
    copy.Append(copy);
    EXPECT_EQ(copy.GetCount(), 4);
    copy.RemoveAt(0);
    EXPECT_EQ(copy.GetAt(0)->GetType(), 2);
}

// Keeps notices in order of arrival. The stop pointer is stored for comparison and never followed,
// so it may outlive the stop.
struct Recorder : ITransitionColorListener {
    struct Notice {
        Change change;
        std::intptr_t wParam;
        const void* stop;
    };
    std::vector<Notice> notices;
    void OnTransitionChange(Change change, std::intptr_t wParam, const void* stop) override {
        notices.push_back({change, wParam, stop});
    }
};

TEST(TransitionColorTableTest, EveryChangeIsToldOnce) {
    CQxTransitionColorTable table;
    Recorder recorder;
    table.SetListener(&recorder);
    EXPECT_EQ(table.SetStartColor(0), 0);  // already black
    EXPECT_EQ(table.SetEndColor(0x0000FF), 1);
    // The result is the new stop's number, counted from 1. Stops stay in the order they were
    // added, not sorted by position: the one at 10 becomes number 3.
    EXPECT_EQ(table.AddColor(0x00FF00, 30), 1);
    EXPECT_EQ(table.AddColor(0x00FFFF, 60), 2);
    EXPECT_EQ(table.AddColor(0xFF0000, 10), 3);
    recorder.notices.clear();
    table.GetAt(1)->SetColor(0x00FF00);  // unchanged: nothing
    table.GetAt(1)->SetPosition(40);
    EXPECT_EQ(table.RemoveColor(2), 1);
    // Two stops are left after the removal above, so number 3 is refused with 0 and no notice is
    // sent.
    EXPECT_EQ(table.RemoveColor(3), 0);
    EXPECT_EQ(table.GetAt(2)->GetPosition(), 10);
    // One notice for the moved stop and one for the removal; the unchanged colour and the refused
    // removal add none.
    ASSERT_EQ(recorder.notices.size(), 2u);
    EXPECT_EQ(recorder.notices[0].change, Recorder::kColorInfo);
    EXPECT_EQ(recorder.notices[0].wParam, 3);
    EXPECT_EQ(recorder.notices[0].stop, table.GetAt(1));
    EXPECT_EQ(recorder.notices[1].change, Recorder::kRemoveColor);
    EXPECT_EQ(recorder.notices[1].wParam, 2);

    CQxTransitionColorTable other;
    Recorder otherRecorder;
    other.SetListener(&otherRecorder);
    other.Copy(table);
    // Copying is told as one notice for the whole table, not one per stop.
    ASSERT_EQ(otherRecorder.notices.size(), 1u);
    EXPECT_EQ(otherRecorder.notices[0].change, Recorder::kCopy);
    EXPECT_EQ(otherRecorder.notices[0].wParam, 2) << "the stop count after the copy";
    EXPECT_EQ(other.GetEndColor(), 0x0000FFu);
    ASSERT_EQ(other.GetCount(), 2);
    // The copied stops belong to the copy: their changes reach its listener.
    other.GetAt(2)->SetColor(1);
    EXPECT_EQ(otherRecorder.notices.size(), 2u);
    EXPECT_EQ(recorder.notices.size(), 2u);
}

TEST(HatchingPatternTest, TextFormsAreCheckedByLengthDigitsAndCommas) {
    // Eight rows of two digits and seven commas make 23 characters. In general a side has side / 4
    // digits per row and side - 1 commas, so 16 gives 79, 24 gives 167 and 32 gives 287.
    const std::string eight = "81,42,24,18,18,24,42,81";
    std::string sixteen;
    // Upper and lower case digits are mixed on purpose; both must be accepted.
    for (int row = 0; row < 16; ++row)
        sixteen += (row ? "," : "") + std::string(row % 2 ? "ffff" : "0F0f");
    struct Case {
        int side;
        std::string text;
        bool ok;
    } cases[] = {
        {8, eight, true},
        {16, sixteen, true},
        {16, eight, true},                       // stretched from its own 8 x 8
        {8, eight + ",", false},                 // 24 characters
        {8, "81,42,24,18,18,24,42,8G", false},   // not a digit
        {8, "81,42,24,18;18,24,42,81", false},   // not a comma
        {8, "8142,24,18,18,24,42,81,", false},   // a comma out of place
        {12, eight, false},
    };
    for (const Case& c : cases) {
        CxqnHatchingPattern pattern;
        EXPECT_EQ(pattern.SetPatternText(c.side, c.text), c.ok) << c.text;
        // A refused text leaves the size absent instead of half filled.
        EXPECT_EQ(pattern.HasMatrix(c.side), c.ok) << c.text;
    }
    // 8 x 8 stretched to 16 x 16: each cell becomes two by two.
    CxqnHatchingPattern stretched;
    ASSERT_TRUE(stretched.SetPatternText(16, "80,00,00,00,00,00,00,01"));
    const auto& big = stretched.GetMatrix(16);
    // Sixteen rows of two bytes. The first cell covers the two left bits of rows 0 and 1, bytes 0
    // and 2; the last covers the two right bits of rows 14 and 15, bytes 29 and 31.
    ASSERT_EQ(big.size(), 32u);
    EXPECT_EQ(big[0], 0xC0);
    EXPECT_EQ(big[2], 0xC0);
    EXPECT_EQ(big[4], 0x00);
    EXPECT_EQ(big[29], 0x03);
    EXPECT_EQ(big[31], 0x03);
    // An empty text clears the size.
    EXPECT_TRUE(stretched.SetPatternText(16, ""));
    EXPECT_FALSE(stretched.HasMatrix(16));
    // Shrinking: a drawn cell anywhere in a 4 x 4 block draws the cell.
    std::vector<std::uint8_t> one(128, 0);
    one[127] = 0x01;  // the last cell of 32 x 32
    const std::vector<std::uint8_t> small = StretchBits(one, 32, 8);
    // The cell at row 31, column 31 falls into row 7, column 7 of the small pattern, the lowest
    // bit of its last byte.
    EXPECT_EQ(small[7], 0x01);
    EXPECT_EQ(std::count(small.begin(), small.end(), 0), 7);
    EXPECT_EQ(CxqnHatchingPattern::SideOfText(167), 24);
    EXPECT_EQ(CxqnHatchingPattern::SideOfText(287), 32);
    CxqnHatchingPattern pattern(nullptr, sixteen.c_str(), "", nullptr);
    const auto& bits = pattern.GetMatrix(16);
    ASSERT_EQ(bits.size(), 32u);
    EXPECT_EQ(bits[0], 0x0F);
    EXPECT_EQ(bits[2], 0xFF);
    EXPECT_EQ(pattern.SideForCell(), 16);
}

TEST(HatchingPatternTest, ByteFormKeepsOnlyThePresentSizes) {
    std::string thirtyTwo;
    for (int row = 0; row < 32; ++row)
        thirtyTwo += (row ? "," : "") + std::string("0123456789ABCDEF").substr(row % 8, 8);
    CxqnHatchingPattern pattern(nullptr, nullptr, nullptr, thirtyTwo.c_str());
    std::uint8_t bytes[kHatchBytesSize];
    pattern.GetBytes(bytes);
    // The first byte tells which sizes are present; 8 marks 32 x 32 alone.
    EXPECT_EQ(bytes[0], 8);
    // Before the 32 x 32 bits come the first byte and the room for 8, 32 and 72 bytes of the
    // smaller sizes: 1 + 8 + 32 + 72 = 113. Absent sizes keep their room, filled with zeros, so
    // offsets never shift.
    for (std::size_t i = 1; i < 113; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(bytes[113], 0x01);
    EXPECT_EQ(bytes[116], 0x67);
    EXPECT_EQ(pattern.SideForCell(), 32);
    // Bytes of an absent size are ignored on reading.
    bytes[1] = 0xFF;
    const CxqnHatchingPattern back(bytes);
    EXPECT_FALSE(back.HasMatrix(8));
    EXPECT_EQ(back.GetMatrix(32), pattern.GetMatrix(32));
    // A pattern without any matrix still answers with a side, the smallest.
    EXPECT_EQ(CxqnHatchingPattern().SideForCell(), 8);
    CxqnHatchingPatternTable table;
    table.Add("FF,00,FF,00,FF,00,FF,00", nullptr, nullptr, nullptr);
    CxqnHatchingPatternTable copy;
    copy.Copy(table);
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(copy.GetAt(0)->GetMatrix(8)[1], 0);
    EXPECT_EQ(copy.GetAt(1), nullptr);
}

TEST(LinePatternTest, CellsAreMostSignificantBitFirstPerByte) {
    std::uint32_t word = 0;
    EXPECT_EQ(SetPatternBit(word, 0), 1);
    // Cell n lies in byte n / 8, counted from the low end, at bit 7 - n % 8. Cell 0 is 0x80, cell
    // 15 adds 0x100 and cell 31 adds 0x01000000.
    EXPECT_EQ(word, 0x80u);
    EXPECT_EQ(SetPatternBit(word, 15), 1);
    EXPECT_EQ(word, 0x180u);
    EXPECT_EQ(TogglePatternBit(word, 31), 1);
    EXPECT_EQ(word, 0x01000180u);
    EXPECT_EQ(ClearPatternBit(word, 0), 1);
    EXPECT_EQ(TestPatternBit(word, 0), 0);
    EXPECT_EQ(TestPatternBit(word, 31), 1);
    // Outside 0 to 31 the changing calls return 0 and leave the word alone. Testing returns -1, so
    // that a bad index can be told from a clear cell.
    for (int bad : {-1, 32, 1000}) {
        EXPECT_EQ(SetPatternBit(word, bad), 0);
        EXPECT_EQ(ClearPatternBit(word, bad), 0);
        EXPECT_EQ(TogglePatternBit(word, bad), 0);
        EXPECT_EQ(TestPatternBit(word, bad), -1);
    }
    EXPECT_EQ(word, 0x01000100u);
}

TEST(ColorPaletteTest, IndexesOutsideAreHarmless) {
    CQxColorPalette palette(3);
    palette.SetColor(1, 0x123456);
    palette.SetColor(3, 1);
    palette.SetColor(-1, 1);
    EXPECT_EQ(palette.GetColor(1), 0x123456u);
    EXPECT_EQ(palette.GetColor(9), 0u);
    // The new index is 3, so setting index 3 above did not make the palette grow.
    EXPECT_EQ(palette.AddColor(7), 3);
    // The count is cut to what is there: from index 1, three of the four colours go. A start past
    // the end, as below, removes nothing.
    palette.RemoveColors(1, 10);
    EXPECT_EQ(palette.GetColorCount(), 1);
    palette.RemoveColors(5, 1);
    EXPECT_EQ(palette.Find(0), 0);
    EXPECT_EQ(palette.Find(7), -1);
}

}  // namespace
}  // namespace qn::color
