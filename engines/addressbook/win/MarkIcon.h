#pragma once
// The small pictures the list draws in mark cells when the user wants icons
// ("AddressIcon"): one per meaning of a mark, drawn here with lines and
// fills so that they scale with the list's zoom. Marks without a picture
// keep their text; 喪 is one of them, as no picture says it as plainly.
#include <windows.h>

#include <string_view>

#include "addressbook/core/ItemTable.h"

namespace qn::adl {

enum class MarkIcon {
    None,      // drawn as text
    Printed,   // 済: the card was printed (a green tick)
    Excluded,  // ×: never print this record (a red cross)
    On,        // ○: the name is printed, the check is set, the card was sent or received (a blue disc)
    Home,      // the card goes to the home address (a house)
    Work,      // the card goes to the work address (an office building)
};

MarkIcon MarkIconOf(const ItemDef& def, std::u16string_view text);

// Draws the picture centred in box, as high as the box allows.
void DrawMarkIcon(HDC dc, const RECT& box, MarkIcon icon);

// The user's choice between pictures and texts (on unless switched off).
bool MarkIconsWanted();

}  // namespace qn::adl
