/*
 * Makes the tab control owner-drawn, whether it is created or subclassed, and paints each tab from
 * per-case colours and two fonts. PreSubclassWindow and WM_CREATE set the style without which
 * Windows asks for no drawing. DrawItem then picks one case, which indexes the colour tables and
 * decides the font and the text's place.
 */
#include "controls/dialog/windows/ColorTabCtrl.h"

#include <string>

FW_IMPLEMENT_DYNAMIC(CColorTabCtrl, CFwTabCtrl)

CColorTabCtrl::~CColorTabCtrl() { SetFonts(nullptr, nullptr); }

// Takes over both handles and deletes the ones they replace; a font passed again for its own place
// is kept. The destructor passes nulls to delete what is left.
void CColorTabCtrl::SetFonts(HFONT selected, HFONT other) {
    if (m_hSelectedFont && m_hSelectedFont != selected)
        ::DeleteObject(m_hSelectedFont);
    if (m_hOtherFont && m_hOtherFont != other)
        ::DeleteObject(m_hOtherFont);
    m_hSelectedFont = selected;
    m_hOtherFont = other;
}

void CColorTabCtrl::PreSubclassWindow() {
    CFwTabCtrl::PreSubclassWindow();
    ModifyStyle(0, TCS_OWNERDRAWFIXED);
}

void CColorTabCtrl::DrawItem(LPDRAWITEMSTRUCT item) {
    HDC dc = item->hDC;
    int index = static_cast<int>(item->itemID);
    // Disabled comes first, so the selected tab of a disabled control also goes without its own
    // font and raised text.
    Case which = !IsWindowEnabled() ? kDisabled : index == GetCurSel() ? kSelected : kOther;
    RECT rc = item->rcItem;
    HBRUSH face = ::CreateSolidBrush(m_face[which]);
    ::FillRect(dc, &rc, face);
    ::DeleteObject(face);

    wchar_t text[256] = {};
    TCITEMW tab = {};
    tab.mask = TCIF_TEXT | TCIF_IMAGE;
    tab.pszText = text;
    tab.cchTextMax = 255;
    ::SendMessageW(m_hWnd, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tab));
    HFONT font = which == kSelected ? m_hSelectedFont : m_hOtherFont;
    HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
    SIZE space = {};
    ::GetTextExtentPoint32W(dc, L" ", 1, &space);
    auto images = reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST));
    if (images && tab.iImage >= 0) {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(images, &cx, &cy);
        // A space and the image take their width from the left; the text is centred in what
        // remains.
        rc.left += space.cx;
        ::ImageList_Draw(images, tab.iImage, dc, rc.left, rc.top + (rc.bottom - rc.top - cy) / 2, ILD_TRANSPARENT);
        rc.left += cx;
    }
    COLORREF oldText = ::SetTextColor(dc, m_text[which]);
    int oldMode = ::GetBkMode(dc);
    COLORREF oldBack = ::GetBkColor(dc);
    if (m_textBack[which] == kKeepBackground) {
        ::SetBkMode(dc, TRANSPARENT);
    } else {
        ::SetBkMode(dc, OPAQUE);
        ::SetBkColor(dc, m_textBack[which]);
    }
    if (which == kSelected) {
        ::OffsetRect(&rc, 0, -::GetSystemMetrics(SM_CYEDGE));
        ::DrawTextW(dc, text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
        ::DrawTextW(dc, text, -1, &rc, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
    }
    ::SetTextColor(dc, oldText);
    ::SetBkColor(dc, oldBack);
    ::SetBkMode(dc, oldMode);
    if (oldFont)
        ::SelectObject(dc, oldFont);
}

LRESULT CColorTabCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        ModifyStyle(0, TCS_OWNERDRAWFIXED);
        // The creation data is changed as well, so that what reads it later in this message sees
        // the style.
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        create->style |= TCS_OWNERDRAWFIXED;
    }
    return CFwTabCtrl::WindowProc(msg, wParam, lParam);
}
