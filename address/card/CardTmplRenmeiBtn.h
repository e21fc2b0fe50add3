#pragma once
// CCardTmplRenmeiBtn: the first joint name with its honorific and print
// toggle, and the button that shows or hides the other joint names. A
// company address has no room for joint names: the row and the button go.
#include "address/card/CardChild.h"

class CCardTmplRenmeiBtn : public CCardChild {
public:
    static constexpr int kTemplateId = 1029;
    static constexpr int kShowButton = 16435;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowRow();
};
