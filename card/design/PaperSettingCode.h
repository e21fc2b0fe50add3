#pragma once
// The paper settings the paper tabs' buttons change one at a time: the
// writing direction, the postal-code digits, the sender and where its postal
// code goes, and the addressee or sender side of an envelope or label sheet.
// Each button group passes its code and the index of the chosen button.
#include <cstdint>

#include "layout/Pcx.h"

enum PaperSettingCode : int {
    kPaperPostcardDirection = 102,  // 縦書き, 横書き, 横置き
    kPaperPostcardDigits = 103,     // 5桁, 7桁
    kPaperPostcardSender = 104,     // あり, なし
    kPaperPostcardPlace = 105,      // boxes, sender frame line before the address, same line
    kPaperEnvelopeSide = 202,       // 宛先, 差出人
    kPaperEnvelopeDirection = 203,  // 縦書き, 横書き, 横置き
    kPaperEnvelopeDigits = 204,     // 5桁, 7桁
    kPaperLabelSide = 303,          // 宛先, 差出人
    kPaperLabelDirection = 304,     // 横置き, 横書き
};

// The value was set already: nothing changed, which is no failure.
inline constexpr std::uint32_t kPaperValueUnchanged = 0x0F80113E;

// The paper values a code changes: the paper settings handed to the engine
// and where the sender's postal code goes.
struct PaperValues {
    PcxPaperSettings paper{};
    std::int32_t senderPostalPlacement = 5;  // 5 in the boxes, 4 in the sender frame
    std::int32_t postalOnAddressLine = 0;    // in the sender frame: 1 same line as the address
};

// The button index a group shows for the card's values; -1 for a code
// without a group.
int PaperSettingIndex(const PaperValues& values, int code);
// Sets the value of one code: 0 after a change, kPaperValueUnchanged when it
// was so already, 0x0F800001 for an unknown code or index.
std::uint32_t SetDocPaperValue(PaperValues& values, int code, int index);

// Whether the entry's postal-code boxes can be 5 digits (a paper without a
// 5-digit layout has 7 and nothing to choose); true for no entry.
bool OffersFiveDigitBoxes(int key);
// Whether the paper tabs offer the choice of a code for the card: a reply
// card's sender half has no sender to choose, a card without a sender no
// place for its postal code, an envelope's sender side no boxes; a label
// sheet keeps its own direction.
bool IsPaperSettingOffered(PCXDOC document, int code);

// The card's values: its paper settings and the sender frame's postal-code
// line. False without document data.
bool ReadPaperValues(PCXDOC document, PaperValues& out);
// Changes one value on the card and lays the address side out again, as one
// undo step. A change of direction turns the address frames to the new
// writing direction and, to or from 横置き, resets the margins to the
// engine's minimum. Returns the code of SetDocPaperValue, or the engine's
// error when the paper could not be applied.
std::uint32_t ApplyPaperSetting(PCXDOC document, int code, int index);
