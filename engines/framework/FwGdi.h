/*
 * Puts GDI handles and device contexts behind C++ objects with thin inline calls. A Create call in
 * a pen, brush, font, region or palette class hands the raw GDI result to Attach and returns its
 * answer, so creation and taking over a handle share one path. The typed FromHandle functions all
 * go through the one in CFwGdiObject and cast its result. CFwDC forwards its drawing calls to the
 * API with m_hDC and unwraps the objects passed to it. The paint, client and window contexts take
 * their window in the constructor and keep its handle until destruction.
 */
#pragma once
// GDI wrappers: device contexts (paint, client, window, attached), pens,
// brushes, fonts, bitmaps, regions and palettes; the halftone brush and the
// system-colour cache. Objects own what they create or attach; handles
// looked up with FromHandle give temporary objects until the next idle pass.
#include <windows.h>

#include "framework/FwDefs.h"
#include "framework/FwObject.h"

// Forward declarations are enough here because the classes above CFwDC use it just as a pointer in
// declarations. An inline body up there could not touch its members.
class CFwWnd;
class CFwDC;

class CFwGdiObject : public CFwObject {
    FW_DECLARE_DYNCREATE(CFwGdiObject)
public:
    CFwGdiObject() = default;
    ~CFwGdiObject() override;
    // Copying is barred because two objects would then claim the same handle, and each would count
    // itself as its owner.
    CFwGdiObject(const CFwGdiObject&) = delete;
    CFwGdiObject& operator=(const CFwGdiObject&) = delete;

    // Null means that no GDI object is held. Change it through Attach and Detach rather than by
    // assignment, so that the handle map stays in step.
    HGDIOBJ m_hObject = nullptr;
    HGDIOBJ GetSafeHandle() const;
    // Reads the member straight from the object, so it needs a real object behind it and gives
    // null for an empty one.
    operator HGDIOBJ() const { return m_hObject; }

    static CFwGdiObject* FromHandle(HGDIOBJ object);
    // The Create functions return this result as their own, so a null handle from a failed GDI
    // call has to come out as FALSE here.
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int size, void* buffer) const;
};

class CFwPen : public CFwGdiObject {
public:
    CFwPen() = default;
    // A constructor has no result to return, so a failed creation shows up just as a null
    // m_hObject afterwards.
    CFwPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    static CFwPen* FromHandle(HPEN pen) { return static_cast<CFwPen*>(CFwGdiObject::FromHandle(pen)); }
    // The cast checks nothing. Attach accepts a handle of any GDI kind, so whoever attaches one
    // must see to it that it is a pen; the same holds for the other typed classes.
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    // The leading :: is needed: without it the name would find this member instead of the GDI
    // function.
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
    BOOL CreatePenIndirect(const LOGPEN* pen) { return Attach(::CreatePenIndirect(pen)); }
};

