#pragma once
// Taking the underlay and background of the old paper off a card when its
// paper changes: after the user's yes, the frames that do not belong to the
// addressee or sender layout go too, so nothing of the old design is left
// where it no longer fits.
#include "layout/Pcx.h"

// The frame belongs to the front side's address layout (addressee or sender).
bool IsAddressLayoutArea(const PcxAreaRecord& record);
int CountNonLayoutFrames(PCXDOC document);
// Deletes the other frames (each an undo item) and clears the background;
// the background call's result.
bool DeleteNonLayoutFrames(PCXDOC document);
// The addressee (0-2) or sender (3, 4) frames shown as their side says, laid out again.
bool ResetAreaVisibility(PCXDOC document);
bool ResetSenderFrameVisibility(PCXDOC document);

// Asks 0x0F8011B0 when there is something to remove (underlayChosen: the
// caller's panel chose an underlay of its own) and removes it on yes. The
// frames' visibility is reset in every case; true unless that failed.
bool ResetPaperUnderlay(PCXDOC document, bool underlayChosen);
