/*
 * Keeps a list of bitmaps and shows the one at m_nCurrent, counted from 1. GetLabelBitmap feeds
 * that entry to the base's painting. While the list has entries, m_nCurrent lies between 1 and the
 * count; RemoveAll sets it back to 1, ready for the next first entry.
 */
#include "controls/dialog/buttons/QNMultiBitmapLabel.h"

#include <algorithm>

FW_IMPLEMENT_DYNAMIC(CQNMultiBitmapLabel, CQNLabel)

void CQNMultiBitmapLabel::Append(QxControlBitmap entry, BOOL redraw) {
    if (m_entries.empty())
        m_entries.reserve(10);
    m_entries.push_back(entry);
    // Holds only when the list was empty: the first entry makes the count 1, equal to m_nCurrent.
    // Later entries are not on show and need no repaint.
    if (redraw && m_hWnd && GetCount() == m_nCurrent)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

BOOL CQNMultiBitmapLabel::AddBitmap(WORD id, BOOL redraw) {
    QxControlBitmap entry;
    if (!entry.Load(id, (m_nStyle & kSysColor) != 0))
        return FALSE;
    Append(entry, redraw);
    return TRUE;
}

void CQNMultiBitmapLabel::AddBitmapHandle(HBITMAP bitmap, BOOL redraw, BOOL owned) {
    QxControlBitmap entry;
    entry.bitmap = bitmap;
    entry.owned = owned != FALSE;
    Append(entry, redraw);
}

BOOL CQNMultiBitmapLabel::RemoveAll(BOOL redraw) {
    for (QxControlBitmap& entry : m_entries)
        entry.Release();
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_nCurrent = 1;
    if (redraw && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return TRUE;
}

void CQNMultiBitmapLabel::SetCurrent(int index, BOOL redraw) {
    // Also ignores the index already shown, which avoids a needless repaint.
    if (index == m_nCurrent || index <= 0 || index > GetCount())
        return;
    m_nCurrent = index;
    if (redraw && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

HBITMAP CQNMultiBitmapLabel::GetBitmapAt(int index) const {
    return index >= 1 && index <= GetCount() ? m_entries[static_cast<size_t>(index - 1)].bitmap : nullptr;
}

LRESULT CQNMultiBitmapLabel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case BM_SETIMAGE: {
        // The two low words are the ends of an inclusive range of resource ids, in either order:
        // 105 and 101 add 101 to 105.
        WORD first = std::min(LOWORD(wParam), LOWORD(lParam)), last = std::max(LOWORD(wParam), LOWORD(lParam));
        BOOL all = TRUE;
        // A UINT counter lets the loop end when last is 65535, where a WORD would wrap to 0. An id
        // that fails is skipped and turns the result to FALSE.
        for (UINT id = first; id <= last; ++id)
            if (!AddBitmap(static_cast<WORD>(id), TRUE))
                all = FALSE;
        return all;
    }
    case WM_SYSCOLORCHANGE: {
        OnSysColorChange();
        bool reloaded = false;
        // The reload stands left of the || so that it runs for each entry, even after one has
        // succeeded.
        if (m_nStyle & kSysColor)
            for (QxControlBitmap& entry : m_entries)
                reloaded = entry.ReloadSysColor() || reloaded;
        if (reloaded)
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    }
    default:
        return CQNLabel::WindowProc(msg, wParam, lParam);
    }
}
