/*
 * Holds one colour and paints it as a framed patch, with the stored colour serving both the
 * painting and the owner that reads it back.
 */
#include "controls/color/ColorSampleCtrl.h"

#include "controls/color/ColorDrawing.h"

bool CColorSampleCtrl::Create(CFwWnd* parent, const RECT& rect, COLORREF colour) {
    // Stored before the window exists, so the first paint already has the right colour.
    m_colour = colour;
    if (!CFwWnd::Create(nullptr, "ColorSampleCtrl", WS_CHILD | WS_VISIBLE | WS_GROUP, rect, parent, kId))
        return false;
    ::SetWindowContextHelpId(m_hWnd, kHelpId);
    return true;
}

void CColorSampleCtrl::SetColour(COLORREF colour) {
    m_colour = colour;
    if (m_hWnd) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        ::UpdateWindow(m_hWnd);
    }
}

void CColorSampleCtrl::Paint(HDC dc) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    qn::color::FillSolid(dc, client, RGB(255, 255, 255));
    // The margin is a sixteenth of the width on all four sides. At 96 pixels it is 6: the outline
    // lies on the edge of 6 to 90, and the colour fills 7 to 89.
    const int d = client.right / 16;
    RECT frame = client;
    ::InflateRect(&frame, -d, -d);
    qn::color::FrameSolid(dc, frame, RGB(0, 0, 0));
    ::InflateRect(&frame, -1, -1);
    qn::color::FillSolid(dc, frame, m_colour);
}

LRESULT CColorSampleCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(m_hWnd, &ps);
        Paint(dc);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    // Claims the background as erased. Paint covers the whole client area itself, so a separate
    // erase would only add flicker.
    case WM_ERASEBKGND: return 1;
    default: return CFwWnd::WindowProc(msg, wParam, lParam);
    }
}
