#pragma once
// The greeting frame of a card document: the first message frame (type 10)
// that stands on the card. Its one element is the record item of a greeting
// kind (kind + 163) with the year as its format, so its text is the current
// record's greeting of that kind and year. Each operation is one undo step
// of the card, or none at all when it fails.
#include <cstdint>

#include "services/records/GreetingFrameLink.h"
#include "layout/Pcx.h"

class IItemTextSource;

inline constexpr int kGreetingFrameType = 10;

// The frame's index, or -1.
int FindGreetingFrame(PCXDOC document);
// What the page needs to know of it; false for no document.
bool ReadGreetingFrame(PCXDOC document, GreetingFrameState& state);
// Each returns 0, or the code of the message to show.
std::uint32_t InsertGreetingFrame(PCXDOC document, int kind, int year, int direction, IItemTextSource& source);
std::uint32_t RemoveGreetingFrame(PCXDOC document);
std::uint32_t TurnGreetingFrame(PCXDOC document, int direction);
// Another kind or year, neither as an undo step nor as a change of the card.
std::uint32_t RetargetGreetingFrame(PCXDOC document, int kind, int year, IItemTextSource& source);

// The card window's greeting frame for the greeting panel: the active
// sheet's, its view redrawn and the panes told after each change.
void InstallCardGreetingFrame();