class CFwBrush : public CFwGdiObject {
public:
    CFwBrush() = default;
    explicit CFwBrush(COLORREF color) { CreateSolidBrush(color); }
    static CFwBrush* FromHandle(HBRUSH brush) { return static_cast<CFwBrush*>(CFwGdiObject::FromHandle(brush)); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    BOOL CreateHatchBrush(int index, COLORREF color) { return Attach(::CreateHatchBrush(index, color)); }
    // The brush does not take over the bitmap, which the caller still has to delete.
    BOOL CreatePatternBrush(HBITMAP bitmap) { return Attach(::CreatePatternBrush(bitmap)); }
};

// Point sizes are given in tenths: 90 means 9 points, which is 12 pixels at 96 dots per inch.
class CFwFont : public CFwGdiObject {
public:
    static CFwFont* FromHandle(HFONT font) { return static_cast<CFwFont*>(CFwGdiObject::FromHandle(font)); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    BOOL CreateFontIndirect(const LOGFONTA* font) { return Attach(::CreateFontIndirectA(font)); }
    // Size in tenths of a point for dc (the screen when null).
    BOOL CreatePointFont(int tenths, const char* face, CFwDC* dc = nullptr);
    // lfHeight in tenths of a point.
    BOOL CreatePointFontIndirect(const LOGFONTA* font, CFwDC* dc = nullptr);
    int GetLogFont(LOGFONTA* font) const { return GetObject(sizeof(LOGFONTA), font); }
};

class CFwBitmap : public CFwGdiObject {
public:
    static CFwBitmap* FromHandle(HBITMAP bitmap) { return static_cast<CFwBitmap*>(CFwGdiObject::FromHandle(bitmap)); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    // From the resource module chain.
    BOOL LoadBitmap(UINT id);
    BOOL LoadBitmap(LPCSTR name);
    // The button greys of the bitmap mapped to the current button colours.
    BOOL LoadMappedBitmap(UINT id);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    // The format follows the bitmap selected in dc. A fresh memory DC holds a 1x1 monochrome
    // bitmap, so pass the window or screen DC to get a colour bitmap.
    BOOL CreateCompatibleBitmap(CFwDC* dc, int width, int height);
    int GetBitmap(BITMAP* info) const { return GetObject(sizeof(BITMAP), info); }
    CFwSize GetSize() const;
};

class CFwRgn : public CFwGdiObject {
public:
    static CFwRgn* FromHandle(HRGN rgn) { return static_cast<CFwRgn*>(CFwGdiObject::FromHandle(rgn)); }
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    // The right and bottom edges lie outside the region: 0, 0, 10, 10 covers pixels 0 to 9 each
    // way.
    BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
    BOOL CreateRectRgnIndirect(LPCRECT rect) { return Attach(::CreateRectRgnIndirect(rect)); }
    BOOL CreateEllipticRgn(int l, int t, int r, int b) { return Attach(::CreateEllipticRgn(l, t, r, b)); }
    // The last point is joined to the first. mode, ALTERNATE or WINDING, decides whether areas
    // where the outline crosses itself count as inside.
    BOOL CreatePolygonRgn(const POINT* points, int count, int mode) {
        return Attach(::CreatePolygonRgn(points, count, mode));
    }
    // Reshapes the region already held instead of making a new one, so a region must have been
    // created or attached first.
    void SetRectRgn(int l, int t, int r, int b) { ::SetRectRgn(static_cast<HRGN>(m_hObject), l, t, r, b); }
    int CombineRgn(const CFwRgn* a, const CFwRgn* b, int mode);
    // RGN_COPY reads just the first source, hence the null second one. This object must already
    // hold a region to receive the copy; an empty one from CreateRectRgn(0, 0, 0, 0) will do.
    int CopyRgn(const CFwRgn* source) { return CombineRgn(source, nullptr, RGN_COPY); }
    BOOL PtInRegion(POINT p) const { return ::PtInRegion(static_cast<HRGN>(m_hObject), p.x, p.y); }
    // The result is the kind of region, NULLREGION when it is empty, and 0 on failure.
    int GetRgnBox(LPRECT rect) const { return ::GetRgnBox(static_cast<HRGN>(m_hObject), rect); }
};

class CFwPalette : public CFwGdiObject {
public:
    static CFwPalette* FromHandle(HPALETTE p) { return static_cast<CFwPalette*>(CFwGdiObject::FromHandle(p)); }
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
    BOOL CreatePalette(const LOGPALETTE* palette) { return Attach(::CreatePalette(palette)); }
    BOOL CreateHalftonePalette(CFwDC* dc);
};

// ---------------------------------------------------------------------------

class CFwDC : public CFwObject {
    FW_DECLARE_DYNCREATE(CFwDC)
public:
    CFwDC() = default;
    ~CFwDC() override;
    CFwDC(const CFwDC&) = delete;
    CFwDC& operator=(const CFwDC&) = delete;

    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const;
    operator HDC() const { return m_hDC; }

