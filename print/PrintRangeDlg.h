#pragma once
// CPrintRangeDlg: the print dialog of front and back together (template
// 2269, "印刷"): the shared choices on the left, the printer's two-sided
// option page on the right. Each card prints once, so there is no copy
// count. On OK the device modes the page worked on are the run's.
#include <memory>

#include "print/DuplexPropertiesPage.h"
#include "print/PrintDialogBase.h"

class CPrintRangeDlg final : public CPrintDialogBase {
public:
    static constexpr UINT kTemplate = 2269;
    enum : int { kPageFrame = 9659, kOneCopyText = 9658 };

    CPrintRangeDlg(HWND parent, bool hasFrames) : CPrintDialogBase(kTemplate, parent, hasFrames) {}

    // The printer and its two device modes; before Run.
    void AttachPrinter(const BothSidesPrinter& printer) { printer_ = printer; }
    // The printer with the device modes to print with (after IDOK).
    const BothSidesPrinter& Printer() const { return printer_; }
    // Whether the cards have margins (the page asks before borderless printing).
    void SetMarginsPresent(bool present) { marginsPresent_ = present; }

private:
    bool OnInitDialog() override;
    bool ValidateOwn(CardPrintChoice& choice, INT_PTR& endWith) override;

    BothSidesPrinter printer_;
    std::unique_ptr<CDuplexPropertiesPage> page_;
    bool marginsPresent_ = false;
    bool borderlessOn_ = false;  // no page of a printer maker here turns it on
    bool clearMargins_ = false;  // asked only with borderless printing on
};
