#pragma once
// The address-and-name stamp's settings as the stamp dialog edits them: a
// style for the corner and the lines between rows, seven text slots in rows
// 0-3 (row 0 one column, the others two), and the rules the program applies
// to the control: the paddings around each slot and the text scaled with a
// resized frame.
#include <array>
#include <cstdint>
#include <string>

namespace qn::ctl {

struct StampSlot {
    std::u16string text;
    std::u16string faceName;
    bool bold = false;
    bool italic = false;
    std::int32_t charSize = 0;   // 0.01 mm
    std::int32_t charAlign = 0;  // 0 start, 1 centre, 2 end, 3 spread
    std::int32_t charSpace = 0;
};

struct SlotPlace {
    int row;
    int column;
};
inline constexpr std::size_t kStampSlots = 7;
inline constexpr std::array<SlotPlace, kStampSlots> kStampSlotPlaces = {
    {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}}};

struct StampSettings {
    std::int32_t style = 1;  // 1-6
    std::int32_t direction = 0;
    std::int32_t pattern = 0;  // 1: the names before the address
    std::int32_t numberToKanji = 0;
    std::int32_t nameSpacing = 0;
    std::int32_t lineWidth = 30;
    std::uint32_t lineColor = 0x0000FF;
    std::array<StampSlot, kStampSlots> slots{};
};

// Style 1-6 = corner + 1, plus 3 without lines between the rows.
std::int32_t StampStyleOf(std::int32_t corner, bool innerLines);
std::int32_t CornerOfStampStyle(std::int32_t style);
bool StampStyleHasInnerLines(std::int32_t style);

// The paddings of each slot (sides 0-3), in slot order.
using SlotPaddings = std::array<std::array<std::int32_t, 4>, kStampSlots>;
SlotPaddings StampPaddings(const StampSettings& settings);

// The factor (per mille) a frame resized from the control's size to the new
// one scales the text by: the larger in magnitude of the two.
std::int32_t StampScaleFactor(std::int32_t newWidth, std::int32_t newHeight, std::int32_t controlWidth,
                              std::int32_t controlHeight);
// Every slot's character size and spacing scaled by the factor.
void ScaleStampText(StampSettings& settings, std::int32_t factor);

// The stamp dialog's line-width choices: index 1-5 to the width and back.
std::int32_t StampLineWidthOfChoice(int choice);
int StampChoiceOfLineWidth(std::int32_t width);

}  // namespace qn::ctl
