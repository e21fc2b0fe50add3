#pragma once
// The cached lists of installed fonts that dialogs show and the card layout
// asks about. Three kinds: 0 (the Japanese faces, on the printer when there
// is one), 2 (the Western faces) and 4 (both). User-interface thread only.
#include <windows.h>

#include "uilib/text/QxFontList.h"

// The list of kind 0, 2 or 4, enumerated on the first request (null for
// another kind or a failed enumeration). addFiltered adds the kind filter
// flag and filter (1-3; 0 none) keeps only fonts of that kind; both count
// only when the list is made.
CQxFontList* GetFontList(int kind, BOOL addFiltered = FALSE, int filter = 0);
// Makes the kind's list unless it exists.
void CreateFontList(int kind, BOOL addFiltered, int filter);
// Whether the face (8-bit, compared byte for byte) is in the kind-0 list
// (Japanese faces) or the kind-2 list (Western faces). The card layout's
// font test.
int IsFontAvailable(const char* face, int addFiltered, int filter);
// Forgets every list, so that the next request enumerates again: after
// fonts were added or removed and when the library shuts down.
void FreeFontLists();
