/*
 * Draws, hit-tests and drags a rectangle that may be inverted, with left beyond right or top
 * beyond bottom. Drawing and hit testing work on a normalized copy, so handle codes describe what
 * is seen on screen; NormalizeHitCode then translates a code to the edges stored in m_rect. Track
 * follows that path from the mouse press, changes m_rect live on each mouse message, and puts the
 * old value back if the drag is abandoned. GetHandleMask, GetHandleRect and GetTrueRect give
 * HitTest and Draw the same geometry, so a change there affects both what is painted and what can
 * be grabbed.
 */
#include "framework/FwRectTracker.h"

#include <algorithm>

#include "framework/FwState.h"
#include "framework/FwTrackingLoop.h"
#include "framework/FwWnd.h"

namespace {

// Hit code of the same handle once the rectangle is mirrored.
constexpr int kFlipX[8] = {1, 0, 3, 2, 4, 7, 6, 5};
// Each table undoes itself when applied twice. A rectangle inverted both ways goes through both: 0
// becomes 1 in kFlipX, then 2 here, the opposite corner.
constexpr int kFlipY[8] = {3, 2, 1, 0, 6, 5, 4, 7};

CFwRect Normalized(const RECT& r) {
    CFwRect n(r);
    n.NormalizeRect();
    return n;
}

}  // namespace

// The rectangle is ignored here, but callers pass the normalized one so that an override can
// choose the size from it.
int CFwRectTracker::GetHandleSize(const RECT*) const {
    return m_nHandleSize;
}

UINT CFwRectTracker::GetHandleMask() const {
    UINT mask = 0x0F;
    // Room for three handles plus 4 pixels. With a handle size of 5 the limit is 19, so a width of
    // 19 has no top and bottom handles and a width of 20 has them. Width and height may be
    // negative, hence the absolute values.
    const int minimum = m_nHandleSize * 3 + 4;
    if (std::abs(m_rect.Width()) > minimum) {
        mask |= 0x50;  // top and bottom side handles
    }
    if (std::abs(m_rect.Height()) > minimum) {
        mask |= 0xA0;  // right and left side handles
    }
    return mask;
}

void CFwRectTracker::GetHandleRect(int handle, RECT* out) const {
    const CFwRect r = Normalized(m_rect);
    const int s = GetHandleSize(&r);
    const bool outside = (m_nStyle & resizeOutside) != 0;
    // Left/top edge of a handle at the rectangle's left/top or right/bottom.
    const int xl = outside ? r.left - s : r.left;
    const int xr = outside ? r.right : r.right - s;
    const int yt = outside ? r.top - s : r.top;
    const int yb = outside ? r.bottom : r.bottom - s;
    const int xc = (r.left + r.right - s) / 2;
    const int yc = (r.top + r.bottom - s) / 2;
    // The first number of each pair picks from xs and the second from ys: 0 is the left or top, 1
    // the right or bottom, 2 the centre. For the rectangle 10,10,110,60 with size 5 and handles
    // inside, code 5 has the pair {1, 2} and gives x = 105 and y = 32. The handle code is used as
    // an index unchecked, so it must be 0 to 7.
    static const int kSelect[8][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 0}, {1, 2}, {2, 1}, {0, 2}};
    const int xs[3] = {xl, xr, xc};
    const int ys[3] = {yt, yb, yc};
    const int x = xs[kSelect[handle][0]];
    const int y = ys[kSelect[handle][1]];
    ::SetRect(out, x, y, x + s, y + s);
}

void CFwRectTracker::GetTrueRect(RECT* out) const {
    CFwRect r = Normalized(m_rect);
    const int s = GetHandleSize(&r);
    if (m_nStyle & (resizeOutside | hatchedBorder)) {
        r.InflateRect(s, s);
    }
    if (m_nStyle & (solidLine | dottedLine)) {
        r.InflateRect(1, 1);
    }
    *out = r;
}

// Tests handles before the interior, because inside handles overlap it, and corners before sides
// because of their lower codes. The result refers to the rectangle as seen; callers that need the
// stored edges pass it through NormalizeHitCode.
int CFwRectTracker::HitTest(POINT point) const {
    CFwRect trueRect;
    GetTrueRect(&trueRect);
    if (!trueRect.PtInRect(point)) {
        return hitNothing;
    }
    if (m_nStyle & (resizeInside | resizeOutside)) {
        const UINT mask = GetHandleMask();
        for (int i = 0; i < 8; ++i) {
            if (!(mask & (1u << i))) {
                continue;
            }
            CFwRect handle;
            GetHandleRect(i, &handle);
            if (handle.PtInRect(point)) {
                return i;
            }
        }
    }
    CFwRect inner = Normalized(m_rect);
    if (m_nStyle & (solidLine | dottedLine)) {
        inner.InflateRect(1, 1);
    }
    if (inner.PtInRect(point)) {
        return hitMiddle;
    }
    // Here the point is inside the true rectangle but on neither a handle nor the interior.
    // Without a hatched border, the gaps between outside handles count as a miss.
    return (m_nStyle & hatchedBorder) ? hitBorder : hitNothing;
}

