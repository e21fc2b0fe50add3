#include "print/PrintDlg.h"

#include <cwchar>

#include "uilib/dialog/QxMessageBox.h"

namespace {
constexpr std::uint32_t kCopiesOutOfRange = 0x0F80F100;
}  // namespace

bool CPrintDlg::OnInitDialog()
{
    SetDlgItemInt(dialog_, kCopiesBox, 1, FALSE);
    wchar_t text[64];
    std::swprintf(text, 64, L"部  (1～%d)", kMaxCopies);
    SetDlgItemTextW(dialog_, kCopiesText, text);
    return true;
}

bool CPrintDlg::ValidateOwn(CardPrintChoice& choice, INT_PTR&)
{
    choice.copies = Number(kCopiesBox);
    if (choice.copies < 1 || choice.copies > kMaxCopies) {
        ShowErrorCode(kCopiesOutOfRange);
        return false;
    }
    return true;
}
