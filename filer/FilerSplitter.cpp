#include "filer/FilerSplitter.h"

#include "misc/win/WindowsX.h"

#include <algorithm>

#include "filer/FilerNotify.h"
#include "filer/FilerSplitterAccessible.h"
#include "filer/FilerWindowClass.h"

namespace filer {
namespace {

constexpr wchar_t kClassName[] = L"PortacdFilerSplitter";
// IDC_SIZEWE and IDC_SIZENS in their wide form.
const wchar_t* const kSizeWE = MAKEINTRESOURCEW(32644);
const wchar_t* const kSizeNS = MAKEINTRESOURCEW(32645);


// Inverts a frame of that thickness: drawn twice it is gone again.
void InvertFrame(HDC dc, const RECT& r, int thickness)
{
    if (IsRectEmpty(&r) || thickness <= 0)
        return;
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int t = std::min({thickness, w, h});
    PatBlt(dc, r.left, r.top, w, t, PATINVERT);
    if (h > t)
        PatBlt(dc, r.left, r.bottom - t, w, t, PATINVERT);
    if (h > 2 * t) {
        PatBlt(dc, r.left, r.top + t, t, h - 2 * t, PATINVERT);
        if (w > t)
            PatBlt(dc, r.right - t, r.top + t, t, h - 2 * t, PATINVERT);
    }
}

}  // namespace

CFilerSplitter::CFilerSplitter() : m_accessible(std::make_unique<CFilerSplitterAccessible>(*this)) {}

CFilerSplitter::~CFilerSplitter()
{
    if (m_hwnd)
        DestroyWindow(m_hwnd);
}

bool CFilerSplitter::Create(HWND parent, int id, const RECT& rect)
{
    if (!parent || !RegisterFilerWindowClass(kClassName))
        return false;
    m_hwnd = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleW(nullptr), nullptr);
    if (!m_hwnd)
        return false;
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
    return true;
}

LRESULT CALLBACK CFilerSplitter::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CFilerSplitter*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self ? self->Handle(message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CFilerSplitter::Notify(int code, RECT* rect)
{
    FilerNotify record;
    record.hdr.hwndFrom = m_hwnd;
    record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_hwnd));
    record.hdr.code = static_cast<UINT>(code);
    record.v1 = reinterpret_cast<LONG_PTR>(rect);
    return SendMessageW(GetParent(m_hwnd), WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

LRESULT CFilerSplitter::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SETCURSOR:
        SetCursor(LoadCursorW(nullptr, m_vertical ? kSizeNS : kSizeWE));
        return TRUE;
    case WM_LBUTTONDOWN:
        BeginDrag(point);
        break;
    case WM_MOUSEMOVE:
        if (m_dragging)
            TrackTo(point);
        break;
    case WM_LBUTTONUP:
        if (m_dragging) {
            RECT bar{};
            GetWindowRect(m_hwnd, &bar);
            EqualRect(&bar, &m_tracker) ? CancelDrag() : EndDrag();  // a click without a move changes nothing
        }
        break;
    case WM_CANCELMODE:
    case WM_RBUTTONDOWN:
    case WM_KILLFOCUS:
    case WM_CAPTURECHANGED:
        if (m_dragging && !(message == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) == m_hwnd))
            CancelDrag();
        break;
    case WM_KEYDOWN:
        // Esc cancels; Enter does not commit. Both are kept from the dialog.
        if (m_dragging && (wParam == VK_ESCAPE || wParam == VK_RETURN)) {
            if (wParam == VK_ESCAPE)
                CancelDrag();
            return 0;
        }
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS;
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) == OBJID_CLIENT)
            return m_accessible->OnGetObject(m_hwnd, wParam, lParam);
        break;
    case WM_NCDESTROY: {
        if (m_accessible->IsAttached())
            m_accessible->Disconnect();
        HWND bar = m_hwnd;
        SetWindowLongPtrW(bar, GWLP_USERDATA, 0);
        m_hwnd = nullptr;
        return DefWindowProcW(bar, message, wParam, lParam);
    }
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

void CFilerSplitter::Paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(m_hwnd), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_hwnd)));
    RECT client{};
    GetClientRect(m_hwnd, &client);
    if (brush) {
        FillRect(dc, &client, brush);
    } else {
        HBRUSH own = CreateSolidBrush(GetBkColor(dc));
        FillRect(dc, &client, own);
        DeleteObject(own);
    }
    EndPaint(m_hwnd, &ps);
}

void CFilerSplitter::BeginDrag(POINT client)
{
    RECT range{};
    Notify(kAskRange, &range);
    RECT bar{};
    GetWindowRect(m_hwnd, &bar);
    m_min = m_max = m_grab = 0;
    if (!IsRectEmpty(&bar)) {
        if (m_vertical && range.top <= bar.top && bar.bottom <= range.bottom) {
            m_min = range.top;
            m_max = range.bottom;
            m_grab = client.y;
        } else if (!m_vertical && range.left <= bar.left && bar.right <= range.right) {
            m_min = range.left;
            m_max = range.right;
            m_grab = client.x;
        }
    }
    if (m_min == m_max)
        return;  // no room: the bar stays inert
    m_dragging = true;
    SetFocus(m_hwnd);
    SetCapture(m_hwnd);
    SetRectEmpty(&m_tracker);
    DrawTracker(bar);
}

void CFilerSplitter::TrackTo(POINT client)
{
    RECT next{};
    GetWindowRect(m_hwnd, &next);
    const int delta = (m_vertical ? client.y : client.x) - m_grab;
    LONG& lead = m_vertical ? next.top : next.left;
    LONG& trail = m_vertical ? next.bottom : next.right;
    const LONG thickness = trail - lead;
    lead += delta;
    trail += delta;
    if (lead < m_min) {
        lead = m_min;
        trail = m_min + thickness;
    }
    if (trail > m_max) {
        trail = m_max;
        lead = m_max - thickness;
    }
    if (!EqualRect(&next, &m_tracker))
        DrawTracker(next);
}

void CFilerSplitter::DrawTracker(const RECT& rect)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(GRAY_BRUSH));
    InvertFrame(dc, m_tracker, m_trackerThickness);  // the previous one goes
    if (IsRectEmpty(&rect)) {
        SetRectEmpty(&m_tracker);
    } else {
        m_trackerThickness = std::min(rect.right - rect.left, rect.bottom - rect.top);
        m_tracker = rect;
        InvertFrame(dc, m_tracker, m_trackerThickness);
    }
    SelectObject(dc, oldBrush);
    ReleaseDC(nullptr, dc);
}

void CFilerSplitter::EndDrag()
{
    m_dragging = false;
    RECT last = m_tracker;
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
    DrawTracker(RECT{});
    Notify(kMoved, &last);
}

void CFilerSplitter::CancelDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
    DrawTracker(RECT{});
    Notify(kCancelled, nullptr);
}

}  // namespace filer