// Codes outside 0 to 7 are returned unchanged, since the inside, the border and a miss have no
// mirrored counterpart.
int CFwRectTracker::NormalizeHitCode(int hit) const {
    if (hit < 0 || hit > 7) {
        return hit;
    }
    if (m_rect.right < m_rect.left) {
        hit = kFlipX[hit];
    }
    if (m_rect.bottom < m_rect.top) {
        hit = kFlipY[hit];
    }
    return hit;
}

// Track calls this before it compares m_rect with the drawn frame, so what an override changes,
// such as snapping to a grid, is what gets drawn and reported. It also runs after the minimum size
// is applied, which is not checked again in that step.
void CFwRectTracker::OnAdjustRect(int, RECT*) {}

void CFwRectTracker::OnRectChanged(const RECT&) {}

// DrawFocusRect inverts pixels, so a second call with the same rectangle removes the frame. Track
// erases in this way, and an override has to keep that property.
void CFwRectTracker::DrawRubberBand(const RECT* rect, CFwWnd*, HDC dc, CFwWnd*) {
    CFwRect r = Normalized(*rect);
    ::DrawFocusRect(dc, &r);
}

// Runs the whole drag before returning. The pressed part selects pointers into m_rect, and the
// mouse callback writes through them, so m_rect is the live state that the virtual hooks see
// during the drag.
BOOL CFwRectTracker::Track(CFwWnd* wnd, POINT point, BOOL allowInvert, CFwWnd* clipTo) {
    if (!wnd || !wnd->m_hWnd) {
        return FALSE;
    }
    int hit = HitTest(point);
    if (hit < 0) {
        return FALSE;
    }
    hit = NormalizeHitCode(hit);
    m_bAllowInvert = allowInvert;
    const CFwRect saved = m_rect;
    // Which edges follow the mouse, and how far the press was from them.
    LONG* px = nullptr;
    LONG* py = nullptr;
    switch (hit) {
        case hitTopLeft: px = &m_rect.left; py = &m_rect.top; break;
        case hitTopRight: px = &m_rect.right; py = &m_rect.top; break;
        case hitBottomRight: px = &m_rect.right; py = &m_rect.bottom; break;
        case hitBottomLeft: px = &m_rect.left; py = &m_rect.bottom; break;
        case hitTop: py = &m_rect.top; break;
        case hitRight: px = &m_rect.right; break;
        case hitBottom: py = &m_rect.bottom; break;
        case hitLeft: px = &m_rect.left; break;
        default: px = &m_rect.left; py = &m_rect.top; break;  // moving
    }
    const bool moving = hit >= hitMiddle;
    // Keeps the grabbed edge at its distance from the mouse instead of jumping to it: a press at x
    // = 103 on a right edge at 100 gives dx = 3, and a move to 150 puts the edge at 147.
    const LONG dx = px ? point.x - *px : 0;
    const LONG dy = py ? point.y - *py : 0;
    // Signed, so moving an inverted rectangle keeps it inverted.
    const CFwSize size(m_rect.Width(), m_rect.Height());

    HWND hwnd = wnd->m_hWnd;
    HDC dc = ::GetDC(clipTo ? clipTo->m_hWnd : hwnd);
    // The frame now on screen. It has to be erased with exactly these coordinates, and m_rect has
    // already changed by then.
    CFwRect shown = m_rect;
    DrawRubberBand(&shown, clipTo, dc, wnd);
    const BOOL accepted = FwTrackMouse(hwnd, [&](const MSG& msg, POINT pt) {
        if (msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP) {
            return FwTrackStep::Continue;
        }
        if (moving) {
            m_rect.left = pt.x - dx;
            m_rect.top = pt.y - dy;
            m_rect.right = m_rect.left + size.cx;
            m_rect.bottom = m_rect.top + size.cy;
        } else {
            if (px) {
                *px = pt.x - dx;
            }
            if (py) {
                *py = pt.y - dy;
            }
            if (!m_bAllowInvert) {
                // Edges stop at the minimum size instead of crossing over.
                if (px == &m_rect.left) {
                    m_rect.left = std::min<LONG>(m_rect.left, m_rect.right - m_sizeMin.cx);
                } else if (px == &m_rect.right) {
                    m_rect.right = std::max<LONG>(m_rect.right, m_rect.left + m_sizeMin.cx);
                }
                if (py == &m_rect.top) {
                    m_rect.top = std::min<LONG>(m_rect.top, m_rect.bottom - m_sizeMin.cy);
                } else if (py == &m_rect.bottom) {
                    m_rect.bottom = std::max<LONG>(m_rect.bottom, m_rect.top + m_sizeMin.cy);
                }
            }
        }
        OnAdjustRect(hit, &m_rect);
        if (m_rect != shown) {
            DrawRubberBand(&shown, clipTo, dc, wnd);
            shown = m_rect;
            DrawRubberBand(&shown, clipTo, dc, wnd);
            OnRectChanged(m_rect);
        }
        // The button release is handled like a move first, so its position counts before the loop
        // ends.
        return msg.message == WM_LBUTTONUP ? FwTrackStep::Done : FwTrackStep::Continue;
    });
    // The last frame is still inverted on screen and must come off while dc is valid, whether or
    // not the drag was accepted.
    DrawRubberBand(&shown, clipTo, dc, wnd);
    ::ReleaseDC(clipTo ? clipTo->m_hWnd : hwnd, dc);
    if (!accepted) {
        m_rect = saved;
        return FALSE;
    }
    // A click without a net change is accepted by the loop but still reported as FALSE.
    return m_rect != saved;
}

