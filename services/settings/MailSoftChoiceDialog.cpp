/*
 * Asks which of two mail programs to use and returns 1 or 2. The object reaches the dialog
 * procedure as the WM_INITDIALOG parameter and is kept in DWLP_USER, where later messages find it;
 * clicks on the radio buttons update m_choice at once.
 */
#include "services/settings/MailSoftChoiceDialog.h"

#include "uilib/dialog/DialogObject.h"

INT_PTR CMailSoftChoiceDialog::DoModal(HWND owner) {
    m_choice = 1;
    return RunDialogObject(kTemplateId, owner, &DialogProc, this);
}

INT_PTR CALLBACK CMailSoftChoiceDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CMailSoftChoiceDialog*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        ::CheckRadioButton(dialog, kFirst, kSecond, kFirst);
        return TRUE;
    case WM_COMMAND:
        // Messages can arrive before WM_INITDIALOG has stored the object.
        if (!self)
            return FALSE;
        if (LOWORD(wParam) == kFirst || LOWORD(wParam) == kSecond) {
            self->m_choice = LOWORD(wParam) == kSecond ? 2 : 1;
            return TRUE;
        }
        // Cancel closes like OK and keeps the last clicked choice.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

int AskMailSoftChoice(HWND owner) {
    CMailSoftChoiceDialog dialog;
    dialog.DoModal(owner);
    return dialog.GetChoice();
}
