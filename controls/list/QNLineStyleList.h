#pragma once
// CQNLineStyleList ("QNLineStyleList10"): a list box of line samples.
// Events: 2 (old, new) another style became current, 3 the caption row
// "なし" became current. In the user mode its last row is "新規作成".
#include "controls/list/QNLineStyleBase.h"

class CQNLineStyleList : public CQNLineStyleBase {
    FW_DECLARE_DYNAMIC(CQNLineStyleList)
public:
    enum : DISPID { kEventChange = 2, kEventCaption = 3 };
    CQNLineStyleList() : CQNLineStyleBase(false, kEventChange, kEventCaption, 0x10002) {}
    void LoadProperties(CFwPropExchange* px) override { LoadLineStyleProperties(px); }

protected:
    void MeasureItem(MEASUREITEMSTRUCT& item) override;
    bool OnCommandCode(UINT code) override;
};
