#pragma once
// CQNDecorationPatternList ("QNDecorationPatternList10"): a list box of
// drawn decoration samples, one row per entry of the item array it is
// handed. Event 1 (index) when the current row changes.
#include "controls/list/QNDecorationPatternBase.h"

class CQNDecorationPatternList : public CQNDecorationPatternBase {
    FW_DECLARE_DYNAMIC(CQNDecorationPatternList)
public:
    CQNDecorationPatternList() : CQNDecorationPatternBase(false) {}
    void LoadProperties(CFwPropExchange* px) override;

protected:
    void SetCurrentIndex(long n) override;
    bool OnCommandCode(UINT code) override;
};
