#include "print/ListPreviewWnd.h"

#include <algorithm>

#include "print/ListPrintJob.h"
#include "print/core/ListPrintTexts.h"

namespace {

constexpr wchar_t kClassName[] = L"CListPreviewWnd";

HENHMETAFILE Metafile(std::uintptr_t handle)
{
    return reinterpret_cast<HENHMETAFILE>(handle);
}

}  // namespace

CListPreviewWnd::CListPreviewWnd()
    : m_pages(
          [this](ListPrintState start, int page, int part, CListPreviewPages::Drawn& drawn) -> std::uint32_t {
              if (!m_job)
                  return list_print::kInvalid;
              HENHMETAFILE metafile = nullptr;
              const std::uint32_t code = m_job->RenderPreviewPage(start, page, part, &metafile, &drawn.next, &drawn.last);
              drawn.handle = reinterpret_cast<std::uintptr_t>(metafile);
              return code;
          },
          [](std::uintptr_t handle) { DeleteEnhMetaFile(Metafile(handle)); })
{
    m_zoom = GetSystemMetrics(SM_CXSCREEN) >= 1280 ? 200 : 150;
}

CListPreviewWnd::~CListPreviewWnd()
{
    ResetPages();
    if (m_hWnd)
        DestroyWindow(m_hWnd);
}

bool CListPreviewWnd::Create(HWND parent, const RECT& area, int id)
{
    WNDCLASSW wc{};
    if (!GetClassInfoW(GetModuleHandleW(nullptr), kClassName, &wc)) {
        wc.lpfnWndProc = &WndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.lpszClassName = kClassName;
        RegisterClassW(&wc);
    }
    m_hWnd = CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                             area.left, area.top, area.right - area.left, area.bottom - area.top, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this);
    return m_hWnd != nullptr;
}

std::uint32_t CListPreviewWnd::SetJob(CListPrintJob* job)
{
    ResetPages();
    m_job = job;
    if (!job)
        return list_print::kInvalid;
    const std::uint32_t code = m_pages.GoTo(1, 1);
    // The parts are known once the first page is laid out.
    m_pages.SetParts(job->partCount);
    return Shown(code);
}

std::uint32_t CListPreviewWnd::Shown(std::uint32_t code)
{
    if (!code) {
        FitPage();
        if (m_hWnd)
            InvalidateRect(m_hWnd, nullptr, TRUE);
    }
    return code;
}

std::uint32_t CListPreviewWnd::GoToPage(int page, int part)
{
    return Shown(m_pages.GoTo(page, part));
}

std::uint32_t CListPreviewWnd::NextPage()
{
    return Shown(m_pages.Next());
}

std::uint32_t CListPreviewWnd::PreviousPage()
{
    return Shown(m_pages.Previous());
}

