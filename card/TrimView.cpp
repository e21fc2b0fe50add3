/*
 * Shows a zoomed picture with a crop rectangle over it and turns mouse drags into changes of the
 * crop. m_crop keeps the crop in displayed-picture pixels; adding PictureOrigin gives client
 * coordinates, and subtracting it leads back. The scaled picture is cached in m_cache: a zoom
 * change drops the bitmap and the next paint builds it again. The tracker holds no lasting
 * position, so its m_rect is loaded from CropInClient before each hit test, drag, cursor choice
 * and paint. Finished drags and a maximised crop are posted to the parent, while NudgeCrop returns
 * the move flags directly.
 */
#include "card/TrimView.h"

#include <algorithm>

#include "framework/FwWindowText.h"

FW_IMPLEMENT_DYNAMIC(CTrimView, CImageScrollView)

FW_BEGIN_MESSAGE_MAP(CTrimView, CImageScrollView)
    FW_ON_WM_SIZE()
    FW_ON_WM_LBUTTONDOWN()
    FW_ON_WM_SETCURSOR()
    FW_ON_WM_MOUSEWHEEL()
    FW_ON_WM_GETDLGCODE()
    FW_ON_WM_ERASEBKGND()
FW_END_MESSAGE_MAP()

namespace {

constexpr COLORREF kViewBackground = RGB(0xC0, 0xC0, 0xC0);
constexpr int kEmptyArea = 100;
constexpr wchar_t kTrimViewClass[] = L"QnTrimView";

RECT ToRect(const PcxRect& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

CTrimView::CTrimView(const TrimPicture& picture, PcxSize pictureUnits, const PcxRect& reference, bool keep)
    : m_picture(picture), m_crop({picture.width, picture.height}, pictureUnits, reference, keep) {}

CTrimView::~CTrimView() {
    // The window is destroyed here in the destructor body, while the members still exist, so
    // handlers that run during its destruction find them intact.
    DropCache();
    if (m_hWnd)
        DestroyWindow();
}

UINT CTrimView::EventMessage() {
    // The number is registered once and kept. It is not a compile-time constant, so receivers must
    // compare it at run time.
    static const UINT message = ::RegisterWindowMessageW(L"QN_WM_TRIMVIEW_EVENT");
    return message;
}

BOOL CTrimView::PreCreateWindow(CREATESTRUCTA& cs) {
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &::DefWindowProcW;  // the framework subclasses each view
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = kTrimViewClass;
    if (!FwRegisterClass(&wc))
        return FALSE;
    // This must spell the same name as kTrimViewClass; it is narrow only because the structure is
    // the ANSI one.
    cs.lpszClass = "QnTrimView";
    return CImageScrollView::PreCreateWindow(cs);
}

bool CTrimView::Create(HWND parent, const RECT& rect) {
    if (!CreateEx(WS_EX_CLIENTEDGE, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, parent, nullptr))
        return false;
    SetScrollArea();
    return true;
}

// Half the spare space on each axis, never negative: a client width of 400 and a picture of 300
// give 50, while a picture of 500 gives -50, raised to 0.
POINT CTrimView::CentringOffset() const {
    RECT client{};
    if (m_hWnd)
        GetClientRect(&client);
    return {std::max(0L, (client.right - m_crop.DisplayWidth()) / 2),
            std::max(0L, (client.bottom - m_crop.DisplayHeight()) / 2)};
}

// Scrolling moves the picture up and left, so the scroll position is subtracted. A picture wider
// than the client, scrolled by 60, starts at x = -60.
POINT CTrimView::PictureOrigin() const {
    const POINT centre = CentringOffset();
    const POINT scroll = m_hWnd ? GetDeviceScrollPos() : POINT{};
    return {centre.x - scroll.x, centre.y - scroll.y};
}

RECT CTrimView::CropInClient() const {
    const POINT at = PictureOrigin();
    RECT r = ToRect(m_crop.View());
    ::OffsetRect(&r, at.x, at.y);
    return r;
}

int CTrimView::HitTest(POINT point) {
    m_tracker.m_rect = CropInClient();
    const int hit = m_tracker.HitTest(point);
    return hit < 0 ? -1 : m_tracker.NormalizeHitCode(hit);
}

void CTrimView::DropCache() {
    if (m_cache)
        ::DeleteObject(m_cache);
    m_cache = nullptr;
}

void CTrimView::SetScrollArea() {
    // Without a picture the scroll area is a fixed square of kEmptyArea, not the crop's display
    // size.
    if (m_picture.Empty())
        SetScrollMetrics(MM_TEXT, {kEmptyArea, kEmptyArea});
    else
        SetScrollMetrics(MM_TEXT, {m_crop.DisplayWidth(), m_crop.DisplayHeight()});
}

void CTrimView::ScrollCropToMiddle() {
    if (!m_hWnd)
        return;
    RECT client{};
    GetClientRect(&client);
    const PcxRect& r = m_crop.View();
    const POINT centre = CentringOffset();
    // An axis without a scroll bar stays at 0. Otherwise the crop's middle is brought to the
    // client's middle: a crop from 200 to 400 in a client 300 wide, with no centring, gives 300 -
    // 150 = 150.
    const DWORD style = GetStyle();
    const int x = (style & WS_HSCROLL) ? std::clamp<int>((r.left + r.right) / 2 + centre.x - client.right / 2, 0,
                                                         m_crop.DisplayWidth())
                                       : 0;
    const int y = (style & WS_VSCROLL) ? std::clamp<int>((r.top + r.bottom) / 2 + centre.y - client.bottom / 2, 0,
                                                         m_crop.DisplayHeight())
                                       : 0;
    ScrollToDevice(x, y);
}

void CTrimView::SetInitialZoom(int zoom, const TrimRatios& stretch) {
    m_crop.SetInitialZoom(zoom, stretch);
    DropCache();
    SetScrollArea();
    if (m_hWnd)
        Invalidate(FALSE);
}

// The common end of both zoom methods. The scroll area must be set to the new display size before
// the crop is scrolled to the middle, since that step reads the scroll bar styles.
void CTrimView::ShowZoomed() {
    DropCache();
    SetScrollArea();
    ScrollCropToMiddle();
    if (m_hWnd)
        Invalidate(FALSE);
}

void CTrimView::ZoomFollowingCrop(int zoom, const TrimRatios& stretch) {
    m_crop.ZoomFollowingCrop(zoom, stretch);
    ShowZoomed();
}

void CTrimView::ZoomKeepingCropSize(int zoom, const TrimRatios& stretch) {
    m_crop.ZoomKeepingCropSize(zoom, stretch);
    ShowZoomed();
}

void CTrimView::InvalidateCrop() {
    if (!m_hWnd)
        return;
    // The tracker draws its outline one pixel outside the crop, so the invalid area is widened to
    // take it in.
    RECT r = CropInClient();
    ::InflateRect(&r, 2, 2);
    InvalidateRect(&r, FALSE);
}

int CTrimView::NudgeCrop(int direction) {
    // Called before and after the move, so that both the old and the new place of the crop are
    // repainted.
    InvalidateCrop();
    const int flags = m_crop.Nudge(direction);
    InvalidateCrop();
    return flags;
}

void CTrimView::Changed() {
    if (!m_hWnd)
        return;
    ::PostMessageW(::GetParent(m_hWnd), EventMessage(), 1, 0);
}

void CTrimView::MaximiseCrop() {
    // When nothing changed there is neither a repaint nor a message to the parent.
    if (!m_crop.Maximise())
        return;
    DropCache();
    if (m_hWnd)
        Invalidate(FALSE);
    Changed();
}

void CTrimView::OnLButtonDown(UINT, CFwPoint point) {
    ::SetFocus(m_hWnd);
    if (m_picture.Empty())
        return;
    // StartTrack returns only when the drag is over, with the result in m_tracker.m_rect. m_crop
    // still holds the old crop until TakeDragged accepts the new one.
    m_tracker.m_rect = CropInClient();
    if (!m_tracker.StartTrack(this, point))
        return;
    // Marks the old place for repainting; the second call, after TakeDragged, marks the new one.
    InvalidateCrop();
    const POINT at = PictureOrigin();
    // Back from client to view coordinates: with the picture's origin at x = 50, a tracked left
    // edge of 120 becomes 70.
    RECT moved = m_tracker.m_rect;
    ::OffsetRect(&moved, -at.x, -at.y);
    // Larger than the picture: the drag is dropped and the crop stays.
    if (m_crop.TakeDragged({moved.left, moved.top, moved.right, moved.bottom})) {
        InvalidateCrop();
        Changed();
    }
}

BOOL CTrimView::OnSetCursor(HWND, UINT hitTest, UINT) {
    // The crop may have moved or scrolled since the tracker was last used, so its rectangle is
    // loaded afresh.
    m_tracker.m_rect = CropInClient();
    if (!m_picture.Empty() && m_tracker.SetTrackCursor(this, hitTest))
        return TRUE;
    return static_cast<BOOL>(Default());
}

BOOL CTrimView::OnMouseWheel(UINT, short, CFwPoint) {
    return TRUE;  // the wheel moves nothing here, nor reaches the dialog
}

UINT CTrimView::OnGetDlgCode() {
    // Without this flag the dialog would take the arrow keys to move the focus between controls.
    return static_cast<UINT>(Default()) | DLGC_WANTARROWS;
}

BOOL CTrimView::OnEraseBkgnd(HDC) {
    return TRUE;  // every paint covers the whole client area
}

void CTrimView::OnSize(UINT type, int cx, int cy) {
    CImageScrollView::OnSize(type, cx, cy);
    // An empty client area needs no layout. Any other size can change the centring, so the whole
    // view is repainted and not only the newly exposed strip.
    if (cx <= 0 || cy <= 0)
        return;
    SetScrollArea();
    Invalidate(FALSE);
}

// The bitmap is made compatible with target and not with the new memory DC, which starts out with
// a monochrome bitmap. If creation fails m_cache stays null, the picture is left out of this paint
// and the next paint tries again.
void CTrimView::BuildCache(HDC target) {
    const int dw = m_crop.DisplayWidth(), dh = m_crop.DisplayHeight();
    // The picture scaled once per zoom; each paint is a copy.
    m_cache = ::CreateCompatibleBitmap(target, dw, dh);
    if (!m_cache)
        return;
    HDC cacheDc = ::CreateCompatibleDC(target);
    HGDIOBJ old = ::SelectObject(cacheDc, m_cache);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = m_picture.width;
    // A negative height tells GDI that the first row of pixels is the top one; a positive height
    // would show the picture upside down.
    info.bmiHeader.biHeight = -m_picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetStretchBltMode(cacheDc, HALFTONE);
    ::SetBrushOrgEx(cacheDc, 0, 0, nullptr);
    ::StretchDIBits(cacheDc, 0, 0, dw, dh, 0, 0, m_picture.width, m_picture.height, m_picture.pixels.data(), &info,
                    DIB_RGB_COLORS, SRCCOPY);
    ::SelectObject(cacheDc, old);
    ::DeleteDC(cacheDc);
}

void CTrimView::DrawContent(HDC target) {
    // Drawn in client coordinates: the origins below already hold the scroll.
    const int savedTarget = ::SaveDC(target);
    ::SetMapMode(target, MM_TEXT);
    ::SetViewportOrgEx(target, 0, 0, nullptr);
    RECT client{};
    GetClientRect(&client);
    HDC memory = ::CreateCompatibleDC(target);
    HBITMAP offscreen = memory ? ::CreateCompatibleBitmap(target, client.right + 1, client.bottom + 1) : nullptr;
    // Everything is composed off screen and copied in one step to avoid flicker. Without the
    // bitmap the same drawing goes straight to target.
    HDC draw = offscreen ? memory : target;
    HGDIOBJ oldOffscreen = offscreen ? ::SelectObject(memory, offscreen) : nullptr;
    HBRUSH grey = ::CreateSolidBrush(kViewBackground);
    ::FillRect(draw, &client, grey);
    ::DeleteObject(grey);
    const int dw = m_crop.DisplayWidth(), dh = m_crop.DisplayHeight();
    if (!m_picture.Empty() && dw > 0 && dh > 0) {
        if (!m_cache)
            BuildCache(target);
        const POINT at = PictureOrigin();
        if (m_cache) {
            HDC cacheDc = ::CreateCompatibleDC(target);
            HGDIOBJ old = ::SelectObject(cacheDc, m_cache);
            ::BitBlt(draw, at.x, at.y, dw, dh, cacheDc, 0, 0, SRCCOPY);
            ::SelectObject(cacheDc, old);
            ::DeleteDC(cacheDc);
        }
        // A black outline around the picture, never inside the crop.
        const RECT crop = CropInClient();
        // The clip that spares the crop applies only to the black outline. It must be undone
        // before the tracker draws, or its lines and handles would be clipped away.
        const int savedDraw = ::SaveDC(draw);
        ::ExcludeClipRect(draw, crop.left, crop.top, crop.right + 1, crop.bottom + 1);
        ::SelectObject(draw, ::GetStockObject(BLACK_PEN));
        ::SelectObject(draw, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(draw, at.x - 1, at.y - 1, at.x + dw + 1, at.y + dh + 1);
        ::RestoreDC(draw, savedDraw);
        // The tracker draws by exclusive or, so it must come once, after the background and
        // picture have been freshly painted.
        m_tracker.m_rect = crop;
        m_tracker.DrawTracker(draw);
    }
    // The old bitmap is selected back first, because a bitmap cannot be deleted while it is
    // selected into a DC.
    if (offscreen) {
        ::BitBlt(target, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        ::SelectObject(memory, oldOffscreen);
        ::DeleteObject(offscreen);
    }
    if (memory)
        ::DeleteDC(memory);
    ::RestoreDC(target, savedTarget);
}
