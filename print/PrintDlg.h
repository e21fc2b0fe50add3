#pragma once
// CPrintDlg: the print dialog (template 2061, "印刷") of one card document:
// the shared choices and the number of copies.
#include "print/PrintDialogBase.h"

class CPrintDlg final : public CPrintDialogBase {
public:
    static constexpr UINT kTemplate = 2061;
    enum : int { kCopiesBox = 2123, kCopiesText = 2135 };
    static constexpr int kMaxCopies = 999;

    CPrintDlg(HWND parent, bool hasFrames) : CPrintDialogBase(kTemplate, parent, hasFrames) {}

private:
    bool OnInitDialog() override;
    bool ValidateOwn(CardPrintChoice& choice, INT_PTR& endWith) override;
};
