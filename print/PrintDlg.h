#pragma once
// CPrintDlg: the print dialog (template 2061, "印刷") of one card document:
// the shared choices, the number of copies and, for label sheets and
// four-up postcards, the label to start on and the print order. Its check
// box 印刷範囲からはみ出す枠を確認する shows and sets whether printing asks
// about frames outside the printable area (for as long as the program runs).
#include "print/PaperPrintLayout.h"
#include "print/PrintDialogBase.h"

class CPrintDlg final : public CPrintDialogBase {
public:
    static constexpr UINT kTemplate = 2061;
    enum : int {
        kCopiesBox = 2123, kCopiesText = 2135, kTackBox = 2124, kTackRange = 2136, kTackGroup = 2131,
        kTackLabel = 9258, kOrderCombo = 2128, kOrderLabel = 2129, kWarnOutside = 2137,
    };
    static constexpr int kMaxCopies = 999;
    // The copy box's limit from the printer's: a printer that says 1 (or
    // cannot say) still prints up to kMaxCopies one after the other.
    static int CopiesLimit(int printerMaxCopies) { return printerMaxCopies <= 1 ? kMaxCopies : printerMaxCopies; }

    // doc: the card document printed (its paper decides the tack-seal part).
    CPrintDlg(HWND parent, PCXDOC doc, bool hasFrames) : CPrintDialogBase(kTemplate, parent, hasFrames), doc_(doc) {}

private:
    bool OnInitDialog() override;
    bool ValidateOwn(CardPrintChoice& choice, INT_PTR& endWith) override;
    void OnRangeChanged(int range) override;
    // Hides the tack-seal group and closes the gap it leaves.
    void RemoveTackGroup();

    PCXDOC doc_;
    PaperPrintLayout paper_;
    int side_ = 0;
    int direction_ = 0;
    int maxCopies_ = kMaxCopies;
};
