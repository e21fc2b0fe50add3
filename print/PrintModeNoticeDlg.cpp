#include "print/PrintModeNoticeDlg.h"

#include "uilib/dialog/DialogObject.h"
#include "framework/FwDialog.h"

INT_PTR CPrintModeNoticeDlg::Run() { return RunDialogObject(kTemplate, parent_, DialogProc, this); }

INT_PTR CALLBACK CPrintModeNoticeDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!DialogObject<CPrintModeNoticeDlg>(dialog, message, lParam))
        return FALSE;
    switch (message) {
    case WM_INITDIALOG: {
        CFwDialogPlacement placement(dialog);
        SendDlgItemMessageW(dialog, kIcon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_INFORMATION)),
                            0);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == kConfirm || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
