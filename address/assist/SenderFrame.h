#pragma once
// The active card's sender frame as the sender screen switches it: shown
// vertical, shown horizontal or hidden, and the sender's name kept in the
// open cards.
#include <cstdint>
#include <string_view>

#include "layout/Pcx.h"

// 0 no sender frame shown, 1 shown vertical, 2 shown horizontal.
enum SenderFrameModeValue : int { kSenderFrameHidden = 0, kSenderFrameVertical = 1, kSenderFrameHorizontal = 2 };
// SetSenderFrameMode's request to flip the frame's visibility.
inline constexpr int kSenderFrameToggle = 4;
// Told to every pane when the card's sender frame was added, removed or changed.
inline constexpr int kSenderFrameChangedEvent = 106;

struct SenderFrameState {
    int mode = kSenderFrameHidden;
    int direction = kSenderFrameVertical;  // the direction a new frame would get
};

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
