/*
 * Draws static controls straight onto the dialog's DC and manages the picture one may show. An
 * image arrives either from the template's resource in OnCreateItem or from a caller through
 * STM_SETICON and STM_SETIMAGE, and both ways end in SetImage. m_nImageType, m_hImage and
 * m_bOwnsImage describe that image together: the flag decides whether the item destroys the handle
 * or leaves it to the caller. Paint picks the drawing by the style's type bits, and the icon and
 * bitmap painters draw only if the stored image type matches.
 */
#include "uilib/windowless/QxWindowlessStatic.h"

#include "uilib/base/ResourceChain.h"

namespace {

constexpr DWORD kStaticTypeMask = 0x1F;

// The numbers are DrawText flags. All hold DT_EXPANDTABS (0x40); the centred ones add
// DT_SINGLELINE and DT_VCENTER (0x24), as DrawText centres vertically only on a single line, and
// the others add DT_WORDBREAK (0x10). A centred SS_RIGHT is thus 0x40 + 0x24 + DT_RIGHT (2) =
// 0x66.
UINT StaticTextFormat(DWORD style) {
    bool centred = (style & SS_CENTERIMAGE) != 0;
    UINT format;
    switch (style & kStaticTypeMask) {
    case SS_CENTER:
        format = centred ? 0x65 : 0x51;
        break;
    case SS_RIGHT:
        format = centred ? 0x66 : 0x52;
        break;
    case SS_LEFTNOWORDWRAP:
        format = centred ? 0x64 : 0x70;
        break;
    default:
        format = centred ? 0x64 : 0x50;
        break;
    }
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    return format;
}

// Gives the icon's size in pixels, or 0 by 0 when it can't be read.
SIZE IconSize(HICON icon) {
    SIZE size = {};
    ICONINFO info = {};
    if (!::GetIconInfo(icon, &info))
        return size;
    BITMAP bm = {};
    if (info.hbmColor && ::GetObjectW(info.hbmColor, sizeof bm, &bm)) {
        // A monochrome icon has no colour bitmap, so its height comes from the mask: a 32 by 64
        // mask means a 32 by 32 icon.
        size = {bm.bmWidth, bm.bmHeight};
    } else if (info.hbmMask && ::GetObjectW(info.hbmMask, sizeof bm, &bm)) {
        // A mask alone holds the AND and XOR halves one above the other.
        size = {bm.bmWidth, bm.bmHeight / 2};
    }
    // GetIconInfo creates both bitmaps for the caller, so they must be deleted here or each
    // centred paint would leak them.
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    return size;
}

}  // namespace

CQxWindowlessStatic::~CQxWindowlessStatic() { ReleaseOwnedImage(); }

void CQxWindowlessStatic::ReleaseOwnedImage() {
    // A handle set by a caller is left alone and stays in m_hImage; just the ownership flag is
    // cleared.
    if (m_bOwnsImage && m_hImage) {
        // Each kind of handle has its own destroy call, so m_nImageType must still describe the
        // old image when this runs.
        if (m_nImageType == IMAGE_ICON || m_nImageType == IMAGE_CURSOR)
            ::DestroyIcon(static_cast<HICON>(m_hImage));
        else if (m_nImageType == IMAGE_BITMAP)
            ::DeleteObject(m_hImage);
        else if (m_nImageType == IMAGE_ENHMETAFILE)
            ::DeleteEnhMetaFile(static_cast<HENHMETAFILE>(m_hImage));
        m_hImage = nullptr;
    }
    m_bOwnsImage = false;
}

BOOL CQxWindowlessStatic::OnCreateItem() {
    // An item already bound returns before the loading below, so its image is not loaded again.
    if (IsBound())
        return TRUE;
    if (!CQxDlgItemWindowless::OnCreateItem())
        return FALSE;
    if (!m_wImageId)
        return TRUE;
    LPCSTR name = MAKEINTRESOURCEA(m_wImageId);
    DWORD type = m_dwStyle & kStaticTypeMask;
    if (type == SS_ICON) {
        // A resource that fails to load does not fail the creation; the item simply has no
        // picture.
        if (HICON icon = LoadResourceIcon(FindResourceModule(name, RT_GROUP_ICON), name)) {
            SetImage(IMAGE_ICON, icon);
            // Must come after SetImage, which clears the flag through ReleaseOwnedImage. Set
            // earlier, it would be lost and the icon never destroyed.
            m_bOwnsImage = true;
        }
    } else if (type == SS_BITMAP) {
        if (HBITMAP bitmap = LoadResourceBitmap(FindResourceModule(name, RT_BITMAP), name)) {
            SetImage(IMAGE_BITMAP, bitmap);
            m_bOwnsImage = true;
        }
    }
    return TRUE;
}

