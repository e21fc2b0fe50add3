/*
 * Draws one tab of an owner-drawn tab control from the control's current text, image, selection
 * and enabled state. The owner attaches the control first and passes on its draw requests; without
 * a control nothing is drawn. Colours and fonts are public fields read at each draw, so a change
 * shows at the next repaint. The device context is saved at the start and restored at the end,
 * which undoes every font, colour and mode chosen between.
 */
#include "services/panes/PanelTabCtrl.h"

#include <string>

CPanelTabCtrl::CPanelTabCtrl()
    : m_textColour{::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_GRAYTEXT)},
      m_textBackground{kNoColour, kNoColour, kNoColour},
      m_fillColour{::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNFACE)} {}

CPanelTabCtrl::~CPanelTabCtrl() = default;

HIMAGELIST CPanelTabCtrl::GetImageList() const {
    return m_tabs ? reinterpret_cast<HIMAGELIST>(::SendMessageW(m_tabs, TCM_GETIMAGELIST, 0, 0)) : nullptr;
}

void CPanelTabCtrl::DrawItem(const DRAWITEMSTRUCT& item) const {
    const int index = static_cast<int>(item.itemID);
    // An itemID of -1, which Windows uses for no item, becomes a negative index here.
    if (index < 0 || !m_tabs)
        return;
    wchar_t text[256] = {};
    TCITEMW tab{};
    tab.mask = TCIF_TEXT | TCIF_IMAGE;
    tab.pszText = text;
    tab.cchTextMax = 256;
    if (!::SendMessageW(m_tabs, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tab)))
        return;
    const bool selected = index == static_cast<int>(::SendMessageW(m_tabs, TCM_GETCURSEL, 0, 0));
    const bool enabled = ::IsWindowEnabled(m_tabs) != FALSE;
    // Fill and lettering are chosen apart: a disabled control shares one fill, while its selected
    // tab still keeps its own font and text background.
    const State fill = !enabled ? kDisabled : selected ? kSelected : kUnselected;
    const State letters = selected ? kSelected : kUnselected;

    HDC dc = item.hDC;
    const int saved = ::SaveDC(dc);
    RECT rect = item.rcItem;
    const int edge = ::GetSystemMetrics(SM_CYEDGE);
    rect.top += edge;
    ::SetBkMode(dc, TRANSPARENT);
    HBRUSH brush = ::CreateSolidBrush(m_fillColour[fill]);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);

    // Either font may be null; the control's own font then serves, and if that is null too, the
    // font already in the DC stays.
    HFONT font = selected ? m_selectedFont : m_font;
    if (!font)
        font = reinterpret_cast<HFONT>(::SendMessageW(m_tabs, WM_GETFONT, 0, 0));
    if (font)
        ::SelectObject(dc, font);
    if (HIMAGELIST images = GetImageList(); images && tab.iImage >= 0) {
        // The image stands one blank in from the left, measured in the font just selected. The
        // text is then centred in what remains to the right of the image.
        SIZE blank{};
        ::GetTextExtentPoint32W(dc, L" ", 1, &blank);
        rect.left += blank.cx;
        int width = 0, height = 0;
        ::ImageList_GetIconSize(images, &width, &height);
        ::ImageList_Draw(images, tab.iImage, dc, rect.left, rect.top, ILD_TRANSPARENT);
        rect.left += width;
    }
    ::SetTextColor(dc, enabled ? m_textColour[letters] : ::GetSysColor(COLOR_GRAYTEXT));
    if (m_textBackground[letters] != kNoColour) {
        ::SetBkMode(dc, OPAQUE);
        ::SetBkColor(dc, m_textBackground[letters]);
    }
    if (selected) {
        // Takes back the edge added above, so that the selected text is centred over the tab's
        // full height.
        rect.top -= edge;
        ::DrawTextW(dc, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    } else {
        ::DrawTextW(dc, text, -1, &rect, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
    }
    ::RestoreDC(dc, saved);
}
