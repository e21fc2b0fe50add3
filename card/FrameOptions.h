#pragma once
// The card options that the layout engine keeps per document (how the side
// handles resize a frame, whether a replaced picture keeps its frame's size)
// given to the documents, and the reset of a document's display guides.
#include <cstdint>

#include "layout/Pcx.h"

class CUserSettings;

// Gives the document the options and resets its guides; the engine's last
// error (0 when it took them).
std::uint32_t ApplyFrameOptions(PCXDOC document, const CUserSettings& settings);
// The same for every sheet of the open card document.
void ApplyFrameOptionsToOpenCards(const CUserSettings& settings);
// The guide commands back to their ordinary state and the frame lines to the
// user's choice; with apply the choice is given to the engine.
void ResetDocumentGuides(PCXDOC document, bool apply);