HANDLE CQxWindowlessStatic::SetImage(int type, HANDLE image) {
    // Worked out before the release, while the old type, handle and flag are still in place. An
    // image the item owns yields null, because it is about to be destroyed.
    HANDLE previous = type == m_nImageType && !m_bOwnsImage ? m_hImage : nullptr;
    // A handle handed back belongs to the caller again; only our own is freed.
    ReleaseOwnedImage();
    if (type >= IMAGE_BITMAP && type <= IMAGE_ENHMETAFILE) {
        m_nImageType = type;
        m_hImage = image;
    } else {
        // With type -1 and a null handle, GetImage returns null for every type and neither picture
        // painter draws.
        m_nImageType = -1;
        m_hImage = nullptr;
    }
    Invalidate();
    return previous;
}

LRESULT CQxWindowlessStatic::SendItemMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case STM_SETICON:
        // STM_SETICON has the handle in wParam; STM_SETIMAGE below has the type there and the
        // handle in lParam.
        return reinterpret_cast<LRESULT>(SetImage(IMAGE_ICON, reinterpret_cast<HANDLE>(wParam)));
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(GetImage(IMAGE_ICON));
    case STM_SETIMAGE:
        return reinterpret_cast<LRESULT>(SetImage(static_cast<int>(wParam), reinterpret_cast<HANDLE>(lParam)));
    case STM_GETIMAGE:
        return reinterpret_cast<LRESULT>(GetImage(static_cast<int>(wParam)));
    default:
        return CQxDlgItemWindowless::SendItemMessage(msg, wParam, lParam);
    }
}

void CQxWindowlessStatic::Paint(HDC dc, const RECT& paint) {
    if (!NeedsPaint(dc, paint))
        return;
    DWORD type = m_dwStyle & kStaticTypeMask;
    RECT rc = m_rect;
    switch (type) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: {
        // Without a font of its own the item uses whatever font the DC already has, and there is
        // nothing to restore.
        HGDIOBJ oldFont = m_hFont ? ::SelectObject(dc, m_hFont) : nullptr;
        FillItemBackground(dc, rc);
        DrawItemText(dc, rc, StaticTextFormat(m_dwStyle));
        if (oldFont)
            ::SelectObject(dc, oldFont);
        break;
    }
    case SS_ICON:
        PaintIcon(dc);
        break;
    case SS_BLACKRECT:
        ::FillRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        break;
    case SS_GRAYRECT:
        ::FillRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
        break;
    case SS_WHITERECT:
        ::FillRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        break;
    case SS_BLACKFRAME:
        ::FrameRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        break;
    case SS_GRAYFRAME:
        ::FrameRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
        break;
    case SS_WHITEFRAME:
        ::FrameRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        break;
    case SS_ETCHEDHORZ:
        ::DrawEdge(dc, &rc, EDGE_ETCHED, BF_TOP);
        break;
    case SS_ETCHEDVERT:
        ::DrawEdge(dc, &rc, EDGE_ETCHED, BF_LEFT);
        break;
    case SS_ETCHEDFRAME:
        ::DrawEdge(dc, &rc, EDGE_ETCHED, BF_RECT);
        break;
    case SS_BITMAP:
        PaintBitmap(dc);
        break;
    default:
        // Types without a case here draw nothing.
        break;
    }
}

void CQxWindowlessStatic::PaintIcon(HDC dc) const {
    if (m_nImageType != IMAGE_ICON || !m_hImage)
        return;
    auto icon = static_cast<HICON>(m_hImage);
    POINT at = {m_rect.left, m_rect.top};
    if (m_dwStyle & SS_CENTERIMAGE) {
        SIZE size = IconSize(icon);
        // In a 100 pixel wide item a 32 pixel icon starts (100 - 32) / 2 = 34 pixels from the left
        // edge.
        at.x += (m_rect.right - m_rect.left - size.cx) / 2;
        at.y += (m_rect.bottom - m_rect.top - size.cy) / 2;
    }
    ::DrawIcon(dc, at.x, at.y, icon);
}

void CQxWindowlessStatic::PaintBitmap(HDC dc) const {
    if (m_nImageType != IMAGE_BITMAP || !m_hImage)
        return;
    ::FillRect(dc, &m_rect, ::GetSysColorBrush(COLOR_BTNFACE));
    BITMAP bm = {};
    // If the bitmap can't be read, the button-face background has already been filled and is all
    // that shows.
    if (!::GetObjectW(m_hImage, sizeof bm, &bm))
        return;
    HDC memory = ::CreateCompatibleDC(dc);
    if (!memory)
        return;
    HGDIOBJ old = ::SelectObject(memory, m_hImage);
    POINT at = {m_rect.left, m_rect.top};
    if (m_dwStyle & SS_CENTERIMAGE) {
        // A bitmap larger than the item gives a negative offset, so it sticks out on both sides:
        // 20 - 32 = -12 starts it 6 pixels left of the item.
        at.x += (m_rect.right - m_rect.left - bm.bmWidth) / 2;
        at.y += (m_rect.bottom - m_rect.top - bm.bmHeight) / 2;
    }
    if (m_dwExStyle & WS_EX_TRANSPARENT) {
        ::BitBlt(dc, at.x, at.y, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCAND);
        ::BitBlt(dc, at.x, at.y, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCPAINT);
    } else {
        ::BitBlt(dc, at.x, at.y, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
    }
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
}