    static CFwDC* FromHandle(HDC dc);
    // Attach takes the handle without owning it; CreateCompatibleDC owns its DC.
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL CreateCompatibleDC(CFwDC* dc);
    BOOL DeleteDC();

    int SaveDC() { return ::SaveDC(m_hDC); }
    // Takes the number SaveDC returned, or -1 for the latest state. Going back to an older state
    // drops the later ones: after saves 1 and 2, RestoreDC(1) discards both.
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
    // Returns the previous object, which should be selected back before the new one is deleted.
    // For a region handle the result is a region kind code, not an object.
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    CFwGdiObject* SelectObject(CFwGdiObject* object);
    // The cast to the base pointer picks the general overload; without it this function would call
    // itself without end. Casting the result back holds because selecting a pen replaces a pen.
    // The brush, font and bitmap versions work the same way.
    CFwPen* SelectObject(CFwPen* pen) { return static_cast<CFwPen*>(SelectObject(static_cast<CFwGdiObject*>(pen))); }
    CFwBrush* SelectObject(CFwBrush* brush) {
        return static_cast<CFwBrush*>(SelectObject(static_cast<CFwGdiObject*>(brush)));
    }
    CFwFont* SelectObject(CFwFont* font) { return static_cast<CFwFont*>(SelectObject(static_cast<CFwGdiObject*>(font))); }
    CFwBitmap* SelectObject(CFwBitmap* bitmap) {
        return static_cast<CFwBitmap*>(SelectObject(static_cast<CFwGdiObject*>(bitmap)));
    }
    CFwGdiObject* SelectStockObject(int index);
    // A null rgn removes the clip region. Otherwise GDI works with a copy, so rgn may be changed
    // or deleted afterwards. The region is in device units, unlike the rectangles of
    // IntersectClipRect, which are logical.
    int SelectClipRgn(CFwRgn* rgn) { return ::SelectClipRgn(m_hDC, rgn ? static_cast<HRGN>(rgn->m_hObject) : nullptr); }
    int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    int IntersectClipRect(LPCRECT r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int ExcludeClipRect(LPCRECT r) { return ::ExcludeClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
    int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }

    COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
    COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    // Extents take effect just in the MM_ISOTROPIC and MM_ANISOTROPIC modes, so call SetMapMode
    // first. In the isotropic mode set the window extent before the viewport extent, which is then
    // adjusted to keep the scale equal.
    CFwSize SetWindowExt(int cx, int cy);
    CFwSize SetViewportExt(int cx, int cy);
    CFwPoint SetViewportOrg(int x, int y);
    CFwPoint SetWindowOrg(int x, int y);
    void LPtoDP(LPPOINT points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
    void DPtoLP(LPPOINT points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
    // A RECT is four LONGs laid out like two POINTs, left-top and right-bottom, so it is converted
    // in place as an array of two.
    void LPtoDP(LPRECT rect) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }
    // If an axis is flipped by the mapping mode, top can come out greater than bottom, so
    // normalise the rectangle before using it as one.
    void DPtoLP(LPRECT rect) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

    // Filling and frames.
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    // The right and bottom edges are not painted. brush is dereferenced, so it must not be null.
    void FillRect(LPCRECT rect, CFwBrush* brush) { ::FillRect(m_hDC, rect, static_cast<HBRUSH>(brush->m_hObject)); }
    void FrameRect(LPCRECT rect, CFwBrush* brush) { ::FrameRect(m_hDC, rect, static_cast<HBRUSH>(brush->m_hObject)); }
    // One-pixel 3D frame: top and left in one colour, bottom and right in the other.
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    // Takes a width and height where the other form takes edges: 10, 20, 30, 40 here is the
    // rectangle 10, 20, 40, 60.
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    // Drawn by XOR, so a second call with the same rectangle erases the first.
    void DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
    // rect is not const because BF_ADJUST in flags shrinks it to the area inside the edge.
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
    // XOR frame of the given border width (the halftone brush), erasing the
    // last one first (drag rectangles).
    void DrawXorFrame(LPCRECT rect, SIZE size, LPCRECT lastRect, SIZE lastSize);

    BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
    // src may be null for raster operations that read no source, such as PATCOPY or BLACKNESS.
    BOOL BitBlt(int x, int y, int w, int h, CFwDC* src, int xs, int ys, DWORD rop) {
        return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, rop);
    }
    BOOL StretchBlt(int x, int y, int w, int h, CFwDC* src, int xs, int ys, int ws, int hs, DWORD rop) {
        return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, ws, hs, rop);
    }

