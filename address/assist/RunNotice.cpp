#include "address/assist/RunNotice.h"
#include "framework/FwDialog.h"
#include "uilib/dialog/DialogObject.h"

namespace {

INT_PTR CALLBACK RunNoticeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        CFwDialogPlacement placement(dialog);
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        const auto& notice = *reinterpret_cast<const RunNotice*>(lParam);
        ::SendDlgItemMessageW(dialog, notice.icon, STM_SETICON,
                              reinterpret_cast<WPARAM>(::LoadIconW(nullptr, MAKEINTRESOURCEW(32516))), 0);
        if (notice.fill)
            notice.fill(dialog);
        ::CheckDlgButton(dialog, notice.doNotShowBox, *notice.doNotShow ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            const auto* notice = reinterpret_cast<const RunNotice*>(::GetWindowLongPtrW(dialog, DWLP_USER));
            if (notice)
                *notice->doNotShow = ::IsDlgButtonChecked(dialog, notice->doNotShowBox) == BST_CHECKED;
            ::EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

}  // namespace

INT_PTR ShowRunNotice(HWND owner, const RunNotice& notice) {
    if (!notice.doNotShow || *notice.doNotShow)
        return 0;
    return RunDialogObject(notice.templateId, owner, &RunNoticeProc, &notice);
}
