#include "print/PrinterSetupDlg.h"

#include <winspool.h>

#include "uilib/dialog/DialogObject.h"
#include "print/OutputSettingsDlg.h"
#include "print/PrinterInfoCache.h"
#include "framework/FwDialog.h"

namespace {

constexpr wchar_t kUnavailable[] = L"使用できません";

std::optional<qn::printer::PrinterChoice> Current()
{
    int code = 0;
    return qn::printer::CurrentPrinter(code);
}

}  // namespace

std::vector<std::wstring> InstalledPrinterNames()
{
    std::vector<std::wstring> names;
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0, count = 0;
    EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
    if (needed == 0)
        return names;
    std::vector<BYTE> buffer(needed);
    if (!EnumPrintersW(flags, nullptr, 4, buffer.data(), needed, &needed, &count))
        return names;
    const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (info[i].pPrinterName)
            names.emplace_back(info[i].pPrinterName);
    return names;
}

INT_PTR CPrinterSetupDlg::Run() { return RunDialogObject(kTemplate, parent_, DialogProc, this); }

INT_PTR CALLBACK CPrinterSetupDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = DialogObject<CPrinterSetupDlg>(dialog, message, lParam);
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
        switch (LOWORD(wParam)) {
        case kPrinterList:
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
    names_ = InstalledPrinterNames();
    HWND list = GetDlgItem(dialog_, kPrinterList);
    for (const std::wstring& name : names_) {
        const LRESULT at = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        if (opened_ && name == opened_->device)
            SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    }
    ShowDriverAndPort();
}

void CPrinterSetupDlg::ShowDriverAndPort()
{
    const auto current = Current();
    SetDlgItemTextW(dialog_, kDriverText, current ? current->driver.c_str() : kUnavailable);
    SetDlgItemTextW(dialog_, kPortText, current ? current->port.c_str() : L"");
    EnableWindow(GetDlgItem(dialog_, kProperties), current.has_value());
}

void CPrinterSetupDlg::OnChoose()
{
    HWND list = GetDlgItem(dialog_, kPrinterList);
    const LRESULT at = SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (at == CB_ERR)
        return;
    std::wstring name(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, at, 0)), L'\0');
    SendMessageW(list, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(name.data()));
    int code = 0;
    if (const auto chosen = qn::printer::OpenPrinterChoice(name, nullptr, code))
        qn::printer::StoreCurrentPrinter(*chosen);
    ShowDriverAndPort();
}

void CPrinterSetupDlg::OnProperties()
{
    auto current = Current();
    if (!current || !current->Mode())
        return;
    HANDLE printer = nullptr;
    if (!OpenPrinterW(current->device.data(), &printer, nullptr))
        return;
    const LONG size = DocumentPropertiesW(dialog_, printer, current->device.data(), nullptr, nullptr, 0);
    if (size > 0) {
        std::vector<BYTE> edited(static_cast<std::size_t>(size));
        auto* in = reinterpret_cast<DEVMODEW*>(current->devMode.data());
        if (DocumentPropertiesW(dialog_, printer, current->device.data(), reinterpret_cast<DEVMODEW*>(edited.data()),
                                in, DM_IN_BUFFER | DM_OUT_BUFFER | DM_IN_PROMPT) == IDOK) {
            current->devMode = std::move(edited);
            qn::printer::StoreCurrentPrinter(*current);
        }
    }
    ClosePrinter(printer);
}

bool RunPrinterSetup(HWND owner, bool hideOutputButton)
{
    CPrinterSetupDlg dialog(owner, hideOutputButton);
    const bool chosen = dialog.Run() == IDOK;
    // Whatever the answer, the printer may have changed on the way.
    ProgramPrinterCache().Invalidate();
    return chosen;
}
