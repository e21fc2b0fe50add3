#pragma once
// CQNDecorationPatternSelect ("QNDecorationPatternSelect10"): the drop-down
// form of the decoration-pattern list. Events: 1 (index) the current row
// changed, 5 the list is about to open, 4 (index, changed) the list closed
// with a row selected; changed is true after Enter, and after Escape only
// when the row differs from the one the list opened on.
#include "controls/list/QNDecorationPatternBase.h"

class CQNDecorationPatternSelect : public CQNDecorationPatternBase {
    FW_DECLARE_DYNAMIC(CQNDecorationPatternSelect)
public:
    enum : DISPID { kEventClosed = 4, kEventDropDown = 5 };

    CQNDecorationPatternSelect() : CQNDecorationPatternBase(true) { m_nLast = 1; }
    void LoadProperties(CFwPropExchange* px) override;

protected:
    void SetCurrentIndex(long n) override;
    bool OnCommandCode(UINT code) override;

private:
    void SelectionChanged();

    int m_nDropPosition = -1;  // the row the list opened on
    int m_nClosing = 2;        // 2 open or never closed, 0 closed taking, 1 closed cancelling
};
