#pragma once
// Turning the active card's paper between upright and sideways (command
// 35029): the orientation word of the document, and the margins turned with
// the paper so that each stays on the same edge of the sheet.
#include <array>
#include <cstdint>

#include "layout/Pcx.h"

// Orientation words of the document record.
inline constexpr std::int32_t kUprightPaper = 1, kSidewaysPaper = 3;

// The four margins (left, top, right, bottom) after a quarter turn: to
// upright the old bottom becomes the left, to sideways the old top does.
std::array<std::int32_t, 4> TurnedMargins(const std::array<std::int32_t, 4>& margins, bool toUpright);

// Turns the paper: the engine's smallest margins first, then the paper with
// the turned margins; with frameLinesForced the paper look is put on again
// as well. The undo history is cleared (a turn cannot be undone in part).
// 0, or the engine's code (the card then keeps its paper).
std::uint32_t TogglePaperOrientation(PCXDOC document, bool frameLinesForced);
