#include "print/ListPrintTabPage.h"

#include "print/ListPrintTabPanel.h"

CListPrintTabPage::CListPrintTabPage(UINT templateId, CListPrintTabPanel& panel) : CQxDialog(templateId), m_panel(panel), m_templateId(templateId)
{
    // The pages read and set their controls through their windows.
    m_wDialogOptions |= kDialogNoWindowless;
}

BOOL CListPrintTabPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Enter and Escape in a field do not end a page.
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
        return TRUE;
    return CQxDialog::OnCommand(wParam, lParam);
}
