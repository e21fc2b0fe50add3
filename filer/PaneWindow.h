#pragma once
// What the panes of the file dialog do alike with their controls: take a
// control of the dialog over (and hear its notifications through the
// dialog), keep Enter and Esc for themselves, measure their font.
#include <windows.h>
#include <commctrl.h>

namespace filer {

struct PaneSubclass {
    SUBCLASSPROC paneProc;
    UINT_PTR paneId;
    SUBCLASSPROC parentProc;
    UINT_PTR parentId;
};

// The control of that id, subclassed with its parent; null (nothing
// subclassed) when either fails.
HWND SubclassPane(HWND parent, int controlId, const PaneSubclass& procs, void* self);
void UnsubclassPane(HWND pane, HWND parent, const PaneSubclass& procs);
// WM_GETDLGCODE: Enter and Esc key-downs go to the pane, not the dialog.
// handled says whether the answer is the pane's own.
LRESULT WantEnterAndEsc(HWND pane, WPARAM wParam, LPARAM lParam, bool& handled);
// The height of the font the window draws with.
int FontHeight(HWND window);
// Lines a wheel notch scrolls, as the user set it; -1 for a page a notch.
int WheelScrollLines();
// One wheel notch (delta < 0: down) as scroll messages to the pane:
// vertical lines or a page when it may scroll that way, else horizontal
// (a single line or page). False when it can scroll neither way.
bool ScrollByWheel(HWND pane, int delta, bool vertical, bool horizontal);

}  // namespace filer
