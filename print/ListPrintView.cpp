#include "print/ListPrintView.h"

#include "print/ListPrintPreview.h"
#include "uilib/dialog/QxMessageBox.h"

FW_IMPLEMENT_DYNCREATE(CListPrintView, CPanelForm)

CListPrintView::CListPrintView() : CPanelForm(CListPrintPanel::kTemplateId) {}

std::unique_ptr<CW2Dialog> CListPrintView::MakePanel() { return std::make_unique<CListPrintPanel>(); }

BOOL CListPrintView::CreatePanelWindow(CW2Dialog& panel)
{
    if (!CPanelForm::CreatePanelWindow(panel))
        return FALSE;
    // A panel that could not read the book or the printer says why; the
    // screen stays empty.
    const std::uint32_t error = static_cast<CListPrintPanel&>(panel).PendingError();
    if (!error)
        return TRUE;
    ShowErrorCode(error);
    return FALSE;
}

LRESULT CListPrintView::OnShownAgain()
{
    ShowWindow(SW_SHOW);
    if (CListPrintPanel* panel = Panel())
        if (HWND print = ::GetDlgItem(panel->m_hWnd, CListPrintPanel::kPrint))
            ::SetFocus(print);
    return 1;
}

void CListPrintView::SelectPrintList(const std::u16string& name)
{
    if (CListPrintPanel* panel = Panel())
        panel->SelectList(name);
}

CListPrintPanel* GetListPrintPanel()
{
    CScreenManager* screens = GetScreenManager();
    auto* view = screens ? dynamic_cast<CListPrintView*>(screens->GetPaneWnd(CScreenManager::kListPrintPane)) : nullptr;
    return view ? view->Panel() : nullptr;
}

void InstallListPrintScreens()
{
    CScreenManager::RegisterPaneClass(CScreenManager::kListPrintPreviewPane, FW_RUNTIME_CLASS(CListPrintPreview));
    CScreenManager::RegisterPaneClass(CScreenManager::kListPrintPane, FW_RUNTIME_CLASS(CListPrintView));
}
