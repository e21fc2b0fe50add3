#pragma once
// The address list's font: the 9-point dialog face scaled by the list's zoom.
// The grid draws with it and the list's in-place editors use the same, so
// that typed text stands where the cell's text stood.
#include <windows.h>

namespace qn::adl {

// A new font (the caller deletes it), or null.
HFONT CreateListFont(int zoomPercent);

}  // namespace qn::adl
