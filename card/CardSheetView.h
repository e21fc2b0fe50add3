#pragma once
// The view window of a card sheet: the card view control
// "PORTACD.PostCardCtrl.1", made by the card document for each sheet as a
// child of its owner below the tab strip and bound to the sheet's document.
// In a framework window the control gets a control site, so that its events
// reach the owner's event map.
#include <windows.h>

#include "layout/Pcx.h"

inline constexpr wchar_t kCardSheetViewClass[] = L"PORTACD.PostCardView";

// A hidden child of parent covering its client area less the 25-pixel tab
// strip, bound to the document (a failed binding shows the engine's error
// and keeps the view). Null when the control cannot be made.
HWND CreateCardSheetView(HWND parent, UINT id, PCXDOC document);
// Destroys the view with its control site.
void DestroyCardSheetView(HWND view);
// Repaints the view and gives its window the side and title it shows, so
// that the card is named for assistive tools (and for tests from outside).
void RefreshCardSheetView(HWND view);
// The document a sheet view shows, or null.
PCXDOC CardSheetViewDocument(HWND view);
