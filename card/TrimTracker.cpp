/*
 * Draws a crop rectangle with its eight handles, picks its cursor and runs its drag. StartTrack
 * notes the starting rectangle and the owner's minimum size, then enters the base class's Track
 * loop. During that loop OnAdjustRect passes each proposed rectangle through CorrectTrackedRect
 * together with those notes and the owner's current proportions. m_rect is in the owner's client
 * coordinates, and the caller must set it before a drag, a hit test or a paint.
 */
#include "card/TrimTracker.h"

#include "card/TrimView.h"
#include "card/core/TrackedRect.h"
#include "framework/FwState.h"

CTrimTracker::CTrimTracker()
    : CFwRectTracker({0, 0, 0, 0}, solidLine | resizeInside),
      m_pen(::CreatePen(PS_SOLID, 1, kGrey)),
      m_brush(::CreateSolidBrush(kGrey)) {
    // Handles are 5 units across; GetHandleRect gives DrawTracker the final rectangles.
    m_nHandleSize = 5;
}

CTrimTracker::~CTrimTracker() {
    if (m_pen)
        ::DeleteObject(m_pen);
    if (m_brush)
        ::DeleteObject(m_brush);
}

bool CTrimTracker::StartTrack(CTrimView* owner, POINT point) {
    m_owner = owner;
    // m_start stays fixed for the whole drag, so each correction is measured from the original
    // rectangle and not from the previous, already corrected one.
    const PcxRect start{m_rect.left, m_rect.top, m_rect.right, m_rect.bottom};
    m_start = start;
    m_minimum = owner ? owner->Crop().MinimumSize() : PcxSize{};
    const bool changed = Track(owner, point, FALSE, nullptr) != FALSE;
    // m_owner is set only while Track runs. Outside a drag OnAdjustRect falls back to an empty
    // size and no kept proportions.
    m_owner = nullptr;
    return changed;
}

void CTrimTracker::OnAdjustRect(int handle, RECT* rect) {
    // The owner's crop does not change during the drag: its proportions are asked anew.
    const PcxSize full = m_owner ? m_owner->Crop().CropAtFullZoom() : PcxSize{};
    const bool keep = m_owner && m_owner->Crop().Keep();
    const PcxRect r = CorrectTrackedRect(handle, {rect->left, rect->top, rect->right, rect->bottom}, m_start,
                                         m_minimum, full, keep);
    *rect = {r.left, r.top, r.right, r.bottom};
}

void CTrimTracker::DrawTracker(HDC dc) const {
    // RestoreDC at the end takes the pen and brush out of the DC again, which the destructor
    // relies on when it deletes them, and brings back the caller's mapping and drawing mode.
    const int saved = ::SaveDC(dc);
    ::SetMapMode(dc, MM_TEXT);
    ::SetViewportOrgEx(dc, 0, 0, nullptr);
    ::SetWindowOrgEx(dc, 0, 0, nullptr);
    // A normalised copy is drawn, because m_rect may have its edges swapped and this method is
    // const. The outline lies just outside the rectangle: with left 10 and right 50, Rectangle
    // gets 9 and 51 and draws columns 9 and 50.
    CFwRect r = m_rect;
    r.NormalizeRect();
    if (m_nStyle & (solidLine | dottedLine)) {
        ::SelectObject(dc, m_pen);
        ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        ::SetROP2(dc, R2_XORPEN);
        ::Rectangle(dc, r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
    }
    if (m_nStyle & (resizeInside | resizeOutside)) {
        ::SelectObject(dc, m_brush);
        ::SelectObject(dc, ::GetStockObject(NULL_PEN));
        const UINT mask = GetHandleMask();
        for (int i = 0; i < 8; ++i) {
            // Bit i of the mask stands for handle i; handles without their bit are left out.
            if (!(mask & (1u << i)))
                continue;
            RECT handle{};
            GetHandleRect(i, &handle);
            ::PatBlt(dc, handle.left, handle.top, handle.right - handle.left, handle.bottom - handle.top, PATINVERT);
        }
    }
    ::RestoreDC(dc, saved);
}

HCURSOR CTrimTracker::CursorFor(int hit) {
    if (hit != hitMiddle)
        return CursorForHit(hit);
    if (HINSTANCE module = FwFindResourceInstance(MAKEINTRESOURCEA(kOpenHandCursor), MAKEINTRESOURCEA(12)))
        if (HCURSOR cursor = ::LoadCursorA(module, MAKEINTRESOURCEA(kOpenHandCursor)))
            return cursor;
    return ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32649));  // the system's hand
}

bool CTrimTracker::SetTrackCursor(CFwWnd* window, UINT hitTest) const {
    if (hitTest != HTCLIENT || !window)
        return false;
    POINT at{};
    ::GetCursorPos(&at);
    ::ScreenToClient(window->m_hWnd, &at);
    int hit = HitTest(at);
    // False tells the caller that no cursor was set, so it can fall back to its default handling.
    if (hit < 0)
        return false;
    hit = NormalizeHitCode(hit);
    if (hit == hitMiddle && (m_nStyle & hatchedBorder) && !CFwRect(m_rect).PtInRect(at))
        hit = hitBorder;
    HCURSOR cursor = CursorFor(hit);
    if (!cursor)
        return false;
    ::SetCursor(cursor);
    return true;
}
