/*
 * Implements an option button with a caption and a picture in a framed well. Clicks, check
 * messages and the accessible action set m_bChecked, and UpdateGroup then clears the other option
 * buttons of the group and moves the tab stop. Paint asks ComputeLayout for the two rectangles,
 * draws the caption, then draws the well with the theme or, failing that, by hand; both wells end
 * in PaintPicture. The border widths that ComputeLayout adds must match what the wells take off
 * again.
 */
#include "controls/dialog/buttons/QNPictureOptionButton.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <string>

#include "controls/dialog/buttons/ButtonDrawing.h"
#include "controls/dialog/buttons/ControlSupport.h"
#include "controls/dialog/buttons/ControlBitmap.h"
#include "uilib/base/QxThemeLibrary.h"
#include "uilib/base/ResourceChain.h"
#include "uilib/base/SystemHelpers.h"

FW_IMPLEMENT_DYNAMIC(CQNPictureOptionButton, CQNPushButton)

namespace {

// Hue in degrees, 0 to 359; saturation and value from 0 to 255.
struct Hsv {
    int h, s, v;
};

// RGB(255, 128, 0) gives max 255 and d 255, so h is 60 * 128 / 255 = 30, with s and v both 255.
// Greys have d 0 and get hue 0; black also skips the division by max.
Hsv ToHsv(COLORREF c) {
    int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    int max = std::max({r, g, b}), min = std::min({r, g, b}), d = max - min;
    int h = 0;
    if (d) {
        // Adding 360 keeps the hue from going negative when blue exceeds green.
        if (max == r)
            h = (60 * (g - b) / d + 360) % 360;
        else if (max == g)
            h = 60 * (b - r) / d + 120;
        else
            h = 60 * (r - g) / d + 240;
    }
    return {h, max ? d * 255 / max : 0, max};
}

// Wraps the hue and clamps the rest, so callers may pass values out of range. {30, 255, 255} falls
// in region 0 with f 127, p 0 and t 127, giving RGB(255, 127, 0); integer division can lose a step
// on the way back.
COLORREF ToRgb(Hsv c) {
    int h = ((c.h % 360) + 360) % 360, s = std::clamp(c.s, 0, 255), v = std::clamp(c.v, 0, 255);
    int region = h / 60, f = (h % 60) * 255 / 60;
    int p = v * (255 - s) / 255, q = v * (255 - s * f / 255) / 255, t = v * (255 - s * (255 - f) / 255) / 255;
    switch (region) {
    case 0: return RGB(v, t, p);
    case 1: return RGB(q, v, p);
    case 2: return RGB(p, v, t);
    case 3: return RGB(p, q, v);
    case 4: return RGB(t, p, v);
    default: return RGB(v, p, q);
    }
}

void VerticalGradient(HDC dc, const RECT& r, COLORREF top, COLORREF bottom) {
    // Colour parts are 16 bits wide here, so each byte moves to the upper half: 255 becomes 65280.
    TRIVERTEX v[2] = {{r.left, r.top, static_cast<COLOR16>(GetRValue(top) << 8),
                       static_cast<COLOR16>(GetGValue(top) << 8), static_cast<COLOR16>(GetBValue(top) << 8), 0},
                      {r.right, r.bottom, static_cast<COLOR16>(GetRValue(bottom) << 8),
                       static_cast<COLOR16>(GetGValue(bottom) << 8), static_cast<COLOR16>(GetBValue(bottom) << 8), 0}};
    GRADIENT_RECT g = {0, 1};
    ::GdiGradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_V);
}

