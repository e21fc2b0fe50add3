// Length units: conversion, number texts at each unit's decimals, range
// texts, unit cycling, typed numbers and values that must not drift when
// the unit is switched back and forth.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "uilib/units/core/LengthUnits.h"

namespace {

// Decimals shown per unit: 100 mm reads 100.0 in millimetres, 3.94 in inches and 283.5 in points.
UnitDigits CardDigits() {
    UnitDigits digits;
    digits.mm = 1;
    digits.inch = 2;
    digits.point = 1;
    return digits;
}

struct FormatCase {
    double value;
    int decimals;
    bool trim;
    const wchar_t* text;
};

TEST(LengthUnits, FormatNumberRoundsAtTheRequestedDecimals) {
    // Halves round away from zero, so -3.25 gives -3.3. Values such as 2.675 and 1.005 are stored
    // slightly below the half in binary and must still round up as their decimal text suggests.
    // 99.95 carries into a new digit. Trimming turns a number that rounds to zero into a plain 0,
    // as 0.004 at two decimals shows.
    const FormatCase cases[] = {
        {12.5, 2, false, L"12.50"},  {0.5, 2, false, L"0.50"},      {13, 0, false, L"13"},
        {148, 1, false, L"148.0"},   {100, 1, false, L"100.0"},     {0.1, 1, false, L"0.1"},
        {0.05, 1, false, L"0.1"},    {0.04, 1, false, L"0.0"},      {0.004, 2, true, L"0"},
        {0.004, 2, false, L"0.00"},  {0, 1, true, L"0"},            {0, 1, false, L"0.0"},
        {-3.25, 1, false, L"-3.3"},  {-12, 1, false, L"-12.0"},     {1234.5678, 3, false, L"1234.568"},
        {2.675, 2, false, L"2.68"},  {1.005, 2, false, L"1.01"},    {0.35, 1, false, L"0.4"},
        {99.95, 1, false, L"100.0"}, {176.38888888888889, 1, false, L"176.4"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.decimals, c.trim), c.text) << c.value << " at " << c.decimals;
}

struct ConvertCase {
    double mm;
    int unit;
    int decimals;
    const wchar_t* text;
};

TEST(LengthUnits, PostcardLengthsInEachUnit) {
    // An inch is 25.4 mm and 72 points: 100 / 25.4 = 3.937 reads 3.94, and 100 * 72 / 25.4 =
    // 283.46 reads 283.5. A value in the custom unit passes through unchanged.
    const ConvertCase cases[] = {
        {100, kUnitMm, 1, L"100.0"},   {148, kUnitMm, 1, L"148.0"},   {100, kUnitInch, 2, L"3.94"},
        {148, kUnitInch, 2, L"5.83"},  {100, kUnitPoint, 1, L"283.5"}, {148, kUnitPoint, 1, L"419.5"},
        {25.4, kUnitInch, 2, L"1.00"}, {10, kUnitPoint, 1, L"28.3"},   {0.1, kUnitMm, 1, L"0.1"},
        {0.1, kUnitInch, 2, L"0.00"},  {0.1, kUnitPoint, 1, L"0.3"},   {5, kUnitInch, 2, L"0.20"},
        {3.5, kUnitInch, 2, L"0.14"},  {297, kUnitInch, 2, L"11.69"}, {12.7, kUnitInch, 2, L"0.50"},
        {7, kUnitCustom, 0, L"7"},
    };
    for (const ConvertCase& c : cases)
        EXPECT_EQ(FormatNumber(ConvertMmToUnit(c.mm, c.unit), c.decimals, false), c.text) << c.mm << " unit " << c.unit;
    EXPECT_DOUBLE_EQ(ConvertUnitToMm(1, kUnitInch), 25.4);
    EXPECT_DOUBLE_EQ(ConvertUnitToMm(72, kUnitPoint), 25.4);
    EXPECT_DOUBLE_EQ(ConvertUnitToMm(3, kUnitCustom), 3);
}

TEST(LengthUnits, RangeTextsAndClamping) {
    // The maximum is the first argument but is shown last.
    EXPECT_EQ(FormatRangeText(50, 1, 1, false), L"( 1.0 ～ 50.0 )");
    EXPECT_EQ(FormatRangeText(ConvertMmToUnit(148, kUnitInch), 0, 2, false), L"( 0.00 ～ 5.83 )");
    // Trimming shortens the zero minimum only; 95.0 keeps its decimal.
    EXPECT_EQ(FormatRangeText(95, 0, 1, true), L"( 0 ～ 95.0 )");

    struct ClampCase {
        UnitValueRange range;
        UnitValueRange after;
        bool changed;
    };
    // Fields are value, maximum, minimum. In the first row the minimum 4 is first lowered to the
    // maximum 3, and then the value 5 is brought down to 3. A value exactly on a limit counts as
    // unchanged.
    const ClampCase cases[] = {
        {{5, 3, 4}, {3, 3, 3}, true},     // minimum above maximum collapses
        {{0.5, 10, 1}, {1, 10, 1}, true}, {{12, 10, 1}, {10, 10, 1}, true},
        {{5, 10, 1}, {5, 10, 1}, false},  {{10, 10, 1}, {10, 10, 1}, false},
    };
    for (const ClampCase& c : cases) {
        // ClampRange changes its argument, so it gets a copy and the table row stays as written.
        UnitValueRange range = c.range;
        EXPECT_EQ(ClampRange(range), c.changed) << c.range.value;
        EXPECT_EQ(range.value, c.after.value);
        EXPECT_EQ(range.maximum, c.after.maximum);
        EXPECT_EQ(range.minimum, c.after.minimum);
    }
}

TEST(LengthUnits, CaptionsAndCycling) {
    EXPECT_EQ(UnitFromCaption(L"mm"), kUnitMm);
    EXPECT_EQ(UnitFromCaption(L"in"), kUnitInch);
    EXPECT_EQ(UnitFromCaption(L"P"), kUnitPoint);
    // Only the exact captions name a built-in unit; other text, even "inch", means the custom
    // unit.
    EXPECT_EQ(UnitFromCaption(L"inch"), kUnitCustom);
    EXPECT_EQ(UnitFromCaption(L"行"), kUnitCustom);

    UnitDigits all = CardDigits();
    all.custom = 0;
    all.customText = L"行";
    EXPECT_EQ(UnitCaption(kUnitCustom, all), L"行");
    EXPECT_EQ(UnitCaption(kUnitPoint, all), L"P");

    struct CycleCase {
        int mm, inch, point, custom;
        int from, to;
    };
    // The order is mm, inch, point, custom and back to mm. A count of -1 takes a unit out of the
    // round: with inch and point at -1, mm leads straight to custom. If no other unit is left, the
    // result is the unit itself.
    const CycleCase cases[] = {
        {1, 2, 1, 0, kUnitMm, kUnitInch},     {1, 2, 1, 0, kUnitInch, kUnitPoint},
        {1, 2, 1, 0, kUnitPoint, kUnitCustom}, {1, 2, 1, 0, kUnitCustom, kUnitMm},
        {1, 2, 1, -1, kUnitPoint, kUnitMm},    {1, -1, -1, 0, kUnitMm, kUnitCustom},
        {1, -1, -1, -1, kUnitMm, kUnitMm},     {1, 2, -1, -1, kUnitInch, kUnitMm},
    };
    for (const CycleCase& c : cases) {
        UnitDigits digits;
        digits.mm = c.mm;
        digits.inch = c.inch;
        digits.point = c.point;
        digits.custom = c.custom;
        EXPECT_EQ(NextUnit(c.from, digits), c.to) << "from " << c.from;
    }
}

TEST(LengthUnits, TypedNumbersAreScaledNotRounded) {
    struct ParseCase {
        const wchar_t* text;
        int decimals;
        long scaled;
    };
    // The text is multiplied by ten for each decimal and extra digits are cut off: 12.34 at one
    // decimal gives 123, and 3.9 at none gives 3. Full-width digits count like ASCII ones, a
    // missing leading zero is accepted and empty text gives 0.
    const ParseCase cases[] = {
        {L"1.5", 2, 150},  {L"12.34", 1, 123}, {L"148", 1, 1480}, {L"０．５", 1, 5}, {L"-2.5", 1, -25},
        {L"7", 0, 7},      {L"3.9", 0, 3},     {L"", 1, 0},       {L"0.05", 2, 5},  {L"１００", 1, 1000},
        {L"5.83", 2, 583}, {L".5", 1, 5},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(ParseScaledValue(c.text, c.decimals), c.scaled) << static_cast<const void*>(c.text);
}

TEST(LengthUnits, ScaledRangesForTheNumericEdit) {
    struct ScaleCase {
        UnitValueRange range;
        int decimals;
        long value, maximum, minimum;
        int figure;
    };
    // Unlike typed text, these values are rounded: -0.25 at one decimal becomes -3. The figure is
    // the digit count of the longer limit without its sign, so -12340 gives 5. At least one digit
    // stands before the point: a maximum of 0.5 at two decimals is 50, but needs the three digits
    // of 0.50.
    const ScaleCase cases[] = {
        {{12.5, 50, 1}, 1, 125, 500, 10, 3},      {{400, 500, 300}, 0, 400, 500, 300, 3},
        {{0.5, 1.97, 0.04}, 2, 50, 197, 4, 3},    {{0, 10, -1234}, 1, 0, 100, -12340, 5},
        {{0.1, 0.5, 0}, 2, 10, 50, 0, 3},         {{3.94, 5.83, 0}, 2, 394, 583, 0, 3},
        {{-0.25, 1, -1}, 1, -3, 10, -10, 2},
    };
    for (const ScaleCase& c : cases) {
        const ScaledRange scaled = ScaleRange(c.range, c.decimals);
        EXPECT_EQ(scaled.value, c.value) << c.range.value;
        EXPECT_EQ(scaled.maximum, c.maximum) << c.range.maximum;
        EXPECT_EQ(scaled.minimum, c.minimum) << c.range.minimum;
        EXPECT_EQ(scaled.figure, c.figure) << c.range.maximum;
    }
}

class UnitEditSlotTest : public ::testing::Test {
protected:
    UnitEditSlot slot;
    void SetUp() override {
        slot.digits = CardDigits();
        // The fields are value, maximum and minimum, in millimetres.
        slot.mm = {25.4, 148, 0};
    }
};

TEST_F(UnitEditSlotTest, RetypingTheShownValueKeepsTheLengthExactly) {
    // 25.4 mm reads 1.00 in; typing 1.00 again must leave exactly 25.4.
    EXPECT_FALSE(slot.StoreScaled(100, kUnitInch));
    EXPECT_EQ(slot.mm.value, 25.4);
    // One step more than the shown 1.00 is a real change: 1.01 * 25.4 = 25.654.
    EXPECT_TRUE(slot.StoreScaled(101, kUnitInch));
    EXPECT_NEAR(slot.mm.value, 25.654, 1e-9);

    // 100 mm reads 3.94 in, which is 100.076 mm: the card stays 100 mm.
    slot.mm.value = 100;
    // The typed number is compared with what the kept length shows in that unit. Storing it
    // without this check would move the length to 100.076 mm here and to 100.0125 mm for the 283.5
    // points below.
    EXPECT_FALSE(slot.StoreScaled(394, kUnitInch));
    EXPECT_FALSE(slot.StoreScaled(2835, kUnitPoint));
    EXPECT_FALSE(slot.StoreScaled(1000, kUnitMm));
    EXPECT_EQ(slot.mm.value, 100);

    EXPECT_TRUE(slot.StoreScaled(1234, kUnitMm));
    EXPECT_NEAR(slot.mm.value, 123.4, 1e-9);
    // The minimum of this slot is 0, yet -1.5 is stored: StoreScaled does not apply the range,
    // which ParseAndClamp does.
    EXPECT_TRUE(slot.StoreScaled(-15, kUnitMm));
    EXPECT_NEAR(slot.mm.value, -1.5, 1e-9);
}

TEST_F(UnitEditSlotTest, TheCustomUnitKeepsItsOwnValue) {
    slot.digits.custom = 0;
    slot.custom = {3, 10, 1};
    // The custom value already is 3, so nothing changes and the result is false.
    EXPECT_FALSE(slot.StoreScaled(3, kUnitCustom));
    EXPECT_TRUE(slot.StoreScaled(5, kUnitCustom));
    EXPECT_EQ(slot.custom.value, 5);
    // The length in millimetres is a separate value and must survive a change of the custom one.
    EXPECT_EQ(slot.mm.value, 25.4);
}

TEST_F(UnitEditSlotTest, TypedTextIsClampedAndShownAgain) {
    slot.mm = {10, 50, 1};
    struct TypedCase {
        const wchar_t* typed;
        int unit;
        bool inRange;
        double kept;
        const wchar_t* shown;
    };
    // The limits are 1 and 50 mm whatever unit is typed: 3 inches are 76.2 mm, so 50 is kept and
    // shown as 1.97. Within the range the length keeps its full precision, as 12.34 is stored
    // although only 12.3 is shown.
    const TypedCase cases[] = {
        {L"60", kUnitMm, false, 50, L"50.0"},     {L"0.5", kUnitMm, false, 1, L"1.0"},
        {L"12.34", kUnitMm, true, 12.34, L"12.3"}, {L"1", kUnitInch, true, 25.4, L"1.00"},
        {L"3", kUnitInch, false, 50, L"1.97"},     {L"72", kUnitPoint, true, 25.4, L"72.0"},
        {L"５０", kUnitMm, true, 50, L"50.0"},     {L"1", kUnitMm, true, 1, L"1.0"},
    };
    for (const TypedCase& c : cases) {
        // ParseAndClamp reads the text and then replaces it with the kept value at the unit's
        // decimals, so it needs a writable copy.
        std::wstring text = c.typed;
        EXPECT_EQ(slot.ParseAndClamp(text, c.unit), c.inRange) << static_cast<const void*>(c.typed);
        EXPECT_NEAR(slot.mm.value, c.kept, 1e-9);
        EXPECT_EQ(text, c.shown);
    }
}

TEST_F(UnitEditSlotTest, RangeInAUnitHoldsTheValueInside) {
    slot.mm = {160, 148, 0};
    // The value 160 lies above the maximum of 148, so the returned range carries the maximum as
    // its value, 5.83 inches.
    const UnitValueRange inches = slot.InUnit(kUnitInch);
    EXPECT_EQ(FormatNumber(inches.value, 2, false), L"5.83");
    EXPECT_EQ(FormatNumber(inches.maximum, 2, false), L"5.83");
    EXPECT_EQ(FormatNumber(inches.minimum, 2, false), L"0.00");
    slot.mm = {0.1, 5, 0.1};
    EXPECT_EQ(FormatNumber(slot.InUnit(kUnitMm).value, 1, false), L"0.1");
    EXPECT_EQ(FormatNumber(slot.InUnit(kUnitPoint).value, 1, false), L"0.3");
}

// Lengths kept in 0.01 mm as the card's paper and frame fields show them:
// postcard and envelope sizes, margins and flaps in each unit.
struct LengthTextCase {
    std::int32_t hundredths;
    int unit;
    const wchar_t* text;
};

LengthFormat ExactMm() {
    // The second member set to true shows millimetres with the digits they have, so 12.55 is not
    // shortened to 12.6.
    LengthFormat format{CardDigits(), true};
    return format;
}

TEST(LengthInUnit, ShowsEachUnitAtItsDecimalsAndMillimetresAsTheyAre) {
    // Even in exact form one decimal is kept: 10000 reads 100.0 and 0 reads 0.0. Inches and points
    // still round to their own decimals, so 300, or 3 mm, is 8.504 points and reads 8.5.
    const LengthTextCase exact[] = {
        {10000, kUnitMm, L"100.0"},   {14800, kUnitMm, L"148.0"},  {1255, kUnitMm, L"12.55"},
        {-50, kUnitMm, L"-0.5"},      {0, kUnitMm, L"0.0"},        {10000, kUnitInch, L"3.94"},
        {14800, kUnitInch, L"5.83"},  {23500, kUnitInch, L"9.25"}, {300, kUnitInch, L"0.12"},
        {1500, kUnitInch, L"0.59"},   {2540, kUnitInch, L"1.00"},  {10000, kUnitPoint, L"283.5"},
        {14800, kUnitPoint, L"419.5"}, {23500, kUnitPoint, L"666.1"}, {300, kUnitPoint, L"8.5"},
        {1500, kUnitPoint, L"42.5"},
    };
    for (const LengthTextCase& c : exact)
        EXPECT_EQ(LengthInUnit(c.hundredths, c.unit, ExactMm()), c.text) << c.hundredths << " in unit " << c.unit;
    // Millimetres at one decimal, as a frame's position shows them.
    const LengthTextCase rounded[] = {
        {1255, kUnitMm, L"12.6"}, {1254, kUnitMm, L"12.5"}, {-1255, kUnitMm, L"-12.6"}, {10000, kUnitMm, L"100.0"},
    };
    // With the exact flag off, 12.55 rounds to 12.6 and -12.55 to -12.6, away from zero, while
    // 12.54 drops to 12.5.
    for (const LengthTextCase& c : rounded)
        EXPECT_EQ(LengthInUnit(c.hundredths, c.unit, LengthFormat{CardDigits(), false}), c.text) << c.hundredths;
}

// A field left showing the kept length keeps it exactly; a typed change is
// taken (truncated to 0.01 mm); anything but a plain number is refused.
TEST(LengthInUnit, ReadsTypedLengthsWithoutDrift) {
    struct Case {
        const wchar_t* typed;
        int unit;
        bool exact;
        // The length the field held before typing; the typed text is compared with how this one is
        // shown.
        std::int32_t kept;
        bool ok;
        std::int32_t value;
    };
    // In the first row 283.5 points would give 10001, but that is how 10000 is shown, so 10000
    // stays. 283.6 points are 100.0478 mm and become 10004. More decimals than the field shows are
    // refused, as 283.55 and the rounded 12.55 are; fewer are fine. Unlike ParseScaledValue, this
    // reader refuses empty text and .5.
    const Case cases[] = {
        {L"283.5", kUnitPoint, true, 10000, true, 10000}, {L"283.6", kUnitPoint, true, 10000, true, 10004},
        {L"8.5", kUnitPoint, true, 300, true, 300},       {L"8.6", kUnitPoint, true, 300, true, 303},
        {L"２８３．５", kUnitPoint, true, 10000, true, 10000}, {L"283.55", kUnitPoint, true, 10000, false, 0},
        {L"0.59", kUnitInch, true, 1500, true, 1500},     {L"0.60", kUnitInch, true, 1500, true, 1524},
        {L"0.6", kUnitInch, true, 1500, true, 1524},      {L"12.6", kUnitMm, false, 1255, true, 1255},
        {L"12.7", kUnitMm, false, 1255, true, 1270},      {L"12.55", kUnitMm, false, 1255, false, 0},
        {L"12.55", kUnitMm, true, 0, true, 1255},         {L"１２．５", kUnitMm, true, 0, true, 1250},
        {L"abc", kUnitMm, true, 0, false, 0},             {L"", kUnitInch, true, 0, false, 0},
        {L"1e3", kUnitMm, true, 0, false, 0},             {L".5", kUnitMm, true, 0, false, 0},
        {L"-2.5", kUnitMm, true, 0, true, -250},          {L"十二", kUnitMm, true, 0, false, 0},
    };
    for (const Case& c : cases) {
        std::int32_t value = -1;
        const bool ok = ReadLengthInUnit(c.typed, c.unit, LengthFormat{CardDigits(), c.exact}, c.kept, value);
        EXPECT_EQ(ok, c.ok) << static_cast<int>(c.typed[0]) << " in unit " << c.unit;
        // The value is compared only for accepted text; the test makes no demand on it after a
        // refusal.
        if (ok && c.ok) {
            EXPECT_EQ(value, c.value) << c.kept << " in unit " << c.unit;
        }
    }
}

// Switching a field round all units and back shows the same text again.
TEST(LengthInUnit, ARoundOfUnitsShowsTheSameLengthAgain) {
    for (const std::int32_t kept : {10000, 14800, 23500, 300, 1500, 9000}) {
        std::int32_t value = kept;
        // The last inch step begins a second round, starting from the value read back in
        // millimetres.
        for (const int unit : {kUnitInch, kUnitPoint, kUnitMm, kUnitInch}) {
            // The same variable supplies the shown length, the kept length and the result, so an
            // error would carry into the next unit. Without the comparison, 10000 would read 3.94
            // inches and come back as 10007.
            ASSERT_TRUE(ReadLengthInUnit(LengthInUnit(value, unit, ExactMm()), unit, ExactMm(), value, value));
            EXPECT_EQ(value, kept) << "after unit " << unit;
        }
    }
}

}  // namespace
