#pragma once
// CQNLineStyleSelect ("QNLineStyleSelect10"): the drop-down form of the
// line-style list. Events: 1 the list is about to open, 4 (old, new)
// another style became current, 6 the caption row became current, 5
// (index, accepted) the list closed, once per opening.
#include "controls/list/QNLineStyleBase.h"

class CQNLineStyleSelect : public CQNLineStyleBase {
    FW_DECLARE_DYNAMIC(CQNLineStyleSelect)
public:
    enum : DISPID { kEventDropDown = 1, kEventChange = 4, kEventClosed = 5, kEventCaption = 6 };
    CQNLineStyleSelect() : CQNLineStyleBase(true, kEventChange, kEventCaption, 0x10001) {}
    void LoadProperties(CFwPropExchange* px) override { LoadLineStyleProperties(px); }

protected:
    bool OnCommandCode(UINT code) override;

private:
    bool m_bClosed = false;
};
