#pragma once
// What a mouse drag does to a frame in the card view: which part of the
// frame the pointer took (the frame itself or one of its eight handles), the
// rectangle the drag makes under the Shift and Ctrl rules, and the status
// hint the view shows meanwhile.
#include <cstdint>

#include "layout/core/PcxRecords.h"

namespace qn::pcx {

enum class DragPart : std::uint8_t { None, Move, Left, Top, Right, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

struct DragKeys {
    bool shift = false;
    bool ctrl = false;
};

// Smallest frame a drag leaves, 1 mm.
inline constexpr std::int32_t kMinFrameSize = 100;

// The part of frame under the page point; handles reach `grip` units either
// side of their centre and win over the frame's inside.
DragPart HitFrame(const PcxRect& frame, std::int32_t x, std::int32_t y, std::int32_t grip);

// The frame after dragging part by (dx, dy):
// - moving: Shift keeps to the horizontal or the vertical, whichever is longer;
// - a corner keeps the proportions unless Ctrl is down; Shift resizes about
//   the centre ("size only": the frame stays where it is);
// - a side resizes freely when resizeType is 2 (Shift about the centre), and
//   keeps the proportions under resize type 1 unless Ctrl is down.
PcxRect DraggedRect(const PcxRect& start, DragPart part, std::int32_t dx, std::int32_t dy, DragKeys keys,
                    std::int32_t resizeType);

// The status hint of a drag: 24 moving, 3 a corner, 4 or 5 a side by resize type.
std::int32_t DragHint(DragPart part, std::int32_t resizeType);

}  // namespace qn::pcx
