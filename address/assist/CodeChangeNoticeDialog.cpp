#include "address/assist/CodeChangeNoticeDialog.h"

#include "address/assist/RunNotice.h"

bool CCodeChangeNoticeDlg::s_doNotShow = false;

std::wstring CCodeChangeNoticeDlg::NumbersLine(const std::wstring& oldNumber, const std::wstring& newNumber) {
    return L"「" + oldNumber + L"」\u3000→\u3000「" + newNumber + L"」";
}

INT_PTR CCodeChangeNoticeDlg::Show(HWND owner, const std::wstring& oldNumber, const std::wstring& newNumber) {
    if (oldNumber == newNumber)
        return 0;
    const std::wstring line = NumbersLine(oldNumber, newNumber);
    return ShowRunNotice(owner, {kTemplateId, kIcon, kDoNotShow, &s_doNotShow,
                                 [&](HWND dialog) { ::SetDlgItemTextW(dialog, kNumbers, line.c_str()); }});
}
