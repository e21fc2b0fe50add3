#pragma once
// Sets the card's background record: a picture is read by the engine while
// its state flag 2 is up; a set that works marks the card edited and is one
// undo step of the engine.
#include <cstdint>

#include "layout/Pcx.h"

// 0, or the engine's code when it refused the record (the card keeps its
// background).
std::uint32_t SetCardBackground(PCXDOC document, const PcxDocBackground& background);
