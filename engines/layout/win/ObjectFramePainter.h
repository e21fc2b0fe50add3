#pragma once
// Object frames (area type 8) hold another program's object. The engine
// keeps only the object's storage bytes; the program that hosts such objects
// says how they are drawn, on the screen, in images and on paper alike.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace qn::pcx {

// Draws the object stored in `storage` into `frame` (device pixels).
using ObjectFramePaint = std::function<void(HDC dc, const RECT& frame, const std::vector<std::uint8_t>& storage)>;

// Replaces the painter; an empty one leaves object frames undrawn.
void SetObjectFramePainter(ObjectFramePaint paint);
const ObjectFramePaint& GetObjectFramePainter();

}  // namespace qn::pcx