    // Text (code page 932).
    BOOL TextOut(int x, int y, const char* text, int length = -1);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const char* text, int length, const int* dx = nullptr);
    // length counts bytes, so a double-byte character of code page 932 counts as 2, and -1 means
    // up to the terminating null. With DT_CALCRECT nothing is drawn and rect receives the size
    // needed.
    int DrawText(const char* text, int length, LPRECT rect, UINT format) {
        return ::DrawTextA(m_hDC, text, length, rect, format);
    }
    CFwSize GetTextExtent(const char* text, int length = -1) const;
    BOOL GetTextMetrics(TEXTMETRICA* metrics) const { return ::GetTextMetricsA(m_hDC, metrics); }

    // Lines and shapes.
    CFwPoint MoveTo(int x, int y);
    // Starts at the current position, moves it to the end point and leaves that last pixel out:
    // from 0, 0 to 5, 0 it paints x 0 to 4.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    BOOL Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    // Leaves the figure open and unfilled, while Polygon joins the last point to the first and
    // fills with the selected brush.
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }

    // The shared 8x8 checkerboard brush (never delete it).
    static CFwBrush* HalftoneBrush();

protected:
    BOOL m_bOwned = FALSE;  // DeleteDC / ReleaseDC is ours
};

class CFwPaintDC : public CFwDC {
public:
    explicit CFwPaintDC(CFwWnd* wnd);
    ~CFwPaintDC() override;
    // Its rcPaint gives painting code the area that needs redrawing.
    PAINTSTRUCT m_ps{};

protected:
    // EndPaint takes the window together with m_ps, so both live as long as the object.
    HWND m_hWnd;
};

class CFwClientDC : public CFwDC {
public:
    explicit CFwClientDC(CFwWnd* wnd);  // null: the screen
    ~CFwClientDC() override;

protected:
    // ReleaseDC takes the window as well as the DC, so the handle is kept for the destructor.
    HWND m_hWnd;
};

class CFwWindowDC : public CFwDC {
public:
    explicit CFwWindowDC(CFwWnd* wnd);
    ~CFwWindowDC() override;

protected:
    HWND m_hWnd;
};

// ---------------------------------------------------------------------------
// System colours, refreshed on WM_SYSCOLORCHANGE.
struct FwSysColorCache {
    // A new cache holds these defaults, with black for each colour, until Refresh fills it.
    COLORREF clrBtnFace = 0, clrBtnShadow = 0, clrBtnHilite = 0, clrBtnText = 0, clrWindowFrame = 0;
    COLORREF clrWindow = 0, clrWindowText = 0, clrHighlight = 0, clrHighlightText = 0;
    BOOL b3DLook = TRUE;   // FALSE: the system has no 3-D look (face equals window colour)
    int cxBorder2 = 2, cyBorder2 = 2;
    void Refresh();
};
// Returns the shared cache by reference. Read colours from it when painting; a copy would go stale
// at the next Refresh.
FwSysColorCache& FwSysColors();

// The bitmap resource id from instance with black, dark grey, light grey and
// white mapped to the current button colours.
HBITMAP FwLoadMappedBitmap(HINSTANCE instance, UINT id);
