/*
 * Supplies the geometry values and the numeric vocabulary that windows, frames and control bars
 * share. The geometry classes add only constructors, operators and inline helpers to the Win32
 * structures, with no data or virtual functions of their own. The bar styles and layout modes are
 * bit flags meant to be combined and tested with masks, while messages and ids are plain values to
 * compare whole. Since code elsewhere sends and maps these numbers by value, changing one means
 * changing each of its users.
 */
#pragma once
// Basic types and reserved numbers of the application framework.
#include <windows.h>

// ---------------------------------------------------------------------------
// Points, sizes and rectangles: thin wrappers that stay layout-compatible with
// the Win32 structures, so they can be passed wherever POINT/SIZE/RECT go.

class CFwSize : public SIZE {
public:
    // Clears both fields, which a plain SIZE declared locally would leave undefined.
    CFwSize() noexcept { cx = 0; cy = 0; }
    CFwSize(int x, int y) noexcept { cx = x; cy = y; }
    CFwSize(const SIZE& s) noexcept { cx = s.cx; cy = s.cy; }
    bool operator==(const SIZE& s) const noexcept { return cx == s.cx && cy == s.cy; }
    bool operator!=(const SIZE& s) const noexcept { return !(*this == s); }
    CFwSize operator+(const SIZE& s) const noexcept { return CFwSize(cx + s.cx, cy + s.cy); }
    CFwSize operator-(const SIZE& s) const noexcept { return CFwSize(cx - s.cx, cy - s.cy); }
    CFwSize operator-() const noexcept { return CFwSize(-cx, -cy); }
};

// The operators keep positions and distances apart: a point moved by a size is a point, and the
// difference of two points is a size. For example, (10, 20) - (4, 5) gives the size 6 by 15.
class CFwPoint : public POINT {
public:
    CFwPoint() noexcept { x = 0; y = 0; }
    CFwPoint(int px, int py) noexcept { x = px; y = py; }
    CFwPoint(const POINT& p) noexcept { x = p.x; y = p.y; }
    // From a mouse message's lParam (signed coordinates).
    explicit CFwPoint(LPARAM lParam) noexcept {
        // The cast to short restores the sign that LOWORD drops: 0xFFFB becomes -5 instead of
        // 65531. Negative values occur on monitors left of or above the primary one, and while the
        // mouse is captured outside the window.
        x = static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam)));
        y = static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam)));
    }
    void Offset(int dx, int dy) noexcept { x += dx; y += dy; }
    bool operator==(const POINT& p) const noexcept { return x == p.x && y == p.y; }
    bool operator!=(const POINT& p) const noexcept { return !(*this == p); }
    CFwPoint operator+(const SIZE& s) const noexcept { return CFwPoint(x + s.cx, y + s.cy); }
    CFwPoint operator-(const SIZE& s) const noexcept { return CFwPoint(x - s.cx, y - s.cy); }
    CFwSize operator-(const POINT& p) const noexcept { return CFwSize(x - p.x, y - p.y); }
    CFwPoint& operator+=(const SIZE& s) noexcept { x += s.cx; y += s.cy; return *this; }
    CFwPoint& operator-=(const SIZE& s) noexcept { x -= s.cx; y -= s.cy; return *this; }
};

// Right and bottom are exclusive edges, so Width is right - left with no + 1. Nothing here keeps
// the edges ordered: Width and Height go negative on a reversed rectangle until NormalizeRect is
// called.
class CFwRect : public RECT {
public:
    CFwRect() noexcept { left = top = right = bottom = 0; }
    CFwRect(int l, int t, int r, int b) noexcept { left = l; top = t; right = r; bottom = b; }
    CFwRect(const RECT& r) noexcept { ::CopyRect(this, &r); }
    CFwRect(POINT topLeft, SIZE size) noexcept {
        // Left and top must be set first, since right and bottom are computed from them: (10, 20)
        // with a size of 30 by 40 ends at (40, 60).
        left = topLeft.x; top = topLeft.y; right = left + size.cx; bottom = top + size.cy;
    }
    CFwRect(POINT topLeft, POINT bottomRight) noexcept {
        left = topLeft.x; top = topLeft.y; right = bottomRight.x; bottom = bottomRight.y;
    }

    int Width() const noexcept { return right - left; }
    int Height() const noexcept { return bottom - top; }
    CFwSize Size() const noexcept { return CFwSize(Width(), Height()); }
    CFwPoint TopLeft() const noexcept { return CFwPoint(left, top); }
    CFwPoint BottomRight() const noexcept { return CFwPoint(right, bottom); }
    // Integer division drops the half: edges 0 and 5 give 2.
    CFwPoint CenterPoint() const noexcept { return CFwPoint((left + right) / 2, (top + bottom) / 2); }

