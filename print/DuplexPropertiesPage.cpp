#include "print/DuplexPropertiesPage.h"

#include "uilib/dialog/DialogObject.h"
#include "print/PrinterInfoCache.h"

CDuplexPropertiesPage::~CDuplexPropertiesPage()
{
    if (page_ && IsWindow(page_))
        DestroyWindow(page_);
}

bool CDuplexPropertiesPage::Create(HWND dialog, int frameId)
{
    page_ = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kTemplate), dialog, PageProc,
                               reinterpret_cast<LPARAM>(this));
    if (!page_)
        return false;
    RECT frame{};
    if (HWND place = GetDlgItem(dialog, frameId)) {
        GetWindowRect(place, &frame);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&frame), 2);
    }
    SetWindowPos(page_, HWND_TOP, frame.left, frame.top, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetDlgItemTextW(page_, kPrinterName, device_.c_str());
    return true;
}

void CDuplexPropertiesPage::OpenProperties() const
{
    HANDLE printer = nullptr;
    std::wstring name = device_;
    // A printer that cannot be opened leaves nothing to set here.
    if (!OpenPrinterW(name.data(), &printer, nullptr))
        return;
    PrinterProperties(page_, printer);
    ClosePrinter(printer);
    ProgramPrinterCache().Invalidate();
}

INT_PTR CALLBACK CDuplexPropertiesPage::PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = DialogObject<CDuplexPropertiesPage>(page, message, lParam);
    if (message == WM_INITDIALOG)
        return TRUE;
    if (!self || message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(wParam)) {
    case kProperties:
        self->OpenProperties();
        return TRUE;
    case IDOK:
    case IDCANCEL:
        // Enter and Escape inside the page belong to the print dialog.
        PostMessageW(GetParent(page), WM_COMMAND, LOWORD(wParam), 0);
        return TRUE;
    default:
        return FALSE;
    }
}
