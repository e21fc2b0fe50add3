#pragma once
// Links each card sheet's view to the main window's command status: a view
// context of the library group, keyed by the view's window, whose questions
// (paste states, undo and redo steps, the selected object's kind) the view
// answers. The status computes its on-demand conditions only while such a
// context is active, so the sheet shown keeps its context active.
#include <windows.h>

namespace qn::pcx {
class CardViewControl;
}

// Registers the view's context; the sheet shown before stays the active one.
void LinkCardViewToStatus(HWND window, qn::pcx::CardViewControl* control);
// The view's context becomes the active view context (its sheet is shown).
void ActivateCardViewStatus(HWND window);
// Drops the view's context; called before its window goes.
void UnlinkCardViewFromStatus(HWND window);
