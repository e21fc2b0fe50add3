/*
 * Shows a modal notice: Run passes the object to the dialog procedure, which gets it back for each
 * message and ends with kConfirmed or IDCANCEL.
 */
#include "print/BarcodeOutsideDlg.h"

#include "uilib/dialog/DialogObject.h"
#include "uilib/dialog/QxHelp.h"
#include "framework/FwDialog.h"

INT_PTR CBarcodeOutsideDlg::Run() { return RunDialogObject(kTemplate, parent_, DialogProc, this); }

INT_PTR CALLBACK CBarcodeOutsideDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = DialogObject<CBarcodeOutsideDlg>(dialog, message, lParam);
    // Without an object, FALSE leaves the message to the dialog manager.
    if (!self)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG: {
        CFwDialogPlacement placement(dialog);
        SendDlgItemMessageW(dialog, kIcon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_WARNING)), 0);
        // TRUE lets the dialog manager set the first focus.
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kConfirm:
            EndDialog(dialog, kConfirmed);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case kHelp:
            // Without a parent the dialog itself stands in as the first window.
            RequestHelpTopic(self->parent_ ? self->parent_ : dialog, dialog, TemplateHelpTopic(kTemplate));
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}
