#pragma once
// The view window of a card sheet: shows the sheet's card (paper and frame
// outlines) and its title while the card view control is not part of the
// program. Created by the card document for each sheet.
#include <windows.h>

#include "layout/Pcx.h"

inline constexpr wchar_t kCardSheetViewClass[] = L"PortacdCardSheet";

// A hidden child of parent covering its client area less the 25-pixel tab strip.
HWND CreateCardSheetView(HWND parent, UINT id, PCXDOC document);
// Repaints the view and gives its window the side and title it shows, so
// that the card is named for assistive tools (and for tests from outside).
void RefreshCardSheetView(HWND view);
// The document a sheet view shows, or null.
PCXDOC CardSheetViewDocument(HWND view);
