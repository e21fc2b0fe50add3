/*
 * Reports selection, opening and closing of a font drop-down and widens its list as names arrive.
 * m_nDropIndex is the 0-based row a close settles on and m_nCurrent the 1-based row last reported;
 * a close reports any difference before its own event. Opening sets m_nClosing to 2, so a cancel
 * directly after an acceptance, or the reverse, fires no second closed event.
 */
#include "controls/list/QNFontInformationSelect.h"
#include "uilib/controls/DispatchParams.h"

#include "uilib/text/WideString.h"

FW_IMPLEMENT_DYNAMIC(CQNFontInformationSelect, CQNFontInformationBase)

namespace {
}  // namespace

void CQNFontInformationSelect::Reset() {
    CQNFontInformationBase::Reset();
    // Forgetting the width lets the next name set it afresh, even to a smaller one.
    m_nWidest = 0;
    m_nDropIndex = -1;
    m_nClosing = 2;
}

void CQNFontInformationSelect::OnNameAdded(const std::wstring& name) {
    HDC dc = ::GetDC(m_hWnd);
    if (!dc)
        return;
    auto font = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
    HGDIOBJ old = ::SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, name.c_str(), static_cast<int>(name.size()), &extent);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    int rowHeight = static_cast<int>(::SendMessageW(m_hWnd, CB_GETITEMHEIGHT, 0, 0));
    // The row height leaves room for the glyph's square: a name 120 wide in rows 16 high needs
    // 138.
    int width = extent.cx + rowHeight + 2;
    // The new row is already counted, so the scroll bar's width is added from the first name that
    // overflows the list.
    if (RowCount() > m_nVisibleRows)
        width += ::GetSystemMetrics(SM_CXVSCROLL);
    if (width > m_nWidest) {
        m_nWidest = width;
        ::SendMessageW(m_hWnd, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
    }
}

bool CQNFontInformationSelect::OnCommandCode(UINT code) {
    switch (code) {
    case CBN_SELCHANGE:
        SelectionChanged();
        // Moves along with the selection, so a later cancel settles on this row.
        m_nDropIndex = m_nCurrent - 1;
        return true;
    case CBN_DROPDOWN:
        m_nDropIndex = m_nCurrent - 1;
        m_nClosing = 2;
        m_xDispatch.FireEvent(kEventDropDown, kNoParams);
        return true;
    case CBN_SELENDOK: {
        // Right after an opening the control's selection is taken; after an earlier close the
        // stored row stands.
        if (m_nClosing == 2)
            m_nDropIndex = CurSel();
        std::wstring name = m_nDropIndex != -1 ? RowText(m_nDropIndex) : std::wstring();
        if (m_nDropIndex + 1 != m_nCurrent) {
            m_nCurrent = m_nDropIndex + 1;
            FireChange(m_nCurrent, name);
        }
        if (m_nCurrent != 0 && IsDroppedDown() && m_nClosing != 1)
            m_xDispatch.FireEvent(kEventClosed, kI4TextBool, static_cast<long>(m_nCurrent), WideToCp932(name).c_str(),
                                  VARIANT_TRUE);
        m_nClosing = 0;
        return true;
    }
    case CBN_SELENDCANCEL: {
        std::wstring name;
        if (m_nDropIndex != -1) {
            name = RowText(m_nDropIndex);
            int row = FindRowPrefix(name);
            SetCurSel(row);
            if (row + 1 != m_nCurrent) {
                m_nCurrent = row + 1;
                FireChange(m_nCurrent, name);
            }
        }
        if (m_nCurrent != 0 && IsDroppedDown() && m_nClosing != 0)
            m_xDispatch.FireEvent(kEventClosed, kI4TextBool, static_cast<long>(m_nCurrent), WideToCp932(name).c_str(),
                                  VARIANT_FALSE);
        m_nClosing = 1;
        return true;
    }
    default:
        return false;
    }
}
