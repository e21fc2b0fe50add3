#pragma once
// Where the tabs of a tab strip go: one row scrolled from a first visible
// tab, or several rows with the row of a given tab nearest the page. Only
// widths and styles go in, so the rules can be checked without a window.
#include <windows.h>

#include <vector>

// Edges of a tab, the lift of the selected tab and the padding around the text.
constexpr int kTabEdgeCx = 2, kTabLiftCy = 2, kTabPadX = 10, kTabPadY = 3;

struct QxTabLayoutInput {
    std::vector<int> natural;  // text (and image) width plus padding, per tab
    int clientWidth = 0;
    int rowHeight = 0;    // text or image height plus the vertical padding
    DWORD style = 0;      // TCS_MULTILINE, TCS_FIXEDWIDTH, TCS_RAGGEDRIGHT
    int firstVisible = 0;  // one row
    int arrowsLeft = 0;   // one row: left edge of the scroll arrows
    int anchor = 0;       // several rows: the tab whose row goes to the bottom
};

struct QxTabLayoutResult {
    std::vector<RECT> rects;
    std::vector<int> widths;       // -1 when the client has no room at all
    std::vector<bool> truncated;   // cut at the arrows
    int rows = 1;
    int height = 1;                // the control's height
};

QxTabLayoutResult LayoutTabs(const QxTabLayoutInput& input);
