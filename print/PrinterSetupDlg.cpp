/*
 * Runs a modal dialog that edits the shared printer selection directly rather than a copy of it.
 * Run passes the object to RunDialogObject, and DialogProc gets it back through DialogObject for
 * each message. OnInit notes the current printer before filling the list; a choice then takes
 * effect at once, so OK has nothing left to store and Cancel must put the noted printer back.
 * RunPrinterSetup wraps this and invalidates the program's printer cache after either answer.
 */
#include "print/PrinterSetupDlg.h"

#include <winspool.h>

#include "uilib/dialog/DialogObject.h"
#include "print/OutputSettingsDlg.h"
#include "print/PrinterInfoCache.h"
#include "print/PrinterManagerLink.h"
#include "framework/FwDialog.h"

namespace {

constexpr wchar_t kUnavailable[] = L"使用できません";

std::optional<qn::printer::PrinterChoice> Current()
{
    int code = 0;
    return qn::printer::CurrentPrinter(code);
}

}  // namespace

INT_PTR CPrinterSetupDlg::Run() { return RunDialogObject(kTemplate, parent_, DialogProc, this); }

INT_PTR CALLBACK CPrinterSetupDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = DialogObject<CPrinterSetupDlg>(dialog, message, lParam);
    // Without an object for this window yet, FALSE leaves the message to the default handling.
    if (!self)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG: {
        CFwDialogPlacement placement(dialog);
        // Must be set before OnInit, which looks up every control through dialog_.
        self->dialog_ = dialog;
        self->OnInit();
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kPrinterList:
            // Windows sends this only for the user's choice, not for CB_SETCURSEL, so filling the
            // list in OnInit does not select a printer.
            if (HIWORD(wParam) == CBN_SELCHANGE)
                self->OnChoose();
            return TRUE;
        case kProperties:
            self->OnProperties();
            return TRUE;
        case kOutput:
            RunOutputSettings(dialog);
            return TRUE;
        case IDOK:
            EndDialog(dialog, IDOK);
            return TRUE;
        // Esc arrives here too. If no printer could be read at opening, opened_ is empty and the
        // selection stays as it is now.
        case IDCANCEL:
            // The printer chosen on the way is not kept.
            if (self->opened_)
                qn::printer::StoreCurrentPrinter(*self->opened_);
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

void CPrinterSetupDlg::OnInit()
{
    if (hideOutputButton_)
        ShowWindow(GetDlgItem(dialog_, kOutput), SW_HIDE);
    opened_ = Current();
    const CPrinterManagerLink printers;
    // Without the selection object the list stays empty and says so below.
    printers.GetNameList(names_);
    std::wstring current;
    printers.GetCurrentName(current);
    HWND list = GetDlgItem(dialog_, kPrinterList);
    for (const std::wstring& name : names_) {
        // The list's own index is used, since a sorted list may put the name at another place than
        // names_ has it.
        const LRESULT at = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        if (name == current)
            SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    }
    ShowDriverAndPort();
}

void CPrinterSetupDlg::ShowDriverAndPort()
{
    const CPrinterManagerLink printers;
    std::wstring driver, port;
    // Both reads must succeed. If only the port fails, the driver is shown as unavailable too and
    // the properties button is disabled.
    const bool known = printers.GetCurrentDriver(driver) && printers.GetCurrentPort(port);
    SetDlgItemTextW(dialog_, kDriverText, known ? driver.c_str() : kUnavailable);
    SetDlgItemTextW(dialog_, kPortText, known ? port.c_str() : L"");
    EnableWindow(GetDlgItem(dialog_, kProperties), known);
}

void CPrinterSetupDlg::OnChoose()
{
    HWND list = GetDlgItem(dialog_, kPrinterList);
    const LRESULT at = SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (at == CB_ERR)
        return;
    // The length excludes the terminator; CB_GETLBTEXT writes it onto the string's own closing
    // null.
    std::wstring name(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, at, 0)), L'\0');
    SendMessageW(list, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(name.data()));
    CPrinterManagerLink().SetCurrentName(name);
    // Driver and port are read back from the shared selection, not worked out from the chosen
    // name.
    ShowDriverAndPort();
}

void CPrinterSetupDlg::OnProperties()
{
    CPrinterManagerLink().OpenPropertyDialog();
}

bool RunPrinterSetup(HWND owner, bool hideOutputButton)
{
    CPrinterSetupDlg dialog(owner, hideOutputButton);
    const bool chosen = dialog.Run() == IDOK;
    // Whatever the answer, the printer may have changed on the way.
    ProgramPrinterCache().Invalidate();
    return chosen;
}
