/*
 * Fills the label's single bitmap from a resource id or a handle and repaints when asked; the
 * drawing itself is left to CQNLabel.
 */
#include "controls/dialog/buttons/QNBitmapLabel.h"

FW_IMPLEMENT_DYNAMIC(CQNBitmapLabel, CQNLabel)

BOOL CQNBitmapLabel::SetBitmap(WORD id, BOOL redraw) {
    if (!m_bitmap.Load(id, (m_nStyle & kSysColor) != 0))
        return FALSE;
    if (redraw && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return TRUE;
}

HBITMAP CQNBitmapLabel::SetBitmapHandle(HBITMAP bitmap, BOOL redraw, BOOL owned) {
    bool changed = false;
    // TakeHandle reports through changed, and without a change no repaint is requested.
    HBITMAP previous = m_bitmap.TakeHandle(bitmap, owned != FALSE, changed);
    if (changed && redraw && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return previous;
}

LRESULT CQNBitmapLabel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case BM_SETIMAGE:
        // The low word of lParam is a resource id here, not a bitmap handle, and the result is
        // SetBitmap's BOOL.
        return SetBitmap(LOWORD(lParam), TRUE);
    case WM_SYSCOLORCHANGE:
        OnSysColorChange();
        if ((m_nStyle & kSysColor) && m_bitmap.ReloadSysColor())
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    default:
        return CQNLabel::WindowProc(msg, wParam, lParam);
    }
}
