#pragma once
// Whether a paste goes into a text box whole: the box's own rules would cut
// a paste at its limit and drop the rest unseen.
#include <string_view>

#include "text/core/QxEditCore.h"

// True when pasting the text over the box's selection leaves at most limit
// units, counted by the box's own insertion rules.
bool PasteFits(const CQxEditCore& box, std::u16string_view pasted, int limit);