HCURSOR CFwRectTracker::CursorForHit(int hit) {
    static const struct {
        UINT resource;
        LPCSTR system;
    } kCursors[] = {
        {FW_IDC_TRACKNWSE, MAKEINTRESOURCEA(32642)}, {FW_IDC_TRACKNESW, MAKEINTRESOURCEA(32643)},
        {FW_IDC_TRACKNS, MAKEINTRESOURCEA(32645)},   {FW_IDC_TRACKWE, MAKEINTRESOURCEA(32644)},
        {FW_IDC_TRACK4WAY, MAKEINTRESOURCEA(32646)},
    };
    // Opposite corners share a diagonal cursor and opposite sides a straight one; the inside and
    // the hatched border both use the move cursor.
    static const int kByHit[10] = {0, 1, 0, 1, 2, 3, 2, 3, 4, 4};
    if (hit < 0 || hit > 9) {
        return nullptr;
    }
    const auto& entry = kCursors[kByHit[hit]];
    // The program's or framework's own cursors first, the system's otherwise.
    if (HINSTANCE inst = FwFindResourceInstance(MAKEINTRESOURCEA(entry.resource), MAKEINTRESOURCEA(12))) {
        if (HCURSOR cursor = ::LoadCursorA(inst, MAKEINTRESOURCEA(entry.resource))) {
            return cursor;
        }
    }
    return ::LoadCursorA(nullptr, entry.system);
}

BOOL CFwRectTracker::SetCursor(CFwWnd* wnd, UINT nHitTest) const {
    if (nHitTest != HTCLIENT || !wnd) {
        return FALSE;
    }
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(wnd->m_hWnd, &pt);
    int hit = HitTest(pt);
    if (hit < 0) {
        return FALSE;
    }
    HCURSOR cursor = CursorForHit(NormalizeHitCode(hit));
    if (!cursor) {
        return FALSE;
    }
    ::SetCursor(cursor);
    return TRUE;
}

// m_rect is in device pixels, so mapping mode and origins are reset for the drawing, and RestoreDC
// gives the caller's settings back at the end.
void CFwRectTracker::Draw(HDC dc) const {
    const int saved = ::SaveDC(dc);
    ::SetMapMode(dc, MM_TEXT);
    ::SetViewportOrgEx(dc, 0, 0, nullptr);
    ::SetWindowOrgEx(dc, 0, 0, nullptr);
    CFwRect r = Normalized(m_rect);
    if (m_nStyle & (solidLine | dottedLine)) {
        HPEN pen = ::CreatePen((m_nStyle & dottedLine) ? PS_DOT : PS_SOLID, 0, RGB(0, 0, 0));
        HGDIOBJ oldPen = ::SelectObject(dc, pen);
        // The null brush keeps Rectangle from painting over the contents.
        HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(dc, r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(pen);
    }
    if (m_nStyle & (hatchInside | hatchedBorder)) {
        HBRUSH hatch = ::CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
        ::SetBkMode(dc, TRANSPARENT);
        if (m_nStyle & hatchInside) {
            ::FillRect(dc, &r, hatch);
        }
        if (m_nStyle & hatchedBorder) {
            CFwRect outer;
            GetTrueRect(&outer);
            // Subtracting the inner rectangle from the true one leaves a frame-shaped region, so
            // the border hatch does not touch the interior.
            HRGN band = ::CreateRectRgnIndirect(&outer);
            HRGN inner = ::CreateRectRgnIndirect(&r);
            ::CombineRgn(band, band, inner, RGN_DIFF);
            ::FillRgn(dc, band, hatch);
            ::DeleteObject(inner);
            ::DeleteObject(band);
        }
        ::DeleteObject(hatch);
    }
    if (m_nStyle & (resizeInside | resizeOutside)) {
        const UINT mask = GetHandleMask();
        for (int i = 0; i < 8; ++i) {
            if (mask & (1u << i)) {
                CFwRect handle;
                GetHandleRect(i, &handle);
                ::PatBlt(dc, handle.left, handle.top, handle.Width(), handle.Height(), DSTINVERT);
            }
        }
    }
    ::RestoreDC(dc, saved);
}
