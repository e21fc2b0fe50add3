/*
 * Paints the pieces of dialog buttons and labels with plain GDI: frames, state bitmaps, captions,
 * focus marks and arrows. A typical path is DrawCaptionFace, which draws the frame, narrows the
 * rectangle and clips to it, followed by a bitmap or caption drawn in the rectangle it returned.
 * Rectangles follow the GDI custom that right and bottom lie just outside. Colours, modes and
 * objects set on the caller's DC are put back, but the clip region from DrawCaptionFace stays in
 * force. The frame and bitmap functions draw nothing when flags holds bits above their range.
 */
#include "controls/dialog/buttons/ButtonDrawing.h"

#include "controls/dialog/buttons/ControlSupport.h"

#include <string>
#include <vector>

#include "framework/FwWnd.h"
#include "uilib/base/SystemHelpers.h"
#include "uilib/dialog/QxDialog.h"

namespace {

// ETO_OPAQUE with no text fills the rectangle with the background colour, which saves creating and
// deleting a brush for each thin line.
void FillColor(HDC dc, const RECT& rect, COLORREF color) {
    COLORREF old = ::SetBkColor(dc, color);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

COLORREF Sys(int index) { return ::GetSysColor(index); }

// A memory DC holding a bitmap, released with the object.
class BitmapDc {
public:
    // Without a memory DC nothing is selected and the object converts to a null HDC, so the
    // destructor has nothing to undo.
    BitmapDc(HDC target, HBITMAP bitmap) : m_dc(::CreateCompatibleDC(target)) {
        if (m_dc) {
            ::SetMapMode(m_dc, ::GetMapMode(target));
            m_old = ::SelectObject(m_dc, bitmap);
        }
    }
    // The old object goes back first, so the bitmap is free again when the DC is deleted. The
    // bitmap itself is not deleted here; it stays with whoever created it.
    ~BitmapDc() {
        if (m_dc) {
            ::SelectObject(m_dc, m_old);
            ::DeleteDC(m_dc);
        }
    }
    BitmapDc(const BitmapDc&) = delete;
    BitmapDc& operator=(const BitmapDc&) = delete;
    operator HDC() const { return m_dc; }

private:
    HDC m_dc;
    HGDIOBJ m_old = nullptr;
};

void Blit(HDC dc, const RECT& target, HDC source, int sx, SIZE size, DWORD rop) {
    ::StretchBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, source, sx, 0,
                 size.cx, size.cy, rop);
}

// Monochrome mask of bitmap: white where it shows the face colour (and,
// with highlight, the highlight colour).
HBITMAP CreateFaceMask(HDC dc, HDC source, SIZE size, bool highlight) {
    // The mask is handed to the caller, who has to delete it.
    HBITMAP mask = ::CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
    BitmapDc maskDc(dc, mask);
    // When GDI copies colour to monochrome, pixels equal to the source DC's background colour
    // become white and the others black. That is why the colour is set on source and not on the
    // mask.
    COLORREF oldBack = ::SetBkColor(source, Sys(COLOR_BTNFACE));
    ::BitBlt(maskDc, 0, 0, size.cx, size.cy, source, 0, 0, SRCCOPY);
    // SRCPAINT ORs the second match into the first, so pixels already found white stay white.
    if (highlight) {
        ::SetBkColor(source, Sys(COLOR_BTNHIGHLIGHT));
        ::BitBlt(maskDc, 0, 0, size.cx, size.cy, source, 0, 0, SRCPAINT);
    }
    ::SetBkColor(source, oldBack);
    return mask;
}


// The weights add up to 100, so white stays 255 and the result fits a byte; pure green gives 255 *
// 59 / 100 = 150.
BYTE Grey(BYTE r, BYTE g, BYTE b) { return static_cast<BYTE>((r * 30 + g * 59 + b * 11) / 100); }

}  // namespace

