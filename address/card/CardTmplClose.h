#pragma once
// CCardTmplClose: the strip at the bottom of the floating card with its
// 閉じる button.
#include "address/card/CardChild.h"

class CCardTmplClose : public CCardChild {
public:
    static constexpr int kTemplateId = 7009;
    static constexpr int kClose = 16685;

    // Shows nothing of the record.
    bool LoadRecord(int) override { return true; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