// The hot ring inside a themed well: two pixels of the theme's accent hint.
void PaintGlow(HDC dc, const RECT& ring, COLORREF accent) {
    RECT inner = ring;
    ::InflateRect(&inner, -2, -2);
    // The inside is cut out of the clip, so the two full-width gradients below leave paint only on
    // the ring.
    DcStateScope scope(dc);
    ::ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    // Shifts the accent towards a paler, brighter tone. Hue 200, saturation 200 and value 180
    // become 183, 100 and 255. The lower half then runs from saturation 85 to 100, the upper half
    // from 35 to 50.
    Hsv base = ToHsv(accent);
    base.h = base.h < 17 ? 0 : base.h - 17;
    base.s /= 2;
    base.v = base.v > 165 ? 255 : base.v + 90;
    int middle = ring.top + (ring.bottom - ring.top) / 2;
    Hsv lowerTop = base;
    lowerTop.s = std::max(0, lowerTop.s - 15);
    VerticalGradient(dc, {ring.left, middle, ring.right, ring.bottom}, ToRgb(lowerTop), ToRgb(base));
    Hsv upper = base;
    upper.s /= 2;
    upper.v = upper.v > 245 ? 255 : upper.v + 10;
    Hsv upperTop = upper;
    upperTop.s = std::max(0, upperTop.s - 15);
    VerticalGradient(dc, {ring.left, ring.top, ring.right, middle}, ToRgb(upperTop), ToRgb(upper));
}

}  // namespace

CQNPictureOptionButton::~CQNPictureOptionButton() = default;

void CQNPictureOptionButton::SetStyle(DWORD style, BOOL redraw, BOOL updateWindowStyle) {
    ApplyStyleWord(m_hWnd, m_nStyle, style, 64, redraw, updateWindowStyle);
}

void CQNPictureOptionButton::OnCreated(WORD style) {
    SetStyle(style, FALSE, FALSE);
    // The checked button of the group holds the tab stop, not the template.
    ModifyStyle(WS_TABSTOP, 0);
}

// Answers PICTYPE_NONE for an empty holder, so callers can test the type without checking the
// pointer first.
short CQNPictureOptionButton::PictureType() const { return m_picture.m_pPict ? m_picture.GetType() : PICTYPE_NONE; }

HBITMAP CQNPictureOptionButton::PictureBitmap() const {
    OLE_HANDLE handle = 0;
    // The type test comes first and guards m_pPict, which is not null once the type is a bitmap.
    // The handle still belongs to the picture, so callers must not delete it.
    if (PictureType() != PICTYPE_BITMAP || FAILED(m_picture.m_pPict->get_Handle(&handle)))
        return nullptr;
    // OLE handles are 32-bit; GDI handles widen with their sign.
    return reinterpret_cast<HBITMAP>(static_cast<LONG_PTR>(static_cast<LONG>(handle)));
}