// The rectangle shrinks by one pixel on each side, so repeated calls nest rings inwards. An empty
// rectangle is neither drawn nor changed, which ends the nesting on very small controls.
void Draw3dRing(HDC dc, RECT& rect, COLORREF topLeft, COLORREF bottomRight) {
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    // The top and left strips stop one pixel short, leaving the top right and bottom left corners
    // to the second colour. For 0,0,10,10 the top strip covers x 0 to 8 and the right one x 9.
    FillColor(dc, {rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
    FillColor(dc, {rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
    FillColor(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    FillColor(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
    ::InflateRect(&rect, -1, -1);
}

void DrawButtonEdge(HDC dc, RECT* rect, UINT flags) {
    if (flags >= 32 || !rect)
        return;
    if (!(flags & kEdgeNoFill))
        FillColor(dc, *rect, Sys(COLOR_BTNFACE));
    // The rings shrink a copy; the caller's rectangle changes only when kEdgeInterior asks for the
    // inner area.
    RECT r = *rect;
    // Dark colours at the top left make the face look sunken; the other branch swaps light and
    // dark to raise it.
    if (flags & (kEdgePressed | kEdgeChecked)) {
        Draw3dRing(dc, r, Sys(COLOR_3DDKSHADOW), Sys(COLOR_BTNHIGHLIGHT));
        Draw3dRing(dc, r, Sys(COLOR_BTNSHADOW), Sys(COLOR_3DLIGHT));
    } else {
        Draw3dRing(dc, r, Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_3DDKSHADOW));
        Draw3dRing(dc, r, Sys(COLOR_3DLIGHT), Sys(COLOR_BTNSHADOW));
    }
    if (flags & kEdgeInterior)
        *rect = r;
}

// Like DrawButtonEdge, but with an extra outer ring for the default button and a highlight fill
// for a checked one. The interior therefore depends on the state: two pixels in on each side
// normally, three for a default button that is not pressed, and two for a default button that is
// pressed, as it gets a single flat ring inside the outer one.
void DrawButtonFrame(HDC dc, RECT* rect, UINT flags) {
    if (flags > 31 || !rect)
        return;
    if (!(flags & kEdgeNoFill))
        FillColor(dc, *rect, Sys((flags & kEdgeChecked) ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
    RECT r = *rect;
    COLORREF dark = Sys(COLOR_3DDKSHADOW);
    if (flags & kEdgeDefault)
        Draw3dRing(dc, r, dark, dark);
    if ((flags & kEdgeDefault) && (flags & kEdgePressed)) {
        Draw3dRing(dc, r, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNSHADOW));
    } else if (flags & (kEdgeChecked | kEdgePressed)) {
        Draw3dRing(dc, r, dark, Sys(COLOR_BTNHIGHLIGHT));
        Draw3dRing(dc, r, Sys(COLOR_BTNSHADOW), Sys(COLOR_3DLIGHT));
    } else {
        Draw3dRing(dc, r, Sys(COLOR_BTNHIGHLIGHT), dark);
        Draw3dRing(dc, r, Sys(COLOR_3DLIGHT), Sys(COLOR_BTNSHADOW));
    }
    if (flags & kEdgeInterior)
        *rect = r;
}

RECT DrawCaptionFace(HDC dc, const RECT& client, UINT flags) {
    RECT content = client;
    // kEdgeInterior is forced on, since otherwise content would remain the whole client area.
    DrawButtonFrame(dc, &content, flags | kEdgeInterior);
    // Trimming opposite sides keeps the size and moves the content one pixel down and right when
    // pressed. Without kEdgeDefault, a client of 0,0,100,30 has the interior 2,2,98,28, which
    // becomes 2,2,97,27 when up and 3,3,98,28 when pressed, both 95 by 25.
    if (flags & kEdgePressed) {
        ++content.left;
        ++content.top;
    } else {
        --content.right;
        --content.bottom;
    }
    // The clip outlasts this call. A caller that must paint outside the content later has to save
    // and restore the DC around it.
    ClipTo(dc, content);
    return content;
}

// A mask strip holds the mask in its left half and the picture in its right half, so one image is
// half as wide as the bitmap. A null or unreadable bitmap gives 0 by 0.
SIZE BitmapSize(HBITMAP bitmap, bool maskStrip) {
    BITMAP info = {};
    if (!bitmap || !::GetObjectA(bitmap, sizeof(info), &info))
        return {0, 0};
    return {maskStrip ? info.bmWidth / 2 : info.bmWidth, info.bmHeight};
}

RECT BitmapTargetRect(const RECT& rect, SIZE size, UINT flags) {
    if (flags & kBitmapStretch)
        return rect;
    int x = rect.left, y = rect.top;
    // A picture larger than rect gets a negative offset and overhangs evenly: 24 pixels in a width
    // of 20 start at -2. Nothing is clipped here.
    if (flags & kBitmapCentre) {
        x += ((rect.right - rect.left) - size.cx) / 2;
        y += ((rect.bottom - rect.top) - size.cy) / 2;
    }
    return {x, y, x + size.cx, y + size.cy};
}

void DrawStateBitmap(HDC dc, const RECT& rect, HBITMAP bitmap, UINT flags) {
    if (flags >= 256 || !bitmap)
        return;
    if (flags & kBitmapSysColor) {
        DrawSysColorBitmap(dc, rect, bitmap, flags);
        return;
    }
    bool mask = (flags & kBitmapMaskStrip) != 0;
    SIZE size = BitmapSize(bitmap, mask);
    RECT target = BitmapTargetRect(rect, size, flags);
    BitmapDc source(dc, bitmap);
    // COLORONCOLOR drops surplus lines when shrinking instead of combining them, so the mask and
    // picture colours stay exact.
    int oldMode = ::SetStretchBltMode(dc, COLORONCOLOR);
    if (mask) {
        // The AND keeps the background where the mask is white and blackens it where the mask is
        // black; the OR then puts the picture into the blackened area. The picture half must be
        // black wherever the mask is white, or it would tint the background.
        Blit(dc, target, source, 0, size, SRCAND);
        Blit(dc, target, source, size.cx, size, SRCPAINT);
    } else {
        Blit(dc, target, source, 0, size, SRCCOPY);
    }
    ::SetStretchBltMode(dc, oldMode);
}

void DrawSysColorBitmap(HDC dc, const RECT& rect, HBITMAP bitmap, UINT flags) {
    if (flags >= 256 || !bitmap)
        return;
    SIZE size = BitmapSize(bitmap, false);
    RECT target = BitmapTargetRect(rect, size, flags);
    BitmapDc source(dc, bitmap);
    int oldMode = ::SetStretchBltMode(dc, COLORONCOLOR);
    // With neither effect asked for, the picture is copied as it is and no mask is needed.
    if (!(flags & (kBitmapEmbossed | kBitmapDithered))) {
        Blit(dc, target, source, 0, size, SRCCOPY);
        ::SetStretchBltMode(dc, oldMode);
        return;
    }
    // Embossing also counts highlight-coloured pixels as background, so light edges in the picture
    // do not get a shadow of their own.
    HBITMAP mask = CreateFaceMask(dc, source, size, (flags & kBitmapEmbossed) != 0);
    // A monochrome source is coloured from the target DC, 0 bits with its text colour and 1 bits
    // with its background colour. Black and white pass the mask on unchanged for the raster
    // operations below.
    COLORREF oldText = ::SetTextColor(dc, RGB(0, 0, 0));
    COLORREF oldBack = ::SetBkColor(dc, RGB(255, 255, 255));
    {
        // The inner block ends maskDc before the mask is deleted, as a bitmap cannot be deleted
        // while selected into a DC.
        BitmapDc maskDc(dc, mask);
        if (flags & kBitmapEmbossed) {
            // Where the picture is not face coloured: highlight one pixel
            // down-right, then the shadow in place.
            HBRUSH highlight = ::CreateSolidBrush(Sys(COLOR_BTNHIGHLIGHT));
            HGDIOBJ oldBrush = ::SelectObject(dc, highlight);
            RECT moved = target;
            ::OffsetRect(&moved, 1, 1);
            // The order matters: the shadow drawn next covers the overlap and leaves the highlight
            // showing only along the lower right edges.
            Blit(dc, moved, maskDc, 0, size, 0xB8074A);
            HBRUSH shadow = ::CreateSolidBrush(Sys(COLOR_BTNSHADOW));
            ::SelectObject(dc, shadow);
            Blit(dc, target, maskDc, 0, size, 0xB8074A);
            ::SelectObject(dc, oldBrush);
            ::DeleteObject(highlight);
            ::DeleteObject(shadow);
        } else {
            HBITMAP dither = CreateDitherBitmap();
            HBRUSH brush = ::CreatePatternBrush(dither);
            // A brush made from a monochrome bitmap also takes its two colours from the DC. They
            // are set for the fill and turned back to black and white before the mask is drawn.
            COLORREF ditherText = ::SetTextColor(dc, Sys(COLOR_BTNFACE));
            COLORREF ditherBack = ::SetBkColor(dc, Sys(COLOR_BTNHIGHLIGHT));
            HGDIOBJ oldBrush = ::SelectObject(dc, brush);
            ::PatBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, PATCOPY);
            // The halftone has filled all of rect while the picture covers only target, so the
            // margin round a smaller picture stays dithered.
            Blit(dc, target, source, 0, size, SRCCOPY);
            ::SetTextColor(dc, RGB(0, 0, 0));
            ::SetBkColor(dc, RGB(255, 255, 255));
            Blit(dc, target, maskDc, 0, size, 0xE20746);
            ::SelectObject(dc, oldBrush);
            ::SetTextColor(dc, ditherText);
            ::SetBkColor(dc, ditherBack);
            ::DeleteObject(brush);
            ::DeleteObject(dither);
        }
    }
    ::SetTextColor(dc, oldText);
    ::SetBkColor(dc, oldBack);
    ::DeleteObject(mask);
    ::SetStretchBltMode(dc, oldMode);
}

// Builds a grey, partly transparent copy of the picture pixel by pixel and blends it over what is
// already on the DC, so the background shows through.
void DrawBitmapFaded(HDC dc, const RECT& rect, HBITMAP bitmap, UINT flags) {
    if (flags > 255 || !bitmap)
        return;
    if (flags & kBitmapStretch)
        flags &= ~(0x02u | kBitmapCentre);
    bool mask = (flags & kBitmapMaskStrip) != 0;
    BITMAP info = {};
    if (!::GetObjectA(bitmap, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return;
    SIZE size = {mask ? info.bmWidth / 2 : info.bmWidth, info.bmHeight};
    // A strip only one pixel wide halves to zero and has no picture to draw.
    if (size.cx <= 0)
        return;
    // Every pixel of the source as 32-bit BGRA, top-down.
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = info.bmWidth;
    // The negative height asks for the top row first, so row y of the buffer is row y of the
    // picture. Rows of 32-bit pixels have no padding, which lets the loop index by width alone.
    bi.bmiHeader.biHeight = -info.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> source(static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight));
    HDC screen = ::GetDC(nullptr);
    int read = ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(info.bmHeight), source.data(), &bi, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    if (!read)
        return;
    // Premultiplied grey at alpha 0.4; masked-out pixels stay transparent.
    constexpr BYTE kAlpha = 102;
    BITMAPINFO out = bi;
    out.bmiHeader.biWidth = size.cx;
    out.bmiHeader.biHeight = -size.cy;
    void* bits = nullptr;
    HBITMAP faded = ::CreateDIBSection(nullptr, &out, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!faded)
        return;
    auto* pixels = static_cast<DWORD*>(bits);
    // In a mask strip the picture starts where the mask half ends.
    int imageX = mask ? size.cx : 0;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            size_t row = static_cast<size_t>(y) * static_cast<size_t>(info.bmWidth);
            DWORD& target = pixels[static_cast<size_t>(y) * static_cast<size_t>(size.cx) + static_cast<size_t>(x)];
            // Any mask colour other than black means transparent, matching the AND step of
            // DrawStateBitmap. The top byte is left out of the test because it carries no colour.
            if (mask && (source[row + static_cast<size_t>(x)] & 0xFFFFFF) != 0) {
                target = 0;
                continue;
            }
            DWORD c = source[row + static_cast<size_t>(imageX + x)];
            BYTE grey = Grey(static_cast<BYTE>(c >> 16), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c));
            // Blending with AC_SRC_ALPHA expects colours already multiplied by their alpha. White
            // gives 255 * 102 / 255 = 102, and a grey of 100 gives 40.
            DWORD premultiplied = static_cast<DWORD>(grey) * kAlpha / 255;
            target = (static_cast<DWORD>(kAlpha) << 24) | (premultiplied << 16) | (premultiplied << 8) | premultiplied;
        }
    RECT place = BitmapTargetRect(rect, size, flags);
    BitmapDc fadedDc(dc, faded);
    // The constant alpha of 255 adds no fading of its own, so the alpha in each pixel alone
    // decides.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::GdiAlphaBlend(dc, place.left, place.top, place.right - place.left, place.bottom - place.top, fadedDc, 0, 0,
                    size.cx, size.cy, blend);
    ::DeleteObject(faded);
}

HBITMAP CreateDitherBitmap() {
    // CreateBitmap expects each row padded to a whole WORD, hence one WORD for a row of eight
    // pixels.
    static const WORD kRows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    return ::CreateBitmap(8, 8, 1, 1, kRows);
}

void FillHalftone(HDC dc, const RECT& rect) {
    HBITMAP dither = CreateDitherBitmap();
    HBRUSH brush = ::CreatePatternBrush(dither);
    // These two colours are what the monochrome pattern brush is painted with, so they must be set
    // before the fill.
    COLORREF oldText = ::SetTextColor(dc, Sys(COLOR_BTNFACE));
    COLORREF oldBack = ::SetBkColor(dc, Sys(COLOR_BTNHIGHLIGHT));
    HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    ::PatBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, PATCOPY);
    ::SelectObject(dc, oldBrush);
    ::SetTextColor(dc, oldText);
    ::SetBkColor(dc, oldBack);
    ::DeleteObject(brush);
    ::DeleteObject(dither);
}

void FillWithParentBrush(HWND control, HDC dc, const RECT& rect, UINT ctlColorMessage) {
    HWND parent = ::GetParent(control);
    if (!parent)
        return;
    // The parent picks the brush, so the control blends into its surroundings. The brush is only
    // borrowed and not deleted here; without one, rect stays unpainted.
    auto brush = reinterpret_cast<HBRUSH>(::SendMessageA(parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc),
                                                         reinterpret_cast<LPARAM>(control)));
    if (brush)
        ::FillRect(dc, &rect, brush);
}

// Only a CQxDialog parent can turn the cues off. With another kind of parent, or one that has no
// permanent window object, they are shown.
bool AreKeyboardCuesShown(HWND control) {
    CFwWnd* parent = CFwWnd::FromHandlePermanent(::GetParent(control));
    if (parent && parent->IsKindOf(FW_RUNTIME_CLASS(CQxDialog)))
        return static_cast<CQxDialog*>(parent)->IsFocusCueVisible() != FALSE;
    return true;
}

void DrawFocusCue(HWND control, HDC dc, const RECT& rect, COLORREF back) {
    if (AreKeyboardCuesShown(control))
        DrawFocusRectColored(dc, &rect, Sys(COLOR_BTNFACE), back);
}

void DrawFocusFrame(HWND control, HDC dc, const RECT& client) {
    if (!AreKeyboardCuesShown(control))
        return;
    RECT r = client;
    ::InflateRect(&r, -3, -3);
    // A control up to six pixels wide or high has nothing left after the inset of three on each
    // side.
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    if (!IsVisualStyleActive()) {
        DrawFocusRectColored(dc, &r, Sys(COLOR_BTNFACE), Sys(COLOR_BTNTEXT));
        return;
    }
    // Themed buttons: a dotted frame, every second pixel.
    for (int x = r.left; x < r.right; x += 2) {
        ::SetPixel(dc, x, r.top, RGB(0, 0, 0));
        ::SetPixel(dc, x, r.bottom - 1, RGB(0, 0, 0));
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        ::SetPixel(dc, r.left, y, RGB(0, 0, 0));
        ::SetPixel(dc, r.right - 1, y, RGB(0, 0, 0));
    }
}

bool DrawCaption(HWND control, HDC dc, const RECT& rect, UINT format) {
    std::wstring text = WindowTextW(control);
    if (text.empty())
        return false;
    // DT_HIDEPREFIX drops the underline of the access key but still treats the ampersand as a
    // prefix.
    if (!AreKeyboardCuesShown(control))
        format |= DT_HIDEPREFIX;
    auto font = reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0));
    // A null font means the control uses the system font. The DC then keeps its current font, and
    // nothing has to be put back at the end.
    HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    COLORREF oldText;
    RECT r = rect;
    if (::IsWindowEnabled(control)) {
        oldText = ::SetTextColor(dc, Sys(COLOR_BTNTEXT));
    } else {
        // Disabled text looks engraved: a highlight copy one pixel down and right, then the grey
        // text over it. oldText is taken from the first colour change only, so the caller's own
        // colour is what gets restored.
        oldText = ::SetTextColor(dc, Sys(COLOR_BTNHIGHLIGHT));
        RECT moved = r;
        ::OffsetRect(&moved, 1, 1);
        ::DrawTextW(dc, text.c_str(), -1, &moved, format);
        ::SetTextColor(dc, Sys(COLOR_GRAYTEXT));
    }
    ::DrawTextW(dc, text.c_str(), -1, &r, format);
    ::SetTextColor(dc, oldText);
    ::SetBkMode(dc, oldMode);
    if (oldFont)
        ::SelectObject(dc, oldFont);
    return true;
}

