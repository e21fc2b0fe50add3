/*
 * Ties C++ objects to GDI handles and device contexts and adds drawing helpers on top of the Win32
 * calls. Handles made here go through Attach, which links object and handle in FwHandleBinding,
 * except for the shared halftone brush, which is set directly. Deleting detaches first and then
 * frees the raw handle. For device contexts m_bOwned decides whether the destructor deletes the DC
 * or only lets go of it. The paint, client and window DCs give theirs back in their own
 * destructors, which run before the base one.
 */
#include "framework/FwGdi.h"

#include <commctrl.h>
#include <cstdlib>

#include "framework/FwHandleBinding.h"
#include "framework/FwWnd.h"

FW_IMPLEMENT_DYNCREATE(CFwGdiObject, CFwObject)
FW_IMPLEMENT_DYNCREATE(CFwDC, CFwObject)

using GdiBinding = FwHandleBinding<CFwGdiObject, HGDIOBJ, &CFwGdiObject::m_hObject, FwHandleKind::GdiObject>;
using DCBinding = FwHandleBinding<CFwDC, HDC, &CFwDC::m_hDC, FwHandleKind::DC>;

// ---------------------------------------------------------------------------

CFwGdiObject::~CFwGdiObject() {
    DeleteObject();
}

HGDIOBJ CFwGdiObject::GetSafeHandle() const {
    // The volatile copy keeps the null test alive: a compiler may assume that this is never null
    // and drop a direct check.
    const CFwGdiObject* volatile self = this;
    return self ? self->m_hObject : nullptr;
}

CFwGdiObject* CFwGdiObject::FromHandle(HGDIOBJ object) {
    return GdiBinding::FromHandle(object);
}

BOOL CFwGdiObject::Attach(HGDIOBJ object) {
    return GdiBinding::Attach(this, object);
}

HGDIOBJ CFwGdiObject::Detach() {
    return GdiBinding::Detach(this);
}

BOOL CFwGdiObject::DeleteObject() {
    if (!m_hObject) {
        return FALSE;
    }
    // Detach runs before the handle dies. Windows can reuse handle values, so a link left behind
    // could tie this object to somebody else's new handle.
    return ::DeleteObject(Detach());
}

int CFwGdiObject::GetObject(int size, void* buffer) const {
    return ::GetObjectA(m_hObject, size, buffer);
}

BOOL CFwFont::CreatePointFont(int tenths, const char* face, CFwDC* dc) {
    LOGFONTA font{};
    font.lfCharSet = DEFAULT_CHARSET;
    // lfHeight carries tenths of a point here, not logical units: 120 means 12 points.
    // CreatePointFontIndirect does the conversion.
    font.lfHeight = tenths;
    if (face) {
        ::lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    }
    return CreatePointFontIndirect(&font, dc);
}

BOOL CFwFont::CreatePointFontIndirect(const LOGFONTA* font, CFwDC* dc) {
    // Without a DC the screen DC is borrowed for its resolution and released below. The scaling
    // works on a copy, so the caller's LOGFONT keeps its height.
    HDC hdc = dc ? dc->m_hDC : ::GetDC(nullptr);
    LOGFONTA scaled = *font;
    // Tenths of a point -> device pixels: height * dpi / 720, then as a
    // character height (negative) through the DC's mapping.
    POINT height{0, ::MulDiv(font->lfHeight, ::GetDeviceCaps(hdc, LOGPIXELSY), 720)};
    // The origin goes through the same mapping so that subtracting it cancels any window or
    // viewport offset and leaves pure scale. With 120 tenths at 96 dpi the height is 120 * 96 /
    // 720 = 16 pixels, which gives lfHeight -16 in MM_TEXT.
    POINT origin{0, 0};
    ::DPtoLP(hdc, &height, 1);
    ::DPtoLP(hdc, &origin, 1);
    // abs is needed because y grows upwards in some mapping modes, which would flip the sign.
    scaled.lfHeight = -std::abs(height.y - origin.y);
    if (!dc) {
        ::ReleaseDC(nullptr, hdc);
    }
    return CreateFontIndirect(&scaled);
}

BOOL CFwBitmap::LoadBitmap(LPCSTR name) {
    HINSTANCE module = FwFindResourceInstance(name, reinterpret_cast<LPCSTR>(RT_BITMAP));
    return module ? Attach(::LoadBitmapA(module, name)) : FALSE;
}

BOOL CFwBitmap::LoadBitmap(UINT id) {
    return LoadBitmap(MAKEINTRESOURCEA(id));
}

BOOL CFwBitmap::LoadMappedBitmap(UINT id) {
    HINSTANCE module = FwFindResourceInstance(MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_BITMAP));
    return module ? Attach(FwLoadMappedBitmap(module, id)) : FALSE;
}

BOOL CFwBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

