/*
 * Completes the pattern base for the list box form: the program's SetCurrentIndex and the user's
 * LBN_SELCHANGE both report through FireChange and share m_nLast, so the same row is not reported
 * twice running.
 */
#include "controls/list/QNDecorationPatternList.h"

#include "framework/FwPropExchange.h"

FW_IMPLEMENT_DYNAMIC(CQNDecorationPatternList, CQNDecorationPatternBase)

void CQNDecorationPatternList::SetCurrentIndex(long n) {
    if (n < 0 || n > m_items.GetSize())
        return;
    // Zero clears the selection, for which a list box returns an error code even on success.
    if (!SetCurSel(static_cast<int>(n) - 1) && n != 0)
        return;
    if (n - 1 != m_nLast) {
        FireChange(static_cast<int>(n) - 1);
        m_nLast = static_cast<int>(n) - 1;
    }
}

bool CQNDecorationPatternList::OnCommandCode(UINT code) {
    if (code != LBN_SELCHANGE)
        return false;
    int row = CurSel();
    if (row != -1 && row != m_nLast) {
        FireChange(row);
        m_nLast = row;
    }
    return true;
}

void CQNDecorationPatternList::LoadProperties(CFwPropExchange* px) {
    DWORD version = 0x10001;
    px->ExchangeVersion(version, 0x10001, TRUE);
    CQNDecorationPatternBase::LoadProperties(px);
}
