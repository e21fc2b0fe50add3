/*
 * Paints a frame with a marker over it and turns mouse drags into offsets from the centre. A move
 * over the marker's last painted square makes it hot, a left press while hot starts the drag, and
 * further moves go through OnMouseMove to MoveBy, which limits the offsets, asks for a repaint and
 * tells the owner. Paint places the marker from the offsets and stores the square that the next
 * hit test uses.
 */
#include "controls/dialog/windows/DragMarkerWnd.h"

#include <algorithm>

#include "controls/dialog/buttons/ControlSupport.h"
#include "uilib/base/ResourceChain.h"

FW_IMPLEMENT_DYNAMIC(CDragMarkerWnd, CFwWnd)

namespace {

constexpr int kSquare = 78;
constexpr WORD kFrameBitmap = 2016, kMarkerBitmap = 2017, kOverCursor = 2006, kDragCursor = 2007;

HBITMAP LoadChainBitmap(WORD id) {
    HMODULE module = FindResourceModule(MAKEINTRESOURCEA(id), RT_BITMAP);
    return module ? LoadResourceBitmap(module, MAKEINTRESOURCEA(id)) : nullptr;
}

// Searched as a group cursor, the resource type LoadCursor takes. The handle is shared and is not
// to be destroyed.
HCURSOR LoadChainCursor(WORD id) {
    HMODULE module = FindResourceModule(MAKEINTRESOURCEA(id), RT_GROUP_CURSOR);
    return module ? ::LoadCursorA(module, MAKEINTRESOURCEA(id)) : nullptr;
}

// A mask strip (AND mask left, image right) drawn into square.
void DrawStrip(HDC dc, HDC memory, WORD id, const RECT& square) {
    HBITMAP bitmap = LoadChainBitmap(id);
    if (!bitmap)
        return;
    // The mask must go first: its black bits clear the shape and its white bits keep the
    // background, then the image is merged into the cleared part.
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(dc, square.left, square.top, kSquare, kSquare, memory, 0, 0, SRCAND);
    ::BitBlt(dc, square.left, square.top, kSquare, kSquare, memory, kSquare, 0, SRCPAINT);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
}

}  // namespace

// Each minimum must not exceed its maximum, which std::clamp in MoveBy requires. Until this is
// called the bounds are 0 and MoveBy holds the marker at the centre.
void CDragMarkerWnd::SetBounds(int minX, int maxX, int minY, int maxY) {
    m_nMinX = minX;
    m_nMaxX = maxX;
    m_nMinY = minY;
    m_nMaxY = maxY;
}

RECT CDragMarkerWnd::CentreSquare(const RECT& client) {
    // A client 200 wide gives 61; one narrower than the square gives a negative distance, so the
    // square overhangs both sides.
    int left = client.left + (client.right - client.left - kSquare) / 2;
    int top = client.top + (client.bottom - client.top - kSquare) / 2;
    return {left, top, left + kSquare, top + kSquare};
}

void CDragMarkerWnd::MoveBy(int dx, int dy) {
    m_nOffsetY = std::clamp(m_nOffsetY + dy, m_nMinY, m_nMaxY);
    m_nOffsetX = std::clamp(m_nOffsetX + dx, m_nMinX, m_nMaxX);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    // Told even when the bounds kept the marker where it was.
    if (m_pOwner)
        m_pOwner->OnMarkerMoved(m_nOffsetY * 10, m_nOffsetX * 10);
}

void CDragMarkerWnd::OnMouseMove(POINT point) {
    if (!m_bDragging) {
        m_bHot = ::PtInRect(&m_rcMarker, point);
        return;
    }
    // The pointer past a bound counts as standing at it, so that the marker
    // starts back only once the pointer returns to where it stopped.
    int x = point.x, y = point.y;
    // With a maximum of 20, an offset of 15 and a move from 100 to 110, the candidate is 25, so x
    // becomes 105 and the offset 20. The next move counts from 105.
    int candidateX = x + m_nOffsetX - m_ptLast.x;
    if (candidateX > m_nMaxX)
        x -= candidateX - m_nMaxX;
    else if (candidateX < m_nMinX)
        x += m_nMinX - candidateX;
    int candidateY = y + m_nOffsetY - m_ptLast.y;
    if (candidateY > m_nMaxY)
        y -= candidateY - m_nMaxY;
    else if (candidateY < m_nMinY)
        y += m_nMinY - candidateY;
    MoveBy(x - m_ptLast.x, y - m_ptLast.y);
    m_ptLast = {x, y};
}

void CDragMarkerWnd::Paint(HDC target) {
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    HDC dc = ::CreateCompatibleDC(target);
    HBITMAP buffer = ::CreateCompatibleBitmap(target, client.right, client.bottom);
    HGDIOBJ oldBuffer = ::SelectObject(dc, buffer);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    HDC memory = ::CreateCompatibleDC(target);
    RECT square = CentreSquare(client);
    DrawStrip(dc, memory, kFrameBitmap, square);
    m_rcMarker = square;
    ::OffsetRect(&m_rcMarker, m_nOffsetX, m_nOffsetY);
    DrawStrip(dc, memory, kMarkerBitmap, m_rcMarker);
    ::DeleteDC(memory);
    ::BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ::SelectObject(dc, oldBuffer);
    ::DeleteObject(buffer);
    ::DeleteDC(dc);
}

LRESULT CDragMarkerWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Signed, because during a capture the pointer can be left of or above the client area.
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (PaintOrPrint(m_hWnd, msg, wParam, [this](HDC dc) { Paint(dc); }))
        return 0;
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;  // the paint covers everything
    case WM_SETCURSOR:
        if (m_bHot && !m_bDragging) {
            if (HCURSOR cursor = LoadChainCursor(kOverCursor)) {
                ::SetCursor(cursor);
                return TRUE;
            }
        }
        return CFwWnd::WindowProc(msg, wParam, lParam);
    case WM_LBUTTONDOWN:
        if (::GetCapture())
            ::ReleaseCapture();
        if (m_bHot) {
            m_bDragging = TRUE;
            ::SetCapture(m_hWnd);
            if (HCURSOR cursor = LoadChainCursor(kDragCursor))
                ::SetCursor(cursor);
            m_ptLast = m_ptStart = point;
        }
        return CFwWnd::WindowProc(msg, wParam, lParam);
    case WM_MOUSEMOVE:
        OnMouseMove(point);
        return CFwWnd::WindowProc(msg, wParam, lParam);
    case WM_LBUTTONUP:
    // A right press ends the drag too, and the marker keeps the offset it reached.
    case WM_RBUTTONDOWN:
        m_bDragging = FALSE;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return CFwWnd::WindowProc(msg, wParam, lParam);
    default:
        return CFwWnd::WindowProc(msg, wParam, lParam);
    }
}
