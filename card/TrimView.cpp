#include "card/TrimView.h"

#include <algorithm>

namespace {

constexpr wchar_t kTrimViewClass[] = L"QnTrimView";
constexpr int kHandleSize = 5;
constexpr COLORREF kTrackerGrey = RGB(200, 200, 200);
constexpr COLORREF kViewBackground = RGB(0xC0, 0xC0, 0xC0);

void RegisterTrimViewClass() {
    static bool registered = false;
    if (registered)
        return;
    static HBRUSH background = ::CreateSolidBrush(kViewBackground);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProcW;  // each view subclasses its window
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = kTrimViewClass;
    registered = ::RegisterClassExW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

RECT TrimHandleRect(const RECT& r, int hit) {
    const int cx = (r.left + r.right) / 2 - kHandleSize / 2, cy = (r.top + r.bottom) / 2 - kHandleSize / 2;
    const int right = r.right - kHandleSize, bottom = r.bottom - kHandleSize;
    POINT at{};
    switch (hit) {
    case 0: at = {r.left, r.top}; break;
    case 1: at = {right, r.top}; break;
    case 2: at = {right, bottom}; break;
    case 3: at = {r.left, bottom}; break;
    case 4: at = {cx, r.top}; break;
    case 5: at = {right, cy}; break;
    case 6: at = {cx, bottom}; break;
    default: at = {r.left, cy}; break;
    }
    return {at.x, at.y, at.x + kHandleSize, at.y + kHandleSize};
}

PcxRect ToPcx(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
RECT ToRect(const PcxRect& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

CTrimView::CTrimView(const TrimPicture& picture, PcxSize pictureUnits, const PcxRect& reference, bool keep)
    : m_picture(picture), m_crop({picture.width, picture.height}, pictureUnits, reference, keep) {}

CTrimView::~CTrimView() {
    DropCache();
    if (m_window) {
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        ::DestroyWindow(m_window);
    }
}

UINT CTrimView::EventMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"QN_WM_TRIMVIEW_EVENT");
    return message;
}

bool CTrimView::Create(HWND parent, const RECT& rect) {
    RegisterTrimViewClass();
    m_window = ::CreateWindowExW(WS_EX_CLIENTEDGE, kTrimViewClass, L"トリミング",
                                 WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | WS_TABSTOP, rect.left, rect.top,
                                 rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
    if (!m_window)
        return false;
    ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
    RECT client{};
    ::GetClientRect(m_window, &client);
    m_client = {client.right, client.bottom};
    UpdateBars();
    return true;
}

LRESULT CALLBACK CTrimView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CTrimView*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return ::DefWindowProcW(window, message, wParam, lParam);
    return self->OnMessage(message, wParam, lParam);
}

LRESULT CTrimView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        if (LOWORD(lParam) > 0 && HIWORD(lParam) > 0) {
            m_client = {LOWORD(lParam), HIWORD(lParam)};
            UpdateBars();
            ::InvalidateRect(m_window, nullptr, FALSE);
        }
        return 0;
    case WM_HSCROLL:
        Scroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        Scroll(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        ::SetFocus(m_window);
        Drag({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            POINT p{};
            ::GetCursorPos(&p);
            ::ScreenToClient(m_window, &p);
            static const LPCSTR kCursors[] = {IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENS,
                                               IDC_SIZEWE,   IDC_SIZENS,   IDC_SIZEWE,   IDC_HAND};
            const int hit = HitTest(p);
            if (hit >= 0) {
                ::SetCursor(::LoadCursorA(nullptr, kCursors[hit]));
                return TRUE;
            }
        }
        break;
    case WM_MOUSEWHEEL:
        return 0;  // the wheel moves nothing here, nor the dialog
    case WM_GETDLGCODE:
        return ::DefWindowProcW(m_window, message, wParam, lParam) | DLGC_WANTARROWS;
    default:
        break;
    }
    return ::DefWindowProcW(m_window, message, wParam, lParam);
}

POINT CTrimView::PictureOrigin() const {
    const int left = std::max(0, (static_cast<int>(m_client.cx) - m_crop.DisplayWidth()) / 2);
    const int top = std::max(0, (static_cast<int>(m_client.cy) - m_crop.DisplayHeight()) / 2);
    return {left - m_scroll.x, top - m_scroll.y};
}

RECT CTrimView::CropInClient() const {
    const POINT at = PictureOrigin();
    RECT r = ToRect(m_crop.View());
    ::OffsetRect(&r, at.x, at.y);
    return r;
}

int CTrimView::HitTest(POINT point) const {
    const RECT r = m_tracking ? m_tracked : CropInClient();
    for (int hit = 0; hit < 8; ++hit) {
        const RECT h = TrimHandleRect(r, hit);
        if (::PtInRect(&h, point))
            return hit;
    }
    return ::PtInRect(&r, point) ? 8 : -1;
}

void CTrimView::DropCache() {
    if (m_cache)
        ::DeleteObject(m_cache);
    m_cache = nullptr;
}

void CTrimView::UpdateBars() {
    if (!m_window || m_updating)
        return;
    m_updating = true;
    const int totals[2] = {m_crop.DisplayWidth(), m_crop.DisplayHeight()};
    const int bars[2] = {SB_HORZ, SB_VERT};
    for (int i = 0; i < 2; ++i) {
        RECT client{};
        ::GetClientRect(m_window, &client);
        const int page = i == 0 ? client.right : client.bottom;
        LONG& pos = i == 0 ? m_scroll.x : m_scroll.y;
        pos = std::clamp(static_cast<int>(pos), 0, std::max(0, totals[i] - page));
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        info.nMin = 0;
        info.nMax = std::max(0, totals[i] - 1);
        info.nPage = static_cast<UINT>(std::max(0, page));
        info.nPos = pos;
        ::SetScrollInfo(m_window, bars[i], &info, TRUE);
    }
    RECT client{};
    ::GetClientRect(m_window, &client);
    m_client = {client.right, client.bottom};
    m_updating = false;
}

void CTrimView::Scroll(int bar, int code) {
    SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
    ::GetScrollInfo(m_window, bar, &info);
    const int limit = std::max(0, info.nMax + 1 - static_cast<int>(info.nPage));
    int pos = info.nPos;
    const int line = std::max(1, static_cast<int>(info.nPage) / 10);
    switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: pos += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = info.nTrackPos; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = limit; break;
    default: return;
    }
    pos = std::clamp(pos, 0, limit);
    (bar == SB_HORZ ? m_scroll.x : m_scroll.y) = pos;
    ::SetScrollPos(m_window, bar, pos, TRUE);
    ::InvalidateRect(m_window, nullptr, FALSE);
    ::UpdateWindow(m_window);
}

void CTrimView::ScrollCropToMiddle() {
    const PcxRect& r = m_crop.View();
    const int left = std::max(0, (static_cast<int>(m_client.cx) - m_crop.DisplayWidth()) / 2);
    const int top = std::max(0, (static_cast<int>(m_client.cy) - m_crop.DisplayHeight()) / 2);
    m_scroll.x = std::clamp((r.left + r.right) / 2 + left - static_cast<int>(m_client.cx) / 2, 0,
                            std::max(0, m_crop.DisplayWidth()));
    m_scroll.y = std::clamp((r.top + r.bottom) / 2 + top - static_cast<int>(m_client.cy) / 2, 0,
                            std::max(0, m_crop.DisplayHeight()));
}

void CTrimView::SetInitialZoom(int zoom, const TrimRatios& stretch) {
    m_crop.SetInitialZoom(zoom, stretch);
    DropCache();
    UpdateBars();
    if (m_window)
        ::InvalidateRect(m_window, nullptr, FALSE);
}

void CTrimView::ShowZoomed() {
    DropCache();
    ScrollCropToMiddle();
    UpdateBars();
    if (m_window)
        ::InvalidateRect(m_window, nullptr, FALSE);
}

void CTrimView::ZoomFollowingCrop(int zoom, const TrimRatios& stretch) {
    m_crop.ZoomFollowingCrop(zoom, stretch);
    ShowZoomed();
}

void CTrimView::ZoomKeepingCropSize(int zoom, const TrimRatios& stretch) {
    m_crop.ZoomKeepingCropSize(zoom, stretch);
    ShowZoomed();
}

int CTrimView::NudgeCrop(int direction) {
    const int flags = m_crop.Nudge(direction);
    if (m_window)
        ::InvalidateRect(m_window, nullptr, FALSE);
    return flags;
}

void CTrimView::Changed() {
    if (!m_window)
        return;
    ::InvalidateRect(m_window, nullptr, FALSE);
    ::PostMessageW(::GetParent(m_window), EventMessage(), 1, 0);
}

void CTrimView::MaximiseCrop() {
    if (!m_crop.Maximise())
        return;
    DropCache();
    Changed();
}

void CTrimView::Drag(POINT press) {
    const int hit = HitTest(press);
    if (hit < 0)
        return;
    const RECT start = CropInClient();
    const PcxSize minimum = m_crop.MinimumSize();
    const PcxSize full = m_crop.CropAtFullZoom();
    m_tracking = true;
    m_tracked = start;
    bool done = false, cancelled = false;
    ::SetCapture(m_window);
    while (!done && !cancelled) {
        MSG msg{};
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0)
                ::PostQuitMessage(static_cast<int>(msg.wParam));
            cancelled = true;
            break;
        }
        if (::GetCapture() != m_window) {
            cancelled = true;
            ::DispatchMessageW(&msg);
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            const POINT at{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
            const int dx = at.x - press.x, dy = at.y - press.y;
            RECT raw = start;
            if (hit == 8) {
                ::OffsetRect(&raw, dx, dy);
            } else {
                if (hit == 0 || hit == 3 || hit == 7)
                    raw.left += dx;
                if (hit == 1 || hit == 2 || hit == 5)
                    raw.right += dx;
                if (hit == 0 || hit == 1 || hit == 4)
                    raw.top += dy;
                if (hit == 2 || hit == 3 || hit == 6)
                    raw.bottom += dy;
            }
            m_tracked = ToRect(CorrectTrackedRect(hit, ToPcx(raw), ToPcx(start), minimum, full, m_crop.Keep()));
            ::InvalidateRect(m_window, nullptr, FALSE);
            ::UpdateWindow(m_window);
            if (msg.message == WM_LBUTTONUP)
                done = true;
            break;
        }
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                cancelled = true;
            break;
        case WM_RBUTTONDOWN:
            cancelled = true;
            break;
        default:
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            break;
        }
    }
    if (::GetCapture() == m_window)
        ::ReleaseCapture();
    m_tracking = false;
    ::InvalidateRect(m_window, nullptr, FALSE);
    if (cancelled || ::EqualRect(&m_tracked, &start))
        return;
    const POINT at = PictureOrigin();
    RECT moved = m_tracked;
    ::OffsetRect(&moved, -at.x, -at.y);
    // Larger than the picture: the drag is dropped and the crop stays.
    if (m_crop.TakeDragged(ToPcx(moved)))
        Changed();
}