namespace {

void HorizontalLine(HDC dc, int x1, int x2, int y, COLORREF color) { FillColor(dc, {x1, y, x2, y + 1}, color); }

}  // namespace

void DrawDropArrow(HDC dc, const RECT& rect, bool open, bool enabled) {
    COLORREF color = Sys(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    // An open control moves the arrow one pixel right and down, in step with a pressed face.
    int x = rect.left + (rect.right - rect.left) / 2 + (open ? 1 : 0);
    int y = rect.bottom - (rect.bottom - rect.top) / 2 + (open ? 2 : 1);
    // Rows widen upwards from the tip, so the arrow points down. In a closed 16 by 20 rectangle at
    // 0,0 the tip is at 8,11 and the top row covers x 4 to 12 at y 7.
    for (int row = 0; row < 5; ++row)
        HorizontalLine(dc, x - row, x + row + 1, y - row, color);
    // White pixels just right of each row's end give the slanting right side a light edge.
    for (int i = 1; i <= 5; ++i)
        ::SetPixel(dc, x + i, y - (i - 1), RGB(255, 255, 255));
}

void DrawCornerArrow(HDC dc, const RECT& rect, bool enabled) {
    COLORREF color = Sys(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    int end = rect.right - 1;  // the last pixel two left of the exclusive edge
    // Rows grow to the left from a fixed right end, forming a triangle with its square corner at
    // the lower right. With right and bottom at 20, the rows run from y 15, one pixel wide, to y
    // 18, covering x 15 to 18.
    for (int i = 1; i <= 4; ++i)
        HorizontalLine(dc, end - i, end, rect.bottom - 6 + i, color);
}

// Intersecting can only narrow the present clip region, so limits set earlier by the caller still
// hold.
void ClipTo(HDC dc, const RECT& rect) { ::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom); }