BOOL CFwBitmap::CreateCompatibleBitmap(CFwDC* dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}

CFwSize CFwBitmap::GetSize() const {
    BITMAP info{};
    return GetBitmap(&info) ? CFwSize(info.bmWidth, info.bmHeight) : CFwSize();
}

// The result replaces the contents of this object's region, which must already exist because GDI
// doesn't create one here. Source b may be null for RGN_COPY.
int CFwRgn::CombineRgn(const CFwRgn* a, const CFwRgn* b, int mode) {
    return ::CombineRgn(static_cast<HRGN>(m_hObject), a ? static_cast<HRGN>(a->m_hObject) : nullptr,
                        b ? static_cast<HRGN>(b->m_hObject) : nullptr, mode);
}

BOOL CFwPalette::CreateHalftonePalette(CFwDC* dc) {
    return Attach(::CreateHalftonePalette(dc->m_hDC));
}

// ---------------------------------------------------------------------------

CFwDC::~CFwDC() {
    if (m_bOwned) {
        DeleteDC();
    } else {
        Detach();
    }
}

HDC CFwDC::GetSafeHdc() const {
    const CFwDC* volatile self = this;
    return self ? self->m_hDC : nullptr;
}

CFwDC* CFwDC::FromHandle(HDC dc) {
    return DCBinding::FromHandle(dc);
}

BOOL CFwDC::Attach(HDC dc) {
    return DCBinding::Attach(this, dc);
}

HDC CFwDC::Detach() {
    // Ownership leaves with the handle: whoever takes the returned DC must free it, as DeleteDC
    // does below.
    m_bOwned = FALSE;
    return DCBinding::Detach(this);
}

BOOL CFwDC::CreateCompatibleDC(CFwDC* dc) {
    if (!Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr))) {
        return FALSE;
    }
    // Set only after a successful Attach, so the destructor deletes just the DCs created here.
    // Attach alone never claims ownership.
    m_bOwned = TRUE;
    return TRUE;
}

BOOL CFwDC::DeleteDC() {
    if (!m_hDC) {
        return FALSE;
    }
    return ::DeleteDC(Detach());
}

CFwGdiObject* CFwDC::SelectObject(CFwGdiObject* object) {
    // A missing or empty object leaves the DC's selection as it was.
    if (!object || !object->m_hObject) {
        return nullptr;
    }
    // For pens, brushes, fonts and bitmaps this is the previous selection, which the caller should
    // select again before deleting its own object.
    return CFwGdiObject::FromHandle(::SelectObject(m_hDC, object->m_hObject));
}

CFwGdiObject* CFwDC::SelectStockObject(int index) {
    return CFwGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

// Extents take effect only in MM_ISOTROPIC and MM_ANISOTROPIC. In other modes the call changes
// nothing.
CFwSize CFwDC::SetWindowExt(int cx, int cy) {
    SIZE old{};
    ::SetWindowExtEx(m_hDC, cx, cy, &old);
    return old;
}

// In MM_ISOTROPIC set the window extent first, since GDI adjusts the viewport extent to keep the
// units square.
CFwSize CFwDC::SetViewportExt(int cx, int cy) {
    SIZE old{};
    ::SetViewportExtEx(m_hDC, cx, cy, &old);
    return old;
}

CFwPoint CFwDC::SetViewportOrg(int x, int y) {
    POINT old{};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
}

CFwPoint CFwDC::SetWindowOrg(int x, int y) {
    POINT old{};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return old;
}

void CFwDC::FillSolidRect(LPCRECT rect, COLORREF color) {
    // An opaque text call without text fills the rectangle with the background colour, so no brush
    // has to be created. The old colour is put back for later text output.
    COLORREF old = ::SetBkColor(m_hDC, color);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CFwDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, color);
}

void CFwDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    // The topLeft strips stop one pixel short, leaving the top right and bottom left corners to
    // bottomRight. With cx = 10 and cy = 5 at the origin, the top covers x 0 to 8 and the right
    // edge takes x = 9 for y 0 to 4.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

void CFwDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

// Moves a drag frame: a null lastRect draws the first one, a null rect only erases. Erasing works
// only if lastRect and lastSize equal the values drawn before.
void CFwDC::DrawXorFrame(LPCRECT rect, SIZE size, LPCRECT lastRect, SIZE lastSize) {
    HBRUSH brush = static_cast<HBRUSH>(HalftoneBrush()->m_hObject);
    HGDIOBJ oldBrush = ::SelectObject(m_hDC, brush);
    auto frame = [this](LPCRECT r, SIZE s) {
        if (!r) {
            return;
        }
        // The four strips must not overlap, because a pixel inverted twice would vanish from the
        // frame. For a 10 by 8 frame of thickness 2, the top takes x 0 to 7, the left y 2 to 7,
        // the bottom x 2 to 9 and the right y 0 to 5, so each corner belongs to one strip.
        const int w = r->right - r->left;
        const int h = r->bottom - r->top;
        ::PatBlt(m_hDC, r->left, r->top, w - s.cx, s.cy, PATINVERT);
        ::PatBlt(m_hDC, r->left, r->top + s.cy, s.cx, h - s.cy, PATINVERT);
        ::PatBlt(m_hDC, r->left + s.cx, r->bottom - s.cy, w - s.cx, s.cy, PATINVERT);
        ::PatBlt(m_hDC, r->right - s.cx, r->top, s.cx, h - s.cy, PATINVERT);
    };
    frame(lastRect, lastSize);  // XOR twice restores the screen
    frame(rect, size);
    ::SelectObject(m_hDC, oldBrush);
}

