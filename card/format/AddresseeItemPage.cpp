/*
 * Shows three layout groups of the owner's working record and writes edits back, with m_refreshing
 * keeping Refresh's own control changes from counting as edits.
 */
#include "card/format/AddresseeItemPage.h"

void CAddresseeItemPage::Refresh() {
    if (!m_window)
        return;
    m_refreshing = true;
    layoutgroup::Show(m_window, kGroups, m_owner.WorkingRecord());
    m_refreshing = false;
}

void CAddresseeItemPage::OnCommand(int id, int code) {
    if (PassOkOrCancel(m_owner, id))
        return;
    if (!m_refreshing && layoutgroup::Take(m_window, kGroups, id, code, m_owner.WorkingRecord()))
        m_owner.LayoutChanged();
}
