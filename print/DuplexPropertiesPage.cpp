#include "print/DuplexPropertiesPage.h"

#include "uilib/dialog/DialogObject.h"
#include "print/PrinterInfoCache.h"
#include "print/PrinterManagerLink.h"
#include "print/core/MarginQuestions.h"
#include "uilib/dialog/QxMessageBox.h"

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

int CDuplexPropertiesPage::Confirm(bool& clearMargins) const
{
    return ConfirmBorderlessMargins(borderlessOn_, marginsPresent_,
                                    [](std::uint32_t code) { return AskMessageCode(code); }, clearMargins);
}

void CDuplexPropertiesPage::OpenProperties() const
{
    // Two-sided printing is set in the driver's own dialog; the cache then
    // reads the printer again.
    CPrinterManagerLink().OpenPropertyDialog();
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
