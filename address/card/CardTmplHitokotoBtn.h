#pragma once
// CCardTmplHitokotoBtn: the 送受記録 button under the greeting panel's
// greeting; it asks the panel for the reference page in its place.
#include "address/card/CardChild.h"

class CCardTmplHitokotoBtn : public CCardChild {
public:
    static constexpr int kTemplateId = 7008;
    static constexpr int kRecordButton = 16435;

    // Shows nothing of the record.
    bool LoadRecord(int) override { return true; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
