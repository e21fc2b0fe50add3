/*
 * Translates between the colour controls' gradation objects and the flat background record.
 * PutGradation writes a pattern and a course into the record, GradationColours lists the record's
 * colours again, and FindGradationPattern looks up the table cell with the same shape. They share
 * no state beyond the record passed in.
 */
#include "card/decoration/core/GradationChoice.h"

#include <algorithm>

namespace decoration {

void PutGradation(const qn::color::CxqnGradation& pattern, const qn::color::CQxTransitionColorTable& course,
                  CFrameBackgroundData& background) {
    background.type = CFrameBackgroundData::Gradation;
    background.gradType = pattern.GetType();
    background.angle = pattern.GetAngle();
    background.centerX = pattern.GetPointX();
    background.centerY = pattern.GetPointY();
    background.centerColor = course.GetStartColor();
    background.borderColor = course.GetEndColor();
    // Inner colours beyond the record's 100 places are dropped.
    const int count = std::min(course.GetCount(), kMaxGradientColors);
    background.gradColorCount = count;
    // Places past count are zeroed because the record's comparison covers the whole arrays;
    // leftovers would make equal gradations differ.
    background.gradColorPos.fill(0);
    background.gradColorVal.fill(0);
    for (int i = 0; i < count; ++i) {
        // The course counts its inner colours from 1 and the record from 0: three colours go from
        // 1-3 to 0-2.
        const qn::color::CQxTransitionColor* stop = course.GetAt(i + 1);
        background.gradColorPos[static_cast<std::size_t>(i)] = stop->GetPosition();
        background.gradColorVal[static_cast<std::size_t>(i)] = stop->GetColor();
    }
}

// Two places are reserved for the start and end colours: a count of 12 with room for 10 gives 8
// inner colours and 10 entries. Even with listRoom 0 both end colours are returned. The mask keeps
// the lower 24 bits of each colour.
std::vector<std::uint32_t> GradationColours(const CFrameBackgroundData& background, int listRoom) {
    // A count read from a card file is outside input: it never reaches past the record or the list.
    const int inner = std::clamp(background.gradColorCount, 0, std::min(kMaxGradientColors, std::max(0, listRoom - 2)));
    std::vector<std::uint32_t> colours{background.centerColor & 0xFFFFFF};
    for (int i = 0; i < inner; ++i)
        colours.push_back(background.gradColorVal[static_cast<std::size_t>(i)] & 0xFFFFFF);
    colours.push_back(background.borderColor & 0xFFFFFF);
    return colours;
}

int FindGradationPattern(const qn::color::CxqnGradationTable& table, const CFrameBackgroundData& background) {
    if (background.type != CFrameBackgroundData::Gradation)
        return -1;
    // Compares shape, angle and centre exactly and ignores the colours. The first match wins if
    // patterns repeat.
    for (int i = 0; i < table.GetCount(); ++i) {
        const qn::color::CxqnGradation* pattern = table.GetAt(i);
        if (pattern->GetType() == background.gradType && pattern->GetAngle() == background.angle &&
            pattern->GetPointX() == background.centerX && pattern->GetPointY() == background.centerY)
            return i;
    }
    return -1;
}

}  // namespace decoration
