/*
 * Gives CQNLabel a picture taken from a bitmap resource: SetDib stores the bitmap pointer and
 * builds the matching palette, and PaintPicture draws the two together. The palette belongs to the
 * label and is deleted with it or when the picture is replaced; the bitmap pointer is only
 * dropped.
 */
#include "controls/dialog/buttons/QNDIBLabel.h"

#include "controls/dialog/buttons/DibDrawing.h"

FW_IMPLEMENT_DYNAMIC(CQNDIBLabel, CQNLabel)

CQNDIBLabel::~CQNDIBLabel() {
    m_pDib = nullptr;
    if (m_hPalette)
        ::DeleteObject(m_hPalette);
}

void CQNDIBLabel::SetLabelStyle(DWORD style, BOOL redraw) {
    // Values from 256 up are ignored, which also keeps out kSysColor (0x100).
    if (style < 256)
        SetStyle(style, redraw, TRUE);
}

BOOL CQNDIBLabel::SetDib(WORD id, BOOL redraw) {
    const BITMAPINFOHEADER* dib = nullptr;
    if (id) {
        // The old picture and palette stay in place when the load fails.
        dib = LoadDibResource(id);
        if (!dib)
            return FALSE;
    }
    m_pDib = dib;
    if (m_hPalette)
        ::DeleteObject(m_hPalette);
    m_hPalette = CreateDibPalette(dib);
    if (redraw && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return TRUE;
}

UINT CQNDIBLabel::DrawFlags() const {
    UINT flags = (m_nStyle & kStretch) ? 3u : 2u;
    if (m_nStyle & kMaskStrip)
        flags |= kDibMaskStrip;
    if (::GetParent(m_hWnd) != ::GetForegroundWindow())
        flags |= kDibBackgroundPalette;
    return flags;
}

void CQNDIBLabel::PaintPicture(HDC dc, const RECT& client) {
    // The base has already filled the background, so returning here shows an empty label.
    if (!m_pDib || (m_nStyle & kBlank))
        return;
    RECT target = PictureRect(client, DibSize(m_pDib, (m_nStyle & kMaskStrip) != 0), m_nStyle);
    DrawDib(dc, target, m_pDib, m_hPalette, DrawFlags());
}

LRESULT CQNDIBLabel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case BM_SETIMAGE:
        return SetDib(LOWORD(lParam), TRUE);
    case WM_PALETTECHANGED:
        // A palette change caused by this label itself must not trigger another repaint.
        if (reinterpret_cast<HWND>(wParam) != m_hWnd)
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return Default(msg, wParam, lParam);
    default:
        return CQNLabel::WindowProc(msg, wParam, lParam);
    }
}
