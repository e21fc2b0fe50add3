#pragma once
// A plain drawing of a card from its records: the paper, fitted into a box
// with its proportions, and the outline of each frame. The sheet views and
// the thumbnails of card files show it until the card view control draws
// the card itself.
#include <windows.h>

#include "layout/Pcx.h"

// The paper's rectangle inside box (aspect kept, centred); empty without paper.
RECT FitPaperIntoBox(const PcxDocumentData& record, const RECT& box);
void PaintCardOutline(HDC dc, const RECT& box, PCXDOC document);
