/*
 * Creates the preview panel and has it refreshed on printer and other change events, and once more
 * when the screen is shown again.
 */
#include "print/ListPrintPreview.h"

#include "print/ListPrintPanel.h"

FW_IMPLEMENT_DYNCREATE(CListPrintPreview, CPanelForm)

CListPrintPreview::CListPrintPreview() : CPanelForm(CListPreviewPanel::kTemplateId) {}

std::unique_ptr<CW2Dialog> CListPrintPreview::MakePanel() { return std::make_unique<CListPreviewPanel>(); }

void CListPrintPreview::OnScreenChange(int event, std::intptr_t)
{
    if (event != CListPrintPanel::kPrinterEvent && event != CListPrintPanel::kChangeEvent)
        return;
    // Without a panel the event is dropped; OnShownAgain refreshes without waiting for one.
    if (CListPreviewPanel* panel = Panel())
        panel->Refresh(event);
}

LRESULT CListPrintPreview::OnShownAgain()
{
    ShowWindow(SW_SHOW);
    if (CListPreviewPanel* panel = Panel()) {
        // The simple panel stands by now: the first pages are drawn.
        panel->Refresh(CListPrintPanel::kChangeEvent);
        // The focus stays where it is when the panel has no such control.
        if (HWND previous = ::GetDlgItem(panel->m_hWnd, CListPreviewPanel::kPrevious))
            ::SetFocus(previous);
    }
    return 1;
}
