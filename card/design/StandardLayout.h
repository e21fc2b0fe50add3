#pragma once
// 標準のレイアウトに戻す: the active sheet's paper and margins are set again
// from its own record, and the address-side frames lose what the user
// changed of their writing direction, box count, place and visibility: they
// stand where a new card puts them.
#include <cstdint>

#include "layout/Pcx.h"

class CCardDocument;

// What the standard layout gives an address-side frame on a paper whose
// orientation word (1 vertical, 2 horizontal, 3 sideways) and postal box
// count are given; direction 0 leaves a frame's direction as it is.
struct StandardFrameForm {
    int direction = 0;
    int boxCount = 7;
};
StandardFrameForm StandardFormOf(int areaType, int documentDirection, int postalBoxCount);

// 0, or the engine's error (the first failing step stops; the undo group
// is closed either way).
std::uint32_t RestoreStandardLayout(const CCardDocument& cards, PCXDOC document);