    // The conversions return the object's own address, so an API given the non-const form writes
    // directly into this rectangle.
    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }

    // The leading :: is required, because the member of the same name hides the Win32 function
    // inside the class. Empty means no area, including reversed edges: (5, 5, 5, 9) is empty
    // though it is not null in the sense of IsRectNull.
    BOOL IsRectEmpty() const noexcept { return ::IsRectEmpty(this); }
    BOOL IsRectNull() const noexcept { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Left and top edges count as inside, right and bottom do not: (0, 0, 10, 10) holds (9, 9) but
    // not (10, 10).
    BOOL PtInRect(POINT p) const noexcept { return ::PtInRect(this, p); }
    void SetRect(int l, int t, int r, int b) noexcept { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() noexcept { left = top = right = bottom = 0; }
    // Both opposite sides move, so the width grows by twice dx.
    void InflateRect(int dx, int dy) noexcept { ::InflateRect(this, dx, dy); }
    // Here r holds four margins, not coordinates: (0, 0, 10, 10) inflated by (1, 2, 3, 4) becomes
    // (-1, -2, 13, 14).
    void InflateRect(const RECT& r) noexcept {
        left -= r.left; top -= r.top; right += r.right; bottom += r.bottom;
    }
    // There is no stop at zero: (0, 0, 10, 10) deflated by 6 and 6 becomes (6, 6, 4, 4), with a
    // width of -2.
    void DeflateRect(int dx, int dy) noexcept { ::InflateRect(this, -dx, -dy); }
    void DeflateRect(const RECT& r) noexcept {
        left += r.left; top += r.top; right -= r.right; bottom -= r.bottom;
    }
    void OffsetRect(int dx, int dy) noexcept { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT p) noexcept { ::OffsetRect(this, p.x, p.y); }
    void OffsetRect(SIZE s) noexcept { ::OffsetRect(this, s.cx, s.cy); }
    // Swaps each reversed pair on its own, as needed for a rectangle dragged up or to the left.
    void NormalizeRect() noexcept {
        if (left > right) { LONG t = left; left = right; right = t; }
        if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
    }
    // Without overlap this rectangle is set empty and the result is zero.
    BOOL IntersectRect(const RECT* a, const RECT* b) noexcept { return ::IntersectRect(this, a, b); }
    // An empty source is ignored, so a union can be built up starting from an empty rectangle.
    BOOL UnionRect(const RECT* a, const RECT* b) noexcept { return ::UnionRect(this, a, b); }
    // The result must be a rectangle, so b is cut away only where it spans a completely in one
    // direction; otherwise a is copied unchanged.
    BOOL SubtractRect(const RECT* a, const RECT* b) noexcept { return ::SubtractRect(this, a, b); }
    BOOL EqualRect(const RECT* r) const noexcept { return ::EqualRect(this, r); }
    bool operator==(const RECT& r) const noexcept { return ::EqualRect(this, &r) != FALSE; }
    bool operator!=(const RECT& r) const noexcept { return !(*this == r); }
    CFwRect& operator=(const RECT& r) noexcept { ::CopyRect(this, &r); return *this; }
};

// ---------------------------------------------------------------------------
// Framework window messages. The numbers are fixed: the library and the
// program send and map them by value.
#define WM_SIZEPARENT           0x0361  // wParam 0, lParam = layout record of the frame
#define WM_SETMESSAGESTRING     0x0362  // wParam = string/command id, or lParam = text
#define WM_IDLEUPDATECMDUI      0x0363  // wParam = disable items without a handler
#define WM_INITIALUPDATE        0x0364
#define WM_COMMANDHELP          0x0365
#define WM_HELPHITTEST          0x0366
#define WM_KICKIDLE             0x036A  // posted to wake idle processing
#define WM_DISABLEMODAL         0x036C  // answer non-zero: do not disable me
#define WM_POPMESSAGESTRING     0x0375
#define WM_OCC_LOADFROMSTREAM   0x0376  // OLE-control persistence records in dialog-init data
#define WM_OCC_LOADFROMSTORAGE  0x0377
#define WM_OCC_INITNEW          0x0378
#define WM_QUEUE_SENTINEL       0x0379
// WM_DRAWITEM (0x002B), for example, is reflected as 0xBC2B.
#define WM_FW_REFLECT_BASE      0xBC00  // reflected child notification = base + message

// ---------------------------------------------------------------------------
// Reserved command, string, timer and window ids (0xE000-0xEFFF).
#define FW_IDT_FLYBY_SHOW       0xE000  // fly-by status shows after 300 ms
#define FW_IDT_FLYBY_CLEAR      0xE001  // and clears 200 ms after leaving
// Shares its value with FW_IDT_FLYBY_CLEAR without a clash, as one is a string id and the other a
// timer id.
#define FW_IDS_IDLEMESSAGE      0xE001  // the idle prompt; also sent with the pop message

#define ID_FILE_NEW             0xE100
#define ID_FILE_OPEN            0xE101
#define ID_FILE_CLOSE           0xE102
#define ID_FILE_SAVE            0xE103
#define ID_FILE_SAVE_AS         0xE104
#define ID_FILE_PRINT_DIRECT    0xE108
#define ID_HELP_FINDER          0xE143
#define ID_CONTEXT_HELP         0xE145
#define ID_HELP                 0xE146
#define ID_DEFAULT_HELP         0xE147

#define FW_IDW_TOOLBAR          0xE800
#define FW_IDW_STATUS_BAR       0xE801
// The dock bar ids run top, left, right, bottom, while the CBRS_ALIGN_* bits run left, top, right,
// bottom, so one cannot be derived from the other by position.
#define FW_IDW_DOCKBAR_TOP      0xE81B
#define FW_IDW_DOCKBAR_LEFT     0xE81C
#define FW_IDW_DOCKBAR_RIGHT    0xE81D
#define FW_IDW_DOCKBAR_BOTTOM   0xE81E
// Row 2, column 3 is 0xE900 + 32 + 3 = 0xE923. Columns must stay below 16: column 16 of row 0
// would get the id of row 1, column 0.
#define FW_IDW_PANE_FIRST       0xE900  // splitter pane (row, col) = first + row * 16 + col

// Notification code of a control event routed through OnCmdMsg.
#define FW_CN_EVENT             (-2)

// ---------------------------------------------------------------------------
// Control-bar styles.
#define CBRS_FLOATING           0x00000001L
#define CBRS_SIZE_FIXED         0x00000002L
#define CBRS_SIZE_DYNAMIC       0x00000004L
#define CBRS_TOOLTIPS           0x00000010L
#define CBRS_FLYBY              0x00000020L
#define CBRS_FLOAT_MULTI        0x00000040L
#define CBRS_BORDER_LEFT        0x00000100L
#define CBRS_BORDER_TOP         0x00000200L
#define CBRS_BORDER_RIGHT       0x00000400L
#define CBRS_BORDER_BOTTOM      0x00000800L
#define CBRS_BORDER_ANY         0x00000F00L
// Each align bit is the border bit of the same side shifted left by four, as in 0x0200 and 0x2000
// for the top.
#define CBRS_ALIGN_LEFT         0x00001000L
#define CBRS_ALIGN_TOP          0x00002000L
#define CBRS_ALIGN_RIGHT        0x00004000L
#define CBRS_ALIGN_BOTTOM       0x00008000L
#define CBRS_ALIGN_ANY          0x0000F000L
// A bar along the top or bottom runs horizontally, so the mask 0xA000 tests for either side at
// once; the vertical mask is 0x5000.
#define CBRS_ORIENT_HORZ        (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT        (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY         (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
// Lies above the low word that holds the other style bits, and has the same value as the window
// style WS_DLGFRAME.
#define CBRS_GRIPPER            0x00400000L
// The border goes on the side facing the frame's interior, opposite the aligned edge: top is
// 0x2000 | 0x0800 = 0x2800.
#define CBRS_TOP                (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM             (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define CBRS_LEFT               (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_RIGHT              (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
// Being zero, it cannot be found with a bit test; check that the CBRS_ALIGN_ANY bits are all
// clear.
#define CBRS_NOALIGN            0x00000000L

// Layout modes of CalcDynamicLayout.
#define LM_STRETCH              0x01
// The modes are separate bits: LM_HORZ together with LM_HORZDOCK is 0x0A, and neither implies the
// other.
#define LM_HORZ                 0x02
#define LM_MRUWIDTH             0x04
#define LM_HORZDOCK             0x08
#define LM_VERTDOCK             0x10
#define LM_LENGTHY              0x20
#define LM_COMMIT               0x40

// Position in a framework list or map (opaque).
struct FwPositionTag;
// The tag type is only declared here, so a POSITION can be copied, compared and tested for null
// but not dereferenced, and it does not mix silently with other pointer types.
typedef FwPositionTag* POSITION;
