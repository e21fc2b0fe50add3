/*
 * Sets the printer's two-sided option page into the print dialog and lets that page's answer
 * decide whether the choices are accepted.
 */
#include "print/PrintRangeDlg.h"

namespace {
constexpr std::uint32_t kNoMemory = 0x0F80000A;
}  // namespace

bool CPrintRangeDlg::OnInitDialog()
{
    page_ = std::make_unique<CDuplexPropertiesPage>(printer_.device);
    page_->Attach(borderlessOn_, marginsPresent_);
    if (!page_->Create(dialog_, kPageFrame)) {
        pendingError_ = kNoMemory;
        return false;
    }
    return true;
}

bool CPrintRangeDlg::ValidateOwn(CardPrintChoice& choice, INT_PTR& endWith)
{
    // Answer 1 ends with IDCANCEL, 2 refuses without setting endWith; other answers, or no page,
    // accept.
    switch (page_ ? page_->Confirm(clearMargins_) : 0) {
    case 1:
        endWith = IDCANCEL;
        return false;
    case 2:
        return false;
    default:
        break;
    }
    choice.copies = 1;
    return true;
}
