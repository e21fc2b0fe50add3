/*
 * Runs the output settings as a modal dialog over a profile object it holds. WM_INITDIALOG stores
 * the window handle and fills the two radio groups from the profile. OK reads the groups back and
 * saves before closing, while Cancel closes with the profile untouched.
 */
#include "print/OutputSettingsDlg.h"

#include <algorithm>

#include "uilib/dialog/DialogObject.h"
#include "framework/FwDialog.h"

INT_PTR COutputSettingsDlg::Run() { return RunDialogObject(kTemplate, parent_, DialogProc, this); }

INT_PTR CALLBACK COutputSettingsDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = DialogObject<COutputSettingsDlg>(dialog, message, lParam);
    if (!self)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG: {
        CFwDialogPlacement placement(dialog);
        self->dialog_ = dialog;
        self->OnInit();
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            self->OnOk();
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

void COutputSettingsDlg::OnInit()
{
    // A stored value out of its group (an older or damaged profile) shows the first choice.
    const int method = std::clamp<int>(profile_.outputMethod, 0, 2);
    const int gradation = std::clamp<int>(profile_.gradationOutput, 0, 1);
    // Each group's ids are consecutive and start at its first button, so a stored 2 checks 13255 +
    // 2 = 13257, kPdfForm.
    CheckRadioButton(dialog_, kGdi, kPdfForm, kGdi + method);
    CheckRadioButton(dialog_, kVector, kImage, kVector + gradation);
}

void COutputSettingsDlg::OnOk()
{
    // With neither of these two buttons checked the method is 0, so what is saved stays within 0
    // to 2.
    profile_.outputMethod = IsDlgButtonChecked(dialog_, kPostScript) ? 1 : IsDlgButtonChecked(dialog_, kPdfForm) ? 2 : 0;
    profile_.gradationOutput = IsDlgButtonChecked(dialog_, kImage) ? 1 : 0;
    profile_.Save();
    EndDialog(dialog_, IDOK);
}

bool RunOutputSettings(HWND owner)
{
    COutputSettingsDlg dialog(owner);
    return dialog.Run() == IDOK;
}
