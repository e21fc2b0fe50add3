#pragma once
// What the sender screen needs of the card window's cards: the active card's
// sender frame (shown vertical, shown horizontal or hidden), the name of the
// sender a card was made with, and the sender's name kept in the open cards.
// The card side installs it; without it the screen has no card to work on.
#include <cstdint>
#include <string>
#include <string_view>

#include "layout/Pcx.h"

// 0 no sender frame shown, 1 shown vertical, 2 shown horizontal.
enum SenderFrameModeValue : int { kSenderFrameHidden = 0, kSenderFrameVertical = 1, kSenderFrameHorizontal = 2 };
// The request to flip the frame's visibility.
inline constexpr int kSenderFrameToggle = 4;
// Told to every pane when the card's sender frame was added, removed or changed.
inline constexpr int kSenderFrameChangedEvent = 106;

struct SenderFrameState {
    int mode = kSenderFrameHidden;
    int direction = kSenderFrameVertical;  // the direction a new frame would get
};

class ISenderCards {
public:
    virtual ~ISenderCards() = default;
    // The active card when it shows the addressee side, which holds the
    // sender frame; null otherwise.
    virtual PCXDOC ActiveAddresseeCard() = 0;
    // False when the card has no document data.
    virtual bool GetSenderFrameMode(PCXDOC document, SenderFrameState& state) = 0;
    // Applies mode 0, 1, 2 or 4 in one undo step; 0 or the message code.
    virtual std::uint32_t ApplySenderFrameMode(PCXDOC document, int mode) = 0;
    // The sender the card names (empty for none), and naming one (code page
    // 932) in the card.
    virtual std::u16string SenderLayoutName(PCXDOC document) = 0;
    virtual void SetSenderLayoutName(PCXDOC document, const char* name) = 0;
    // Writes the sender's name into every sheet of both sides of the open
    // cards; no sheet is marked edited.
    virtual void SetSenderNameInCards(std::u16string_view name) = 0;
};

void SetSenderCards(ISenderCards* cards);
// Null until the card side installed its cards.
ISenderCards* GetSenderCards();
