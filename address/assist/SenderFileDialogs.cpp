#include "address/assist/SenderFileDialogs.h"

#include "framework/FwDialog.h"
#include "services/commands/HelpTopic.h"
#include "uilib/dialog/DialogObject.h"

namespace {

constexpr int kSenderFileHelpButton = 9;

}  // namespace

INT_PTR CSenderFileNoticeDlg::DoModal(HWND owner) {
    return RunDialogObject(m_templateId, owner, &DialogProc, this);
}

INT_PTR CALLBACK CSenderFileNoticeDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        CFwDialogPlacement placement(dialog);
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        if (HWND picture = ::GetDlgItem(dialog, CSenderImportDlg::kPicture))
            ::SendMessageW(picture, STM_SETICON,
                           reinterpret_cast<WPARAM>(::LoadIconW(nullptr, MAKEINTRESOURCEW(32516))), 0);  // information
        return TRUE;
    }
    auto* self = reinterpret_cast<CSenderFileNoticeDlg*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self || message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: ::EndDialog(dialog, IDOK); return TRUE;
    case IDCANCEL: ::EndDialog(dialog, IDCANCEL); return TRUE;
    case kSenderFileHelpButton:
        // A missing help file is said, as in every other dialog.
        ShowScreenHelp(::GetAncestor(::GetParent(dialog) ? ::GetParent(dialog) : dialog, GA_ROOT), self->m_helpTopic);
        return TRUE;
    default: return FALSE;
    }
}
