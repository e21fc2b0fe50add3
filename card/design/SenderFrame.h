#pragma once
// The active card's sender frame as the sender screen switches it: shown
// vertical, shown horizontal or hidden, and the sender's name kept in the
// open cards.
#include <cstdint>
#include <string_view>

#include "layout/Pcx.h"
#include "services/panes/SenderCards.h"

// False when the card has no document data.
bool GetSenderFrameMode(PCXDOC document, SenderFrameState& state);
// The frame is an area of the card's own (envelopes and label sheets); on
// postcards the paper's setting of whether the sender prints follows it.
bool CanEditSenderFrame(PCXDOC document);
// Applies mode 0, 1, 2 or 4 in one undo step; 0 or the message code.
std::uint32_t ApplySenderFrameMode(PCXDOC document, int mode);

// Writes the sender's name into every sheet of both sides of the open cards;
// no sheet is marked edited.
void SetSenderNameInCards(std::u16string_view name);