// A negative length means that text is zero-terminated and gets measured here.
BOOL CFwDC::TextOut(int x, int y, const char* text, int length) {
    return ::TextOutA(m_hDC, x, y, text, length < 0 ? ::lstrlenA(text) : length);
}

BOOL CFwDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const char* text, int length, const int* dx) {
    return ::ExtTextOutA(m_hDC, x, y, options, rect, text, static_cast<UINT>(length < 0 ? ::lstrlenA(text) : length),
                         dx);
}

CFwSize CFwDC::GetTextExtent(const char* text, int length) const {
    SIZE size{};
    ::GetTextExtentPoint32A(m_hDC, text, length < 0 ? ::lstrlenA(text) : length, &size);
    return size;
}

CFwPoint CFwDC::MoveTo(int x, int y) {
    POINT old{};
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
}

// The brush is built on first use and stays for the life of the process. Callers share it and must
// not delete it.
CFwBrush* CFwDC::HalftoneBrush() {
    // One per process; GDI brushes can be used from any thread.
    static CFwBrush* brush = [] {
        static const WORD pattern[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
        // The brush keeps its own copy of the pattern, so the bitmap can go right after. Being
        // monochrome, it is painted in the DC's text and background colours.
        HBITMAP bitmap = ::CreateBitmap(8, 8, 1, 1, pattern);
        auto* made = new CFwBrush;
        made->m_hObject = ::CreatePatternBrush(bitmap);  // not in any thread's map
        ::DeleteObject(bitmap);
        return made;
    }();
    return brush;
}

CFwPaintDC::CFwPaintDC(CFwWnd* wnd) : m_hWnd(FwHwndOf(wnd)) {
    // BeginPaint fills m_ps, which EndPaint needs again, so use this class only while handling
    // WM_PAINT.
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CFwPaintDC::~CFwPaintDC() {
    // Detaching first also clears m_bOwned, so the base destructor won't try to delete a DC that
    // EndPaint takes back.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CFwClientDC::CFwClientDC(CFwWnd* wnd) : m_hWnd(FwHwndOf(wnd)) {
    // The DC must be released on the thread that got it, so destroy the object there.
    Attach(::GetDC(m_hWnd));
}

CFwClientDC::~CFwClientDC() {
    ::ReleaseDC(m_hWnd, Detach());
}

CFwWindowDC::CFwWindowDC(CFwWnd* wnd) : m_hWnd(FwHwndOf(wnd)) {
    // Covers the whole window including caption and borders, with the origin at the window's top
    // left corner rather than the client area's.
    Attach(::GetWindowDC(m_hWnd));
}

CFwWindowDC::~CFwWindowDC() {
    ::ReleaseDC(m_hWnd, Detach());
}

// ---------------------------------------------------------------------------

void FwSysColorCache::Refresh() {
    // These are snapshots: after a change of system colours or metrics they stay old until Refresh
    // runs again.
    clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
    clrBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
    clrBtnHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    clrBtnText = ::GetSysColor(COLOR_BTNTEXT);
    clrWindowFrame = ::GetSysColor(COLOR_WINDOWFRAME);
    clrWindow = ::GetSysColor(COLOR_WINDOW);
    clrWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    clrHighlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    b3DLook = clrBtnFace != clrWindow;
    cxBorder2 = ::GetSystemMetrics(SM_CXBORDER) * 2;
    cyBorder2 = ::GetSystemMetrics(SM_CYBORDER) * 2;
}

FwSysColorCache& FwSysColors() {
    // Filled on the first call. Callers get a reference to the one shared cache, so a Refresh
    // through it reaches all of them.
    static FwSysColorCache cache = [] {
        FwSysColorCache made;
        made.Refresh();
        return made;
    }();
    return cache;
}

HBITMAP FwLoadMappedBitmap(HINSTANCE instance, UINT id) {
    // With no colour table given, the common controls library replaces its standard button greys
    // by the current system colours. The mapping happens at load time, so a later colour change
    // needs a reload.
    return ::CreateMappedBitmap(instance, static_cast<INT_PTR>(id), 0, nullptr, 0);
}
