#pragma once
// A card document's label sheet as the label geometry edits it, and the
// document put on a label sheet of the user's own layout (paper -1). The
// engine prints one card per label from the layout it is given.
#include "layout/Pcx.h"
#include "print/core/LabelSheetGeometry.h"

LabelSheetRecord ReadLabelSheet(const PcxDocumentData& data);
// The sheet's size and its labels' counts, sizes, margins and gaps; the
// document's margins and frames stay. False when the engine refuses it (its
// error is the document's).
bool ApplyLabelSheet(PCXDOC doc, const LabelSheetRecord& sheet);