void CListPreviewWnd::ResetPages()
{
    m_pages.Reset();
    m_job = nullptr;
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CListPreviewWnd::ZoomIn()
{
    const int zoom = CListPreviewPages::ZoomIn(m_zoom);
    if (zoom != m_zoom) {
        m_zoom = zoom;
        Shown(0);
    }
}

void CListPreviewWnd::ZoomOut()
{
    const int zoom = CListPreviewPages::ZoomOut(m_zoom);
    if (zoom != m_zoom) {
        m_zoom = zoom;
        Shown(0);
    }
}

void CListPreviewWnd::FitPage()
{
    if (!m_hWnd)
        return;
    RECT client{};
    GetClientRect(m_hWnd, &client);
    const int cw = std::max(1L, client.right), ch = std::max(1L, client.bottom);
    SIZE paper{2100, 2970};
    if (const HENHMETAFILE metafile = Metafile(m_pages.Current())) {
        ENHMETAHEADER header{};
        if (GetEnhMetaFileHeader(metafile, sizeof(header), &header)) {
            HDC screen = GetDC(m_hWnd);
            paper.cx = MulDiv(header.rclFrame.right - header.rclFrame.left, GetDeviceCaps(screen, LOGPIXELSX), 2540);
            paper.cy = MulDiv(header.rclFrame.bottom - header.rclFrame.top, GetDeviceCaps(screen, LOGPIXELSY), 2540);
            ReleaseDC(m_hWnd, screen);
        }
    }
    paper.cx = std::max(1L, paper.cx);
    paper.cy = std::max(1L, paper.cy);
    // At 100 % the page fills 95 % of the side that limits it.
    const bool byHeight = static_cast<long long>(paper.cx) * ch > static_cast<long long>(paper.cy) * cw ? false : true;
    if (byHeight) {
        m_page = {MulDiv(paper.cx, ch * 95 / 100, paper.cy), ch * 95 / 100};
        m_extent = {MulDiv(paper.cx, ch, paper.cy), ch};
    } else {
        m_page = {cw * 95 / 100, MulDiv(paper.cy, cw * 95 / 100, paper.cx)};
        m_extent = {cw, MulDiv(paper.cy, cw, paper.cx)};
    }
    m_page = {MulDiv(m_page.cx, m_zoom, 100), MulDiv(m_page.cy, m_zoom, 100)};
    m_extent = {MulDiv(m_extent.cx, m_zoom, 100), MulDiv(m_extent.cy, m_zoom, 100)};
    const int ranges[2] = {std::max(0, static_cast<int>(m_extent.cx) - cw), std::max(0, static_cast<int>(m_extent.cy) - ch)};
    m_scroll.x = std::min<LONG>(m_scroll.x, ranges[0]);
    m_scroll.y = std::min<LONG>(m_scroll.y, ranges[1]);
    for (int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info{sizeof(info), SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
        const int range = ranges[bar == SB_HORZ ? 0 : 1];
        const int pageSize = bar == SB_HORZ ? cw : ch;
        info.nMax = range > 0 ? range + pageSize - 1 : 0;
        info.nPage = range > 0 ? static_cast<UINT>(pageSize) : 0;
        info.nPos = bar == SB_HORZ ? m_scroll.x : m_scroll.y;
        SetScrollInfo(m_hWnd, bar, &info, TRUE);
    }
}

void CListPreviewWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT client{};
    GetClientRect(m_hWnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_APPWORKSPACE));
    if (const HENHMETAFILE metafile = Metafile(m_pages.Current())) {
        auto place = [](int client, int page, int extent, int scroll) {
            if (page < client * 95 / 100 + 1)
                return (client - page) / 2;
            return (extent - page) / 2 - scroll;
        };
        const int x = place(client.right, m_page.cx, std::max<int>(m_extent.cx, client.right), m_scroll.x);
        const int y = place(client.bottom, m_page.cy, std::max<int>(m_extent.cy, client.bottom), m_scroll.y);
        const RECT page{x, y, x + m_page.cx, y + m_page.cy};
        PlayEnhMetaFile(dc, metafile, &page);
    }
    EndPaint(m_hWnd, &ps);
}

void CListPreviewWnd::OnScroll(int bar, int request)
{
    RECT client{};
    GetClientRect(m_hWnd, &client);
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(m_hWnd, bar, &info);
    const int size = bar == SB_HORZ ? client.right : client.bottom;
    const int range = std::max(0, info.nMax - static_cast<int>(info.nPage) + 1);
    int pos = info.nPos;
    switch (request) {
    case SB_LINEUP: pos -= size / 20; break;
    case SB_LINEDOWN: pos += size / 20; break;
    case SB_PAGEUP: pos -= size; break;
    case SB_PAGEDOWN: pos += size; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = info.nTrackPos; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = range; break;
    default: return;
    }
    pos = std::clamp(pos, 0, range);
    (bar == SB_HORZ ? m_scroll.x : m_scroll.y) = pos;
    SetScrollPos(m_hWnd, bar, pos, TRUE);
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CALLBACK CListPreviewWnd::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<CListPreviewWnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->m_hWnd = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<CListPreviewWnd*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self) {
        switch (message) {
        case WM_PAINT:
            self->OnPaint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE:
            // At 100 % a resize fits the page again; otherwise only the ranges follow.
            self->FitPage();
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_HSCROLL:
            self->OnScroll(SB_HORZ, LOWORD(wParam));
            return 0;
        case WM_VSCROLL:
            self->OnScroll(SB_VERT, LOWORD(wParam));
            return 0;
        case WM_NCDESTROY:
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            self->m_hWnd = nullptr;
            break;
        default:
            break;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
