#pragma once
// Drawing shared by the library's buttons and labels: the 3D edge and the
// button frame, state bitmaps (plain, mask strip, system colours, faded),
// the halftone fill, the focus frame, captions and the drop arrows.
#include <windows.h>

// DrawButtonEdge / DrawButtonFrame flags; 32 or more draws nothing.
inline constexpr UINT kEdgeInterior = 0x01;  // the rectangle becomes the interior
inline constexpr UINT kEdgeDefault = 0x02;   // frame only: the default button's dark ring
inline constexpr UINT kEdgePressed = 0x04;
inline constexpr UINT kEdgeChecked = 0x08;
inline constexpr UINT kEdgeNoFill = 0x10;
void DrawButtonEdge(HDC dc, RECT* rect, UINT flags);
// One 1-pixel ring of a 3D rectangle; rect moves one pixel in.
void Draw3dRing(HDC dc, RECT& rect, COLORREF topLeft, COLORREF bottomRight);
void DrawButtonFrame(HDC dc, RECT* rect, UINT flags);
// The frame of a caption face (flags without kEdgeInterior); the content
// rectangle, one pixel smaller at the left and top while pressed, else at
// the right and bottom, with dc clipped to it.
RECT DrawCaptionFace(HDC dc, const RECT& client, UINT flags);

// DrawStateBitmap / DrawSysColorBitmap / DrawBitmapFaded flags; 256 or more
// draws nothing.
inline constexpr UINT kBitmapStretch = 0x01;
inline constexpr UINT kBitmapCentre = 0x04;
inline constexpr UINT kBitmapMaskStrip = 0x08;  // left half AND mask, right half image
inline constexpr UINT kBitmapSysColor = 0x10;
inline constexpr UINT kBitmapEmbossed = 0x20;   // with kBitmapSysColor: the disabled look
inline constexpr UINT kBitmapDithered = 0x40;   // with kBitmapSysColor: the checked look
void DrawStateBitmap(HDC dc, const RECT& rect, HBITMAP bitmap, UINT flags);
void DrawSysColorBitmap(HDC dc, const RECT& rect, HBITMAP bitmap, UINT flags);
// The bitmap in grey at 40 % opacity over what is there (the disabled look).
void DrawBitmapFaded(HDC dc, const RECT& rect, HBITMAP bitmap, UINT flags);

// Where a bitmap of that size goes in rect under the placement flags.
RECT BitmapTargetRect(const RECT& rect, SIZE bitmap, UINT flags);
// The bitmap's pixel size; the width halved for a mask strip.
SIZE BitmapSize(HBITMAP bitmap, bool maskStrip);

// The 8 x 8 checkerboard of the halftone fills.
HBITMAP CreateDitherBitmap();
// rect in the dither of COLOR_BTNFACE and COLOR_BTNHIGHLIGHT.
void FillHalftone(HDC dc, const RECT& rect);

// Fills rect with the brush the parent answers to ctlColorMessage
// (WM_CTLCOLORBTN, WM_CTLCOLORSTATIC); nothing when it answers null.
void FillWithParentBrush(HWND control, HDC dc, const RECT& rect, UINT ctlColorMessage);

// False when the control sits in a library dialog that hides focus and
// access-key cues until the keyboard is used.
bool AreKeyboardCuesShown(HWND control);
// The focus frame of the library's buttons: client inflated by -3.
void DrawFocusFrame(HWND control, HDC dc, const RECT& client);
// A focus rectangle in text colour COLOR_BTNFACE on back, when the cues show.
void DrawFocusCue(HWND control, HDC dc, const RECT& rect, COLORREF back);

// The window text in the window font; a disabled control draws it embossed
// (highlight one pixel down-right, then grey text). Access keys lose their
// underline while the dialog hides keyboard cues. False when there is no text.
bool DrawCaption(HWND control, HDC dc, const RECT& rect, UINT format);

// The drop arrow of the popup-menu buttons centred in rect (tip one pixel
// below the middle, one more and one right while open) and the small arrow
// in the bottom-right corner of rect.
void DrawDropArrow(HDC dc, const RECT& rect, bool open, bool enabled);
void DrawCornerArrow(HDC dc, const RECT& rect, bool enabled);

// Saves a DC's state and puts it back on the way out.
class DcStateScope {
public:
    explicit DcStateScope(HDC dc) : m_dc(dc), m_saved(::SaveDC(dc)) {}
    ~DcStateScope() { ::RestoreDC(m_dc, m_saved); }
    DcStateScope(const DcStateScope&) = delete;
    DcStateScope& operator=(const DcStateScope&) = delete;

private:
    HDC m_dc;
    int m_saved;
};

// Clips dc to rect (intersected with the current clip).
void ClipTo(HDC dc, const RECT& rect);