void CTrimView::DrawCrop(HDC dc, const RECT& crop) const {
    const int saved = ::SaveDC(dc);
    HPEN pen = ::CreatePen(PS_SOLID, 1, kTrackerGrey);
    HBRUSH brush = ::CreateSolidBrush(kTrackerGrey);
    ::SelectObject(dc, pen);
    ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    ::SetROP2(dc, R2_XORPEN);
    ::Rectangle(dc, crop.left - 1, crop.top - 1, crop.right + 1, crop.bottom + 1);
    ::SelectObject(dc, brush);
    for (int hit = 0; hit < 8; ++hit) {
        const RECT h = TrimHandleRect(crop, hit);
        ::PatBlt(dc, h.left, h.top, h.right - h.left, h.bottom - h.top, PATINVERT);
    }
    ::RestoreDC(dc, saved);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
}

void CTrimView::Paint() {
    PAINTSTRUCT ps{};
    HDC target = ::BeginPaint(m_window, &ps);
    RECT client{};
    ::GetClientRect(m_window, &client);
    HDC dc = ::CreateCompatibleDC(target);
    HBITMAP offscreen = dc ? ::CreateCompatibleBitmap(target, client.right + 1, client.bottom + 1) : nullptr;
    HDC draw = offscreen ? dc : target;
    HGDIOBJ oldOffscreen = offscreen ? ::SelectObject(dc, offscreen) : nullptr;
    HBRUSH grey = ::CreateSolidBrush(kViewBackground);
    ::FillRect(draw, &client, grey);
    ::DeleteObject(grey);
    const int dw = m_crop.DisplayWidth(), dh = m_crop.DisplayHeight();
    if (!m_picture.Empty() && dw > 0 && dh > 0) {
        if (!m_cache) {
            // The picture scaled once per zoom; each paint is a copy.
            m_cache = ::CreateCompatibleBitmap(target, dw, dh);
            HDC cacheDc = ::CreateCompatibleDC(target);
            HGDIOBJ old = ::SelectObject(cacheDc, m_cache);
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof info.bmiHeader;
            info.bmiHeader.biWidth = m_picture.width;
            info.bmiHeader.biHeight = -m_picture.height;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            ::SetStretchBltMode(cacheDc, HALFTONE);
            ::SetBrushOrgEx(cacheDc, 0, 0, nullptr);
            ::StretchDIBits(cacheDc, 0, 0, dw, dh, 0, 0, m_picture.width, m_picture.height, m_picture.pixels.data(),
                            &info, DIB_RGB_COLORS, SRCCOPY);
            ::SelectObject(cacheDc, old);
            ::DeleteDC(cacheDc);
        }
        const POINT at = PictureOrigin();
        HDC cacheDc = ::CreateCompatibleDC(target);
        HGDIOBJ old = ::SelectObject(cacheDc, m_cache);
        ::BitBlt(draw, at.x, at.y, dw, dh, cacheDc, 0, 0, SRCCOPY);
        ::SelectObject(cacheDc, old);
        ::DeleteDC(cacheDc);
        // A black outline around the picture.
        HGDIOBJ oldPen = ::SelectObject(draw, ::GetStockObject(BLACK_PEN));
        HGDIOBJ oldBrush = ::SelectObject(draw, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(draw, at.x - 1, at.y - 1, at.x + dw + 1, at.y + dh + 1);
        ::SelectObject(draw, oldPen);
        ::SelectObject(draw, oldBrush);
        DrawCrop(draw, m_tracking ? m_tracked : CropInClient());
    }
    if (offscreen) {
        ::BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
        ::SelectObject(dc, oldOffscreen);
        ::DeleteObject(offscreen);
    }
    if (dc)
        ::DeleteDC(dc);
    ::EndPaint(m_window, &ps);
}
