/*
 * Moves the decoration defaults between six numbered dialog profiles and one plain structure. Load
 * and Store both go through a single template that pairs every profile item with its field, and
 * they differ only in the small function that says which way a value travels. Store then saves the
 * profiles one by one, while Load just reads the items of freshly constructed ones.
 */
#include "card/decoration/DecorationProfiles.h"

#include <type_traits>

#include "card/LongDialogProfile.h"

using decoration::DecorationDefaults;

namespace {

// Every profile's items and the fields they hold, in one place for both directions.
template <typename Profiles, typename Defaults, typename Move>
void Exchange(Profiles& p, Defaults& d, Move move) {
    // Profile items count from 1 and the defaults array from 0, so item 1 belongs to
    // decoration[0].
    for (int item = 1; item <= decoration::kDecorationItems; ++item)
        move(p.decoration.item[item], d.decoration[item - 1]);
    move(p.size.item[1], d.borderIsMargin);
    move(p.size.item[2], d.tileRatio);
    move(p.gradation.item[1], d.gradationIndex);
    move(p.gradation.item[2], d.gradationDetailMode);
    move(p.gradation.item[3], d.centerColor);
    move(p.gradation.item[4], d.borderColor);
    move(p.gradation.item[5], d.gradColorCount);
    move(p.gradation.item[6], d.gradationListSelection);
    move(p.gradation.item[7], d.gradationGridColor);
    // The remembered colours follow the seven fixed items: colour 0 is item 8 and the last is item
    // 7 + kRememberedGradientColors, exactly the size the gradation profile is declared with.
    for (int i = 0; i < decoration::kRememberedGradientColors; ++i)
        move(p.gradation.item[8 + i], d.gradColorVal[static_cast<std::size_t>(i)]);
    move(p.colour.item[1], d.backgroundColor);
    move(p.letterPaper.item[1], d.letterPaperUnused);
    move(p.letterPaper.item[2], d.topLine);
    move(p.letterPaper.item[3], d.letterPaperBorderIsMargin);
    move(p.lines.item[1], d.lineType);
    move(p.lines.item[2], d.lineColor);
}

struct Profiles {
    CLongDialogProfile<decoration::kDecorationItems> decoration{21};
    CLongDialogProfile<2> size{107};
    CLongDialogProfile<7 + decoration::kRememberedGradientColors> gradation{108};
    CLongDialogProfile<1> colour{109};
    CLongDialogProfile<3> letterPaper{110};
    CLongDialogProfile<2> lines{111};
};

}  // namespace

DecorationDefaults CDecorationProfiles::Load() {
    Profiles profiles;
    DecorationDefaults defaults;
    // The fields differ in type, so each stored 32-bit number is cast to the type of the field
    // that receives it.
    Exchange(profiles, defaults, [](const std::int32_t& stored, auto& value) {
        value = static_cast<std::remove_reference_t<decltype(value)>>(stored);
    });
    return defaults;
}

void CDecorationProfiles::Store(const DecorationDefaults& defaults) {
    Profiles profiles;
    Exchange(profiles, defaults, [](std::int32_t& stored, const auto& value) { stored = static_cast<std::int32_t>(value); });
    profiles.decoration.Save();
    profiles.size.Save();
    profiles.gradation.Save();
    profiles.colour.Save();
    profiles.letterPaper.Save();
    profiles.lines.Save();
}
