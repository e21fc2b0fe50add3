#include "card/ImageScrollView.h"

#include <algorithm>
#include <cstdlib>

#include "framework/FwFrameWnd.h"

FW_IMPLEMENT_DYNAMIC(CImageScrollView, CFwView)

FW_BEGIN_MESSAGE_MAP(CImageScrollView, CFwView)
    FW_ON_WM_SIZE()
    FW_ON_WM_HSCROLL()
    FW_ON_WM_VSCROLL()
FW_END_MESSAGE_MAP()

namespace {

ScrollExtent Extent(SIZE s) { return {static_cast<int>(s.cx), static_cast<int>(s.cy)}; }
SIZE Size(ScrollExtent e) { return {e.cx, e.cy}; }

}  // namespace

CImageScrollView::CImageScrollView() = default;

BOOL CImageScrollView::PreCreateWindow(CREATESTRUCTA& cs) {
    cs.style |= WS_HSCROLL | WS_VSCROLL;
    return CFwView::PreCreateWindow(cs);
}

SIZE CImageScrollView::ToDevice(SIZE logical) const {
    if (m_mode == MM_TEXT || m_mode == kScaleToFit)
        return logical;
    HDC screen = ::GetDC(nullptr);
    if (!screen)
        return logical;
    HDC dc = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    if (!dc)
        return logical;
    ::SetMapMode(dc, m_mode);
    POINT points[2] = {{0, 0}, {logical.cx, logical.cy}};
    ::LPtoDP(dc, points, 2);
    ::DeleteDC(dc);
    return {points[1].x - points[0].x, std::abs(points[1].y - points[0].y)};
}

void CImageScrollView::SetScrollMetrics(int mode, SIZE total, SIZE page, SIZE line) {
    const int oldMode = m_mode;
    m_mode = mode;
    m_total = total;
    m_totalDevice = ToDevice(total);
    const ScrollSteps steps =
        DefaultScrollSteps(Extent(m_totalDevice), Extent(ToDevice(page)), Extent(ToDevice(line)));
    m_page = Size(steps.page);
    m_line = Size(steps.line);
    if (!m_hWnd)
        return;
    UpdateBars();
    if (oldMode != mode)
        Invalidate(TRUE);
}

void CImageScrollView::SetScaleToFit(SIZE total) {
    m_mode = kScaleToFit;
    m_total = total;
    m_totalDevice = total;
    if (!m_hWnd)
        return;
    ScrollToDevice(0, 0);
    ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
    Invalidate(TRUE);
}

int CImageScrollView::BarThickness(bool vertical) const {
    int thickness = ::GetSystemMetrics(vertical ? SM_CXVSCROLL : SM_CYHSCROLL);
    if (GetStyle() & WS_BORDER)
        --thickness;
    return thickness;
}

void CImageScrollView::UpdateBars() {
    if (m_inUpdate || !m_hWnd || m_mode == kScaleToFit)
        return;
    m_inUpdate = true;
    RECT client{};
    GetClientRect(&client);
    const DWORD style = GetStyle();
    ScrollBarsInput in;
    in.client = {client.right, client.bottom};
    in.hasHorizontal = (style & WS_HSCROLL) != 0;
    in.hasVertical = (style & WS_VSCROLL) != 0;
    in.verticalBarWidth = BarThickness(true);
    in.horizontalBarHeight = BarThickness(false);
    in.total = Extent(m_totalDevice);
    const POINT now = GetDeviceScrollPos();
    in.position = {now.x, now.y};
    const ScrollBarsPlan plan = PlanScrollBars(in);
    if (!plan.fits) {
        if (client.right > 0 && client.bottom > 0)
            ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
        m_inUpdate = false;
        return;
    }
    const struct {
        int bar;
        bool needed;
        int total;
        int page;
        int position;
    } bars[2] = {{SB_HORZ, plan.horizontal, m_totalDevice.cx, plan.page.cx, plan.position.cx},
                 {SB_VERT, plan.vertical, m_totalDevice.cy, plan.page.cy, plan.position.cy}};
    for (const auto& b : bars) {
        if (b.needed) {
            SCROLLINFO info{sizeof info, SIF_ALL, 0, b.total - 1, static_cast<UINT>(std::max(0, b.page)), b.position, 0};
            ::ShowScrollBar(m_hWnd, b.bar, TRUE);
            SetScrollInfo(b.bar, &info, TRUE);
        } else {
            ::ShowScrollBar(m_hWnd, b.bar, FALSE);
            SetScrollPos(b.bar, 0, FALSE);
        }
    }
    // The content follows positions the new ranges moved.
    if (plan.position.cx != now.x || plan.position.cy != now.y)
        ScrollWindow(now.x - plan.position.cx, now.y - plan.position.cy);
    m_inUpdate = false;
}

POINT CImageScrollView::GetDeviceScrollPos() const {
    return {GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT)};
}

void CImageScrollView::GetDeviceScrollMetrics(int& mode, SIZE& total, SIZE& page, SIZE& line) const {
    mode = m_mode;
    total = m_totalDevice;
    page = m_page;
    line = m_line;
}

POINT CImageScrollView::GetLogicalScrollPos() const {
    if (m_mode == kScaleToFit || !m_hWnd)
        return {0, 0};
    POINT at = GetDeviceScrollPos();
    HDC dc = ::GetDC(m_hWnd);
    if (!dc)
        return at;
    const_cast<CImageScrollView*>(this)->PrepareDC(dc, true);
    ::DPtoLP(dc, &at, 1);
    ::ReleaseDC(m_hWnd, dc);
    return at;
}

