/*
 * Turns the combo box's notifications and index assignments into change, drop-down and closed
 * events. Both routes compare the selected row with m_nLast, so a row already reported isn't
 * reported again. SelectionChanged leaves m_nDropPosition alone while the list is open, which lets
 * a cancelled close tell whether the row moved.
 */
#include "controls/list/QNDecorationPatternSelect.h"
#include "uilib/controls/DispatchParams.h"

#include "framework/FwPropExchange.h"

FW_IMPLEMENT_DYNAMIC(CQNDecorationPatternSelect, CQNDecorationPatternBase)

namespace {
}  // namespace

void CQNDecorationPatternSelect::SetCurrentIndex(long n) {
    // n is 1-based: 3 selects row 2, and 0 clears the selection without an event.
    if (n < 0 || n > m_items.GetSize())
        return;
    SetCurSel(static_cast<int>(n) - 1);
    int row = CurSel();
    if (row != -1 && row != m_nLast)
        FireChange(row);
    m_nLast = row;
    m_nDropPosition = row;
}

void CQNDecorationPatternSelect::SelectionChanged() {
    int row = CurSel();
    if (row == -1 || row == m_nLast)
        return;
    FireChange(row);
    m_nLast = row;
    if (!IsDroppedDown())
        m_nDropPosition = row;
}

bool CQNDecorationPatternSelect::OnCommandCode(UINT code) {
    switch (code) {
    case CBN_SELCHANGE:
        SelectionChanged();
        return true;
    case CBN_DROPDOWN:
        m_nClosing = 2;
        m_xDispatch.FireEvent(kEventDropDown, kNoParams);
        return true;
    case CBN_SELENDOK:
    case CBN_SELENDCANCEL: {
        bool ok = code == CBN_SELENDOK;
        SelectionChanged();
        // m_nClosing drops a close that directly follows one of the other kind: after a cancel it
        // is 1, so an OK fires nothing until CBN_DROPDOWN sets 2.
        if (CurSel() != -1 && IsDroppedDown() && m_nClosing != (ok ? 1 : 0)) {
            bool changed = ok || m_nLast != m_nDropPosition;
            m_xDispatch.FireEvent(kEventClosed, kI4Bool, static_cast<long>(m_nLast + 1),
                                  changed ? VARIANT_TRUE : VARIANT_FALSE);
        }
        m_nClosing = ok ? 0 : 1;
        m_nDropPosition = m_nLast;
        return true;
    }
    default:
        return false;
    }
}

void CQNDecorationPatternSelect::LoadProperties(CFwPropExchange* px) {
    DWORD version = 0x10002;
    px->ExchangeVersion(version, 0x10002, TRUE);
    CQNDecorationPatternBase::LoadProperties(px);
}
