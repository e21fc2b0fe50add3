#pragma once
// Whether a front card prints a sender, and in which direction its sender
// frames write. The document record's sender word holds the choice (1 with a
// sender, 2 without, 4 an envelope's sender side); the sender frames (type 3)
// write vertically (1) or across (2).
#include <cstdint>

#include "layout/Pcx.h"

// The direction a front card's sender writes in when it has no sender frame
// of its own: -1 without a sender (word 2), 2 on a label sheet, else the
// card's own direction (1 vertical, 2 across; a sideways card writes across).
int GetDocumentSenderDirection(PCXDOC document);

// -1 switches the sender off (word 2); 1 or 2 switches it on (word 1 on a
// front card, 4 on a back card that had none) and turns the sender frames to
// that direction. A front card on an envelope's sender side (word 4) is left
// as it is. With layout the sender frames are laid out again, redraw off
// meanwhile, and the document backed up. One undo step. No sender frame is
// made: the addressee side makes one for a sender text to show. 0, 0x01010001
// for any other direction, or the engine's error.
std::uint32_t SetSenderLayout(PCXDOC document, int direction, bool layout);