SIZE CImageScrollView::GetTotalSize() const { return m_total; }

bool CImageScrollView::AxisScrolls(int bar) const {
    return (GetStyle() & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

int CImageScrollView::ScrollLimit(int bar) const {
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    if (!AxisScrolls(bar) || !GetScrollInfo(bar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    return std::max(0, info.nMax - info.nMin + 1 - static_cast<int>(info.nPage));
}

void CImageScrollView::ScrollToDevice(int x, int y) {
    if (!m_hWnd)
        return;
    const POINT old = GetDeviceScrollPos();
    SetScrollPos(SB_HORZ, x, TRUE);
    SetScrollPos(SB_VERT, y, TRUE);
    const POINT now = GetDeviceScrollPos();
    if (now.x != old.x || now.y != old.y)
        ScrollWindow(old.x - now.x, old.y - now.y);
}

void CImageScrollView::ScrollToLogical(POINT point) {
    if (m_mode == kScaleToFit)
        return;
    const SIZE device = ToDevice({point.x, point.y});
    ScrollToDevice(std::clamp<int>(device.cx, 0, ScrollLimit(SB_HORZ)),
                   std::clamp<int>(device.cy, 0, ScrollLimit(SB_VERT)));
}

void CImageScrollView::ScrollByCodes(UINT codes, int thumb) {
    const POINT old = GetDeviceScrollPos();
    POINT next = old;
    const int horizontal = codes & 0xFF, vertical = (codes >> 8) & 0xFF;
    if (AxisScrolls(SB_HORZ))
        next.x = ScrollPositionAfter(horizontal, old.x, m_line.cx, m_page.cx, thumb, ScrollLimit(SB_HORZ));
    if (AxisScrolls(SB_VERT))
        next.y = ScrollPositionAfter(vertical, old.y, m_line.cy, m_page.cy, thumb, ScrollLimit(SB_VERT));
    if (next.x == old.x && next.y == old.y)
        return;
    ScrollWindow(old.x - next.x, old.y - next.y);
    SetScrollPos(SB_HORZ, next.x, TRUE);
    SetScrollPos(SB_VERT, next.y, TRUE);
    UpdateWindow();
}

void CImageScrollView::OnHScroll(UINT code, UINT, HWND) {
    // The thumb's 32-bit position, not the message's 16 bits.
    SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(SB_HORZ, &info, SIF_TRACKPOS);
    ScrollByCodes(MAKEWORD(code, 0xFF), info.nTrackPos);
}

void CImageScrollView::OnVScroll(UINT code, UINT, HWND) {
    SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(SB_VERT, &info, SIF_TRACKPOS);
    ScrollByCodes(MAKEWORD(0xFF, code), info.nTrackPos);
}

void CImageScrollView::OnSize(UINT, int, int) {
    Default();
    if (m_mode == kScaleToFit)
        SetScaleToFit(m_total);
    else
        UpdateBars();
}

void CImageScrollView::PrepareDC(HDC dc, bool printing) {
    if (m_mode == kScaleToFit) {
        RECT client{};
        GetClientRect(&client);
        ::SetMapMode(dc, MM_ANISOTROPIC);
        ::SetWindowExtEx(dc, m_total.cx, m_total.cy, nullptr);
        ::SetViewportExtEx(dc, client.right, client.bottom, nullptr);
    } else {
        ::SetMapMode(dc, m_mode);
    }
    if (!printing) {
        const POINT at = GetDeviceScrollPos();
        ::SetViewportOrgEx(dc, -at.x, -at.y, nullptr);
    }
}

void CImageScrollView::FillOutsideArea(HDC dc, HBRUSH brush) {
    RECT client{};
    GetClientRect(&client);
    const POINT at = GetDeviceScrollPos();
    const int right = m_totalDevice.cx - at.x, bottom = m_totalDevice.cy - at.y;
    const int saved = ::SaveDC(dc);
    ::SetMapMode(dc, MM_TEXT);
    ::SetViewportOrgEx(dc, 0, 0, nullptr);
    if (right < client.right) {
        const RECT r{std::max<LONG>(0, right), 0, client.right, client.bottom};
        ::FillRect(dc, &r, brush);
    }
    if (bottom < client.bottom) {
        const RECT r{0, std::max<LONG>(0, bottom), client.right, client.bottom};
        ::FillRect(dc, &r, brush);
    }
    ::RestoreDC(dc, saved);
}

void CImageScrollView::FitParentToTotal(bool shrinkOnly) {
    CFwFrameWnd* frame = GetParentFrameWnd();
    if (!frame || !m_hWnd)
        return;
    RECT client{};
    GetClientRect(&client);
    const DWORD style = GetStyle();
    const ScrollExtent bare{client.right + ((style & WS_VSCROLL) ? BarThickness(true) : 0),
                            client.bottom + ((style & WS_HSCROLL) ? BarThickness(false) : 0)};
    const ScrollExtent delta = FitToTotalDelta(Extent(m_totalDevice), bare, shrinkOnly);
    if (delta.cx == 0 && delta.cy == 0)
        return;
    RECT outer{};
    frame->GetWindowRect(&outer);
    frame->SetWindowPos(static_cast<HWND>(nullptr), 0, 0, outer.right - outer.left + delta.cx,
                        outer.bottom - outer.top + delta.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    frame->RecalcLayout();
}