BOOL CQNPictureOptionButton::SetPicture(WORD id, int type, BOOL redraw) {
    // Id 0 or an unknown type clears the picture and counts as success.
    if (!id || (type != kPictureBitmap && type != kPictureIcon)) {
        ClearPicture(redraw);
        return TRUE;
    }
    // Loading goes through a local holder, so any failure below leaves the shown picture alone.
    CFwPictureHolder loaded;
    if (type == kPictureBitmap) {
        HBITMAP bitmap = LoadControlBitmap(id, (m_nStyle & kSysColor) != 0);
        // A bitmap that loaded but was not accepted by the holder has no other owner and is
        // deleted here; the icon branch does the same.
        if (!bitmap || !loaded.CreateFromBitmap(bitmap, nullptr, TRUE)) {
            if (bitmap)
                ::DeleteObject(bitmap);
            return FALSE;
        }
    } else {
        HMODULE module = FindResourceModule(MAKEINTRESOURCEA(id), RT_GROUP_ICON);
        HICON icon = module ? LoadResourceIcon(module, MAKEINTRESOURCEA(id)) : nullptr;
        if (!icon || !loaded.CreateFromIcon(icon, TRUE)) {
            if (icon)
                ::DestroyIcon(icon);
            return FALSE;
        }
    }
    m_picture.SetPicture(loaded.m_pPict);
    // The pointer now belongs to m_picture; clearing it here keeps the local holder from letting
    // go of it as well.
    loaded.m_pPict = nullptr;
    // The id is remembered only for system-colour bitmaps, which WM_SYSCOLORCHANGE has to load
    // again; 0 means there is nothing to reload.
    m_pictureName = (type == kPictureBitmap && (m_nStyle & kSysColor)) ? id : 0;
    if (redraw && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return TRUE;
}

void CQNPictureOptionButton::ClearPicture(BOOL redraw) {
    m_picture.SetPicture(nullptr);
    m_pictureName = 0;
    if (redraw && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CQNPictureOptionButton::SetCheck(int check, BOOL redraw) {
    // Any value other than 1 counts as unchecked.
    BOOL checked = check == 1;
    if (checked != m_bChecked) {
        m_bChecked = checked;
        UpdateGroup();
    }
    if (redraw && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Brings the group in line with m_bChecked, so it must run after that field changes. An unchecked
// button just gives up its tab stop; a checked one clears the others first and then takes the tab
// stop.
void CQNPictureOptionButton::UpdateGroup() {
    if (!m_bChecked) {
        ModifyStyle(WS_TABSTOP, 0);
        return;
    }
    HWND first = m_hWnd;
    // Walks back to the nearest window with WS_GROUP, which may be this one. If there is none, the
    // siblings are left alone but the tab stop is still set.
    while (first && !(::GetWindowLongA(first, GWL_STYLE) & WS_GROUP))
        first = ::GetWindow(first, GW_HWNDPREV);
    if (first) {
        for (HWND sibling = first; sibling; sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
            // The next WS_GROUP starts another group. With A (group), B, C and D (group), checking
            // C visits A and B and stops at D.
            if (sibling != first && (::GetWindowLongA(sibling, GWL_STYLE) & WS_GROUP))
                break;
            if (sibling == m_hWnd)
                continue;
            // Only siblings that report themselves as radio buttons are touched, so other controls
            // in the group keep their state. A sibling of this class that is unchecked here takes
            // the early return in its own UpdateGroup, so the calls do not bounce back.
            if ((::SendMessageA(sibling, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) &&
                ::SendMessageA(sibling, BM_GETCHECK, 0, 0)) {
                ::SendMessageA(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
                CFwWnd::ModifyStyle(sibling, WS_TABSTOP, 0, 0);
            }
        }
    }
    ModifyStyle(0, WS_TABSTOP);
}

void CQNPictureOptionButton::OnPressedChanged() {
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    m_accessible.NotifyStateChange();
}

void CQNPictureOptionButton::OnClick(BOOL) {
    // A click only ever checks; clicking the checked button again leaves it checked.
    if (!m_bChecked) {
        m_bChecked = TRUE;
        UpdateGroup();
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
    m_accessible.NotifyStateChange();
}

long CQNPictureOptionButton::AccState() const {
    long state = 0;
    if (IsPressed())
        state |= STATE_SYSTEM_PRESSED;
    if (m_bChecked)
        state |= STATE_SYSTEM_CHECKED;
    return state;
}

// Checks the button before notifying, so that the parent already sees the new state when the
// command arrives.
HRESULT CQNPictureOptionButton::AccDoDefaultAction() {
    if (!m_bChecked)
        SetCheck(1, TRUE);
    NotifyClicked();
    return S_OK;
}

void CQNPictureOptionButton::ComputeLayout(HDC dc, const RECT& client, RECT& caption, RECT& picture) const {
    SIZE pic = {0, 0};
    short type = PictureType();
    if (type == PICTYPE_BITMAP || type == PICTYPE_ICON) {
        // Builds the outer size of the well from the picture. A 32x32 bitmap gets 4 and then 2,
        // making 38; a fixed size gets just the 2, as the given size already includes the rest.
        if (m_nStyle & kFixedSize) {
            pic = {m_nFixedWidth, m_nFixedHeight};
        } else if (m_picture.GetPixelSize(dc, &pic) && pic.cx > 0 && pic.cy > 0) {
            // A mask strip holds two images side by side, so half its width counts. With system
            // colours the strip bit is ignored, as in PaintPicture.
            if (type == PICTYPE_BITMAP && (m_nStyle & (kMaskStrip | kSysColor)) == kMaskStrip)
                pic.cx /= 2;
            pic.cx += 4;
            pic.cy += 4;
        }
        pic.cx += 2;
        pic.cy += 2;
    }
    SIZE text = {0, 0};
    std::wstring title = WindowTextW(m_hWnd);
    if (!title.empty()) {
        text = TextExtent(m_hWnd, dc, title);
    } else {
        // Without a caption the focus cue goes around the well, which needs 2 pixels more on each
        // side. The 38 becomes 42, and the well takes off 4 and then 6 to get back to 32.
        pic.cx += 4;
        pic.cy += 4;
    }
    int width = client.right - client.left, height = client.bottom - client.top;
    bool hasText = text.cx > 0 || text.cy > 0;
    if (m_nStyle & kHorizontal) {
        // Both parts are centred on the height. With a 120x50 client, a 38x38 well, 60x16 text,
        // spacing 5 and visual styles on, the picture is {1, 6, 39, 44} and the caption {44, 17,
        // 120, 33}.
        int picTop = client.top + (height - pic.cy) / 2, textTop = client.top + (height - text.cy) / 2;
        if (m_nStyle & kPictureAfter) {
            picture = {client.right - pic.cx, picTop, client.right, picTop + pic.cy};
            caption = {client.left, textTop, picture.left - m_nSpacing, textTop + text.cy};
        } else {
            // The themed checked frame reaches one pixel outside the well, so room is left for it
            // at the edge.
            int left = client.left + (IsVisualStyleActive() ? 1 : 0);
            picture = {left, picTop, left + pic.cx, picTop + pic.cy};
            caption = {picture.right + m_nSpacing, textTop, client.right, textTop + text.cy};
        }
        return;
    }
    int textLeft = client.left + (width - text.cx) / 2, picLeft = client.left + (width - pic.cx) / 2;
    // The caption is placed first, 4 pixels from the edge, and the picture is set off from it. In
    // a 100x80 client with 40x16 text, a 38x38 well and spacing 5, the caption spans 60 to 76 and
    // the picture 17 to 55.
    int gap = hasText ? 4 : 0;
    if (m_nStyle & kPictureAfter) {
        caption = {textLeft, client.top + gap, client.right, client.top + gap + text.cy};
        picture = {picLeft, caption.bottom + m_nSpacing, picLeft + pic.cx, caption.bottom + m_nSpacing + pic.cy};
    } else {
        caption = {textLeft, client.bottom - gap - text.cy, client.right, client.bottom - gap};
        picture = {picLeft, caption.top - m_nSpacing - pic.cy, picLeft + pic.cx, caption.top - m_nSpacing};
    }
}

void CQNPictureOptionButton::PaintPicture(HDC dc, const RECT& inner) {
    bool enabled = ::IsWindowEnabled(m_hWnd) != FALSE;
    if (PictureType() == PICTYPE_ICON) {
        RECT target = inner;
        SIZE size = {};
        // Without a fixed size the icon keeps its own size from the top left corner; if the size
        // cannot be read, it fills inner.
        if (!(m_nStyle & kFixedSize) && m_picture.GetPixelSize(dc, &size))
            target = {inner.left, inner.top, inner.left + size.cx, inner.top + size.cy};
        m_picture.Render(dc, target);
        return;
    }
    HBITMAP bitmap = PictureBitmap();
    UINT flags = (m_nStyle & kFixedSize) ? kBitmapStretch : 0;
    // System colours come before the mask strip. Disabled bitmaps are embossed with them and faded
    // without them.
    if (m_nStyle & kSysColor) {
        DrawStateBitmap(dc, inner, bitmap, flags | kBitmapSysColor | (enabled ? 0 : kBitmapEmbossed));
        return;
    }
    if (m_nStyle & kMaskStrip)
        flags |= kBitmapMaskStrip;
    if (enabled)
        DrawStateBitmap(dc, inner, bitmap, flags);
    else
        DrawBitmapFaded(dc, inner, bitmap, flags);
}

bool CQNPictureOptionButton::PaintThemedWell(HDC dc, RECT well, bool focusAround) {
    HTHEME theme = g_themeLibrary.OpenThemeData(m_hWnd, L"BUTTON");
    // Nothing has been drawn yet, so Paint can fall back to PaintWell.
    if (!theme)
        return false;
    bool enabled = ::IsWindowEnabled(m_hWnd) != FALSE;
    // Leaves a 2-pixel margin for the focus cue, which is later drawn on the well's original
    // rectangle.
    if (focusAround)
        ::InflateRect(&well, -2, -2);
    int state = !enabled ? 4 : IsPressed() ? 3 : m_hover.IsOn() ? 2 : 1;
    // Stays in use when a disabled button's theme has no colour to offer.
    COLORREF frame = RGB(0x5D, 0x5D, 0x5D);
    if (!enabled)
        g_themeLibrary.GetThemeColor(theme, BP_RADIOBUTTON, 4, TMT_EDGESHADOWCOLOR, &frame);
    if (g_themeLibrary.IsThemeBackgroundPartiallyTransparent(theme, BP_USERBUTTON, state))
        g_themeLibrary.DrawThemeParentBackground(m_hWnd, dc, &well);
    HBRUSH white = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    ::FillRect(dc, &well, white);
    // While the button is held down, even a checked one shows the plain frame, so the press is
    // visible.
    bool checkedFrame = m_bChecked && !IsPressed();
    RECT r = well;
    if (checkedFrame) {
        COLORREF c = ::GetSysColor(enabled ? COLOR_HIGHLIGHT : COLOR_GRAYTEXT);
        RECT outer = r;
        ::InflateRect(&outer, 1, 1);
        Draw3dRing(dc, outer, c, c);
        Draw3dRing(dc, r, c, c);
    } else {
        Draw3dRing(dc, r, frame, frame);
        COLORREF accent = 0;
        // The glow needs both the hover and an accent colour from the theme; without the colour
        // only the frame is drawn.
        if (m_hover.IsOn() &&
            SUCCEEDED(g_themeLibrary.GetThemeColor(theme, BP_PUSHBUTTON, PBS_HOT, TMT_ACCENTCOLORHINT, &accent)))
            PaintGlow(dc, r, accent);
    }
    if (focusAround && ::GetFocus() == m_hWnd) {
        RECT focus = well;
        ::InflateRect(&focus, 2, 2);
        DrawFocusCue(m_hWnd, dc, focus, RGB(0, 0, 0));
    }
    // The 3 pixels per side match the 6 that ComputeLayout added to the picture's size.
    RECT inner = well;
    ::InflateRect(&inner, -3, -3);
    PaintPicture(dc, inner);
    g_themeLibrary.CloseThemeData(theme);
    return true;
}

// Draws the well without a theme in one of three looks: a single-colour frame when checked, raised
// when idle and sunken while pressed. The press wins over the check, as in the themed version.
void CQNPictureOptionButton::PaintWell(HDC dc, RECT well, bool focusAround) {
    bool enabled = ::IsWindowEnabled(m_hWnd) != FALSE;
    if (focusAround)
        ::InflateRect(&well, -2, -2);
    RECT r = well;
    if (m_bChecked && !IsPressed()) {
        COLORREF c = ::GetSysColor(enabled ? COLOR_HIGHLIGHT : COLOR_GRAYTEXT);
        Draw3dRing(dc, r, c, c);
        Draw3dRing(dc, r, c, c);
    } else if (!IsPressed()) {
        Draw3dRing(dc, r, RGB(255, 255, 255), ::GetSysColor(COLOR_3DDKSHADOW));
        Draw3dRing(dc, r, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNSHADOW));
    } else {
        Draw3dRing(dc, r, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNFACE));
        Draw3dRing(dc, r, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        ::SetPixel(dc, r.left, r.bottom - 1, ::GetSysColor(COLOR_3DDKSHADOW));
        ::SetPixel(dc, r.right - 1, r.top, ::GetSysColor(COLOR_3DDKSHADOW));
    }
    if (focusAround && ::GetFocus() == m_hWnd) {
        RECT focus = well;
        ::InflateRect(&focus, 2, 2);
        DrawFocusCue(m_hWnd, dc, focus, RGB(0, 0, 0));
    }
    Draw3dRing(dc, r, RGB(255, 255, 255), RGB(255, 255, 255));
    PaintPicture(dc, r);
}

void CQNPictureOptionButton::Paint(HDC dc) {
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    DcStateScope scope(dc);
    FillWithParentBrush(m_hWnd, dc, client, WM_CTLCOLORBTN);
    RECT caption = {}, picture = {};
    ComputeLayout(dc, client, caption, picture);
    // Decides where the focus cue goes: around the text if a caption was drawn, otherwise around
    // the well.
    bool captionDrawn = false;
    if (!::IsRectEmpty(&caption) && DrawCaption(m_hWnd, dc, caption, DT_SINGLELINE)) {
        captionDrawn = true;
        if (::GetFocus() == m_hWnd) {
            RECT focus = caption;
            // The caption rectangle runs on to the client's right edge, so the cue is measured
            // from the text. Text of 60x16 at (44, 17) gives {42, 16, 107, 35}.
            SIZE extent = TextExtent(m_hWnd, dc, WindowTextW(m_hWnd));
            focus.right = focus.left + extent.cx;
            focus.bottom = focus.top + extent.cy;
            focus.left -= 2;
            focus.top -= 1;
            focus.right += 3;
            focus.bottom += 2;
            DrawFocusCue(m_hWnd, dc, focus, RGB(0, 0, 0));
        }
    }
    short type = PictureType();
    if ((type == PICTYPE_BITMAP || type == PICTYPE_ICON) && !::IsRectEmpty(&picture)) {
        DcStateScope wellScope(dc);
        bool themed = IsVisualStyleActive();
        // Widened by one pixel for the outer ring of the themed checked frame, which would
        // otherwise be cut off.
        RECT clip = picture;
        if (themed)
            ::InflateRect(&clip, 1, 1);
        ClipTo(dc, clip);
        if (!(themed && PaintThemedWell(dc, picture, !captionDrawn)))
            PaintWell(dc, picture, !captionDrawn);
    }
}

LRESULT CQNPictureOptionButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (PaintOrPrint(m_hWnd, msg, wParam, [this](HDC dc) { Paint(dc); }))
        return 0;
    switch (msg) {
    case BM_GETCHECK:
        return m_bChecked;
    case BM_SETCHECK: {
        BOOL checked = wParam == 1;
        // The group is updated on a real change only, while accessibility clients are told either
        // way. The parent gets no click from this message.
        if (checked != m_bChecked) {
            m_bChecked = checked;
            UpdateGroup();
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        }
        m_accessible.NotifyStateChange();
        return 0;
    }
    case BM_CLICK:
        // Checked through the message first, then reported, so the parent's handler finds the new
        // state.
        SendMessage(BM_SETCHECK, 1);
        NotifyClicked();
        return 0;
    case BM_SETIMAGE:
        // wParam is the picture type and the low word of lParam the resource id.
        return SetPicture(LOWORD(lParam), static_cast<int>(wParam), TRUE);
    case WM_SETTEXT:
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return Default(msg, wParam, lParam);
    case WM_STYLECHANGED:
        SetStyle(ChangedStyleWord(wParam, lParam), FALSE, FALSE);
        if (DisabledChanged(wParam, lParam))
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return Default(msg, wParam, lParam);
    case WM_SYSCOLORCHANGE:
        OnSysColorChange();
        if ((m_nStyle & kSysColor) && m_pictureName && PictureType() == PICTYPE_BITMAP) {
            WORD name = m_pictureName;
            // If the reload fails, the old picture stays and no repaint is requested.
            if (SetPicture(name, kPictureBitmap, FALSE))
                ::InvalidateRect(m_hWnd, nullptr, TRUE);
        }
        return 0;
    case WM_MOUSEMOVE:
        m_hover.Track(m_hWnd, lParam);
        return CQNPushButton::WindowProc(msg, wParam, lParam);
    case WM_LBUTTONDOWN:
        // The hover look ends before the base handles the press.
        m_hover.Set(m_hWnd, false);
        return CQNPushButton::WindowProc(msg, wParam, lParam);
    case WM_MOUSELEAVE:
        m_hover.Set(m_hWnd, false);
        return Default(msg, wParam, lParam);
    default:
        return CQNPushButton::WindowProc(msg, wParam, lParam);
    }
}
