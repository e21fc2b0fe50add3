#pragma once
// What a frame may be given, by its type: the capability table the editing
// commands and the format dialogs ask before they offer a setting.
#include "layout/Pcx.h"

// Whether the inserted-item frame shows the record's own item 45 (it is
// then treated as an object frame by the capability table).
bool IsOwnItem45Frame(PCXDOC document, int index);
// The capabilities of a frame by its type: 0 cut and copy, 1-9 the setting
// groups (1 decoration, 3 margins and the text following the decoration's
// shape, 4 background, 5 letter paper, 6 photo frame and cutout, 7 the
// background's size choice, 8 line spacing, which a text fitted to its frame
// lacks, 9 the decoration of an empty frame). False for a missing area.
bool AreaSupportsFeature(PCXDOC document, int index, int feature);
