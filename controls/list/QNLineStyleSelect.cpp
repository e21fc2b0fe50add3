/*
 * Turns the combo box's notification codes into the control's events, with m_bClosed keeping the
 * closing event to one per opening.
 */
#include "controls/list/QNLineStyleSelect.h"
#include "uilib/controls/DispatchParams.h"

FW_IMPLEMENT_DYNAMIC(CQNLineStyleSelect, CQNLineStyleBase)

namespace {
}  // namespace

bool CQNLineStyleSelect::OnCommandCode(UINT code) {
    switch (code) {
    case CBN_SELCHANGE:
        ReportChange();
        return true;
    case CBN_DROPDOWN:
        m_bClosed = false;
        m_xDispatch.FireEvent(kEventDropDown, kNoParams);
        return true;
    case CBN_SELENDOK:
    case CBN_SELENDCANCEL:
        // The drop-down code clears the flag, so a second end code before the next opening fires
        // nothing.
        if (!m_bClosed) {
            m_bClosed = true;
            m_xDispatch.FireEvent(kEventClosed, kI4Bool, static_cast<long>(CurSel() + 1),
                                  code == CBN_SELENDOK ? VARIANT_TRUE : VARIANT_FALSE);
        }
        return true;
    default:
        return false;
    }
}
