#include "addressbook/win/GridScrollBar.h"

#include <algorithm>

namespace qn::adl {

namespace {

constexpr int kMinThumb = 8;

}  // namespace

bool GridScrollBar::set(int min, int max, int page, int pos)
{
    max = std::max(min, max);
    page = std::max(1, page);
    const int last = std::max(min, max - page + 1);
    pos = std::clamp(pos, min, last);
    if (min == min_ && max == max_ && page == page_ && pos == pos_) return false;
    min_ = min;
    max_ = max;
    page_ = page;
    pos_ = pos;
    return true;
}

int GridScrollBar::lastPos() const { return std::max(min_, max_ - page_ + 1); }

int GridScrollBar::arrow() const
{
    const int thickness = vertical_ ? rect_.right - rect_.left : rect_.bottom - rect_.top;
    return std::max(0, std::min(thickness, length() / 2));
}

int GridScrollBar::thumbLength() const
{
    const int track = length() - 2 * arrow();
    const int range = max_ - min_ + 1;
    if (!enabled() || track < kMinThumb) return 0;
    return std::clamp(static_cast<int>(static_cast<long long>(track) * page_ / range), kMinThumb, track);
}

int GridScrollBar::thumbStart() const
{
    const int track = length() - 2 * arrow();
    const int span = lastPos() - min_;
    if (span <= 0) return arrow();
    return arrow() + static_cast<int>(static_cast<long long>(track - thumbLength()) * (pos_ - min_) / span);
}

int GridScrollBar::posForThumb(int start) const
{
    const int room = length() - 2 * arrow() - thumbLength();
    if (room <= 0) return pos_;
    const int offset = std::clamp(start - arrow(), 0, room);
    // Rounded to the nearest position, so that a drag to either end reaches it.
    return min_ + static_cast<int>((static_cast<long long>(offset) * (lastPos() - min_) + room / 2) / room);
}

RECT GridScrollBar::span(int from, int to) const
{
    RECT r = rect_;
    if (vertical_) {
        r.top = rect_.top + from;
        r.bottom = rect_.top + to;
    } else {
        r.left = rect_.left + from;
        r.right = rect_.left + to;
    }
    return r;
}

RECT GridScrollBar::partRect(Part part) const
{
    const int a = arrow(), end = length();
    const int thumb = thumbLength(), start = thumbStart();
    switch (part) {
    case Part::LineBack: return span(0, a);
    case Part::LineForward: return span(end - a, end);
    case Part::Thumb: return thumb > 0 ? span(start, start + thumb) : RECT{};
    case Part::PageBack: return thumb > 0 ? span(a, start) : RECT{};
    case Part::PageForward: return thumb > 0 ? span(start + thumb, end - a) : RECT{};
    default: return RECT{};
    }
}

GridScrollBar::Part GridScrollBar::hitTest(POINT at) const
{
    if (!PtInRect(&rect_, at)) return Part::None;
    for (Part part : {Part::LineBack, Part::LineForward, Part::Thumb, Part::PageBack, Part::PageForward}) {
        const RECT r = partRect(part);
        if (PtInRect(&r, at)) return part;
    }
    return Part::None;
}

void GridScrollBar::paint(HDC dc, Part pressed) const
{
    if (IsRectEmpty(&rect_)) return;
    const UINT inactive = enabled() ? 0 : DFCS_INACTIVE;
    const auto button = [&](Part part, UINT kind) {
        RECT r = partRect(part);
        DrawFrameControl(dc, &r, DFC_SCROLL, kind | inactive | (pressed == part ? DFCS_PUSHED | DFCS_FLAT : 0));
    };
    button(Part::LineBack, vertical_ ? DFCS_SCROLLUP : DFCS_SCROLLLEFT);
    button(Part::LineForward, vertical_ ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT);
    RECT track = span(arrow(), length() - arrow());
    if (thumbLength() == 0) {
        FillRect(dc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
        return;
    }
    for (Part part : {Part::PageBack, Part::PageForward}) {
        RECT r = partRect(part);
        FillRect(dc, &r, GetSysColorBrush(pressed == part ? COLOR_3DDKSHADOW : COLOR_SCROLLBAR));
    }
    RECT thumb = partRect(Part::Thumb);
    FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
}

}  // namespace qn::adl
