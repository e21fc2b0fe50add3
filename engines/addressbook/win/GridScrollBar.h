#pragma once
// A scroll bar the address list draws itself, in its own client area, with
// the rows of the same paint: two arrow buttons, the track and a thumb sized
// by the page. The list turns presses, drags and held buttons into its own
// scrolling; this class keeps the geometry and draws.
#include <windows.h>

namespace qn::adl {

class GridScrollBar {
public:
    enum class Part { None, LineBack, PageBack, Thumb, PageForward, LineForward };

    explicit GridScrollBar(bool vertical) : vertical_(vertical) {}

    void setRect(const RECT& rect) { rect_ = rect; }
    const RECT& rect() const { return rect_; }
    // Positions min..max with page of them in view; true when what the bar
    // shows changed.
    bool set(int min, int max, int page, int pos);
    int pos() const { return pos_; }
    int min() const { return min_; }
    // The last position that still fills the page.
    int lastPos() const;
    bool enabled() const { return lastPos() > min_; }

    Part hitTest(POINT at) const;
    RECT partRect(Part part) const;
    // Distance along the bar from its start (x or y), for drags.
    int along(POINT at) const { return vertical_ ? at.y - rect_.top : at.x - rect_.left; }
    int thumbStart() const;
    // The position whose thumb starts at `start` pixels along the bar.
    int posForThumb(int start) const;

    // pressed: the part held down, drawn pushed.
    void paint(HDC dc, Part pressed) const;

private:
    int length() const { return vertical_ ? rect_.bottom - rect_.top : rect_.right - rect_.left; }
    int arrow() const;
    int thumbLength() const;
    RECT span(int from, int to) const;  // a piece of the bar along its length

    bool vertical_;
    RECT rect_{};
    int min_ = 0, max_ = 0, page_ = 1, pos_ = 0;
};

}  // namespace qn::adl
