#pragma once
// The main window's placement as the settings keep it ("ShowCmd", "Left",
// "Top", "Width", "Height" under USER\System\State) and how stored values
// become the first showing again, on the screen as it is now.
#include <windows.h>

#include <optional>

struct FramePlacementValues {
    int showCmd = SW_SHOWNORMAL;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// What a closing window stores. A minimised window is stored as shown
// normally. With a saved rectangle and a window that is not maximised the
// saved rectangle is stored, moved by the offset between the normal
// position and the window rectangle; otherwise the normal position.
FramePlacementValues PlacementToStore(const WINDOWPLACEMENT& placement, const RECT& windowRect,
                                      const RECT* savedRect);

// The show command of the first showing: 1 when the command line gave a
// position; else the application's, where 1 becomes the stored one. A
// stored value that is no shown state (hidden, minimised, damaged) gives
// maximised, as when nothing is stored.
int FirstShowCommand(int appShow, int storedShow, bool commandLinePosition);

// The normal rectangle of the first showing; nothing when the width or the
// height is 0 or less (then only the show command applies). A size is cut
// to that of a maximised window (the work area and the frame's border on
// each side). A window whose caption lies off the work area, or of which
// less than kMinVisible pixels show, is moved onto the work area; one that
// the mouse can still reach stays where it was.
constexpr int kMinVisible = 100;
std::optional<RECT> FitOntoWorkArea(int left, int top, int width, int height, const RECT& work, int border);
