#include "print/ListPrintView.h"

#include "print/ListPrintPreview.h"
#include "uilib/dialog/QxMessageBox.h"

FW_IMPLEMENT_DYNCREATE(CListPrintView, CPanelForm)

CListPrintView::CListPrintView() : CPanelForm(CListPrintPanel::kTemplateId) {}

std::unique_ptr<CW2Dialog> CListPrintView::MakePanel() { return std::make_unique<CListPrintPanel>(); }

namespace {

// A panel that could not read the book or the printer says why; the
// screen stays empty.
BOOL PanelMade(CW2Dialog& panel, BOOL created)
{
    if (!created)
        return FALSE;
    const std::uint32_t error = static_cast<CListPrintPanelBase&>(panel).PendingError();
    if (!error)
        return TRUE;
    ShowErrorCode(error);
    return FALSE;
}

LRESULT ShowAgain(CPanelForm& view)
{
    view.ShowWindow(SW_SHOW);
    if (CW2Dialog* panel = view.GetPanel())
        if (HWND print = ::GetDlgItem(panel->m_hWnd, CListPrintPanelBase::kPrint))
            ::SetFocus(print);
    return 1;
}

}  // namespace

BOOL CListPrintView::CreatePanelWindow(CW2Dialog& panel)
{
    return PanelMade(panel, CPanelForm::CreatePanelWindow(panel));
}

LRESULT CListPrintView::OnShownAgain() { return ShowAgain(*this); }

FW_IMPLEMENT_DYNCREATE(CListPrintTabView, CPanelForm)

CListPrintTabView::CListPrintTabView() : CPanelForm(CListPrintTabPanel::kTemplateId) {}

std::unique_ptr<CW2Dialog> CListPrintTabView::MakePanel() { return std::make_unique<CListPrintTabPanel>(); }

BOOL CListPrintTabView::CreatePanelWindow(CW2Dialog& panel)
{
    return PanelMade(panel, CPanelForm::CreatePanelWindow(panel));
}

LRESULT CListPrintTabView::OnShownAgain()
{
    // The preview beside it draws this panel's list from now on.
    if (CListPrintTabPanel* panel = Panel())
        panel->Refresh(CListPrintPanelBase::kChangeEvent);
    return ShowAgain(*this);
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

CListPrintTabPanel* GetListPrintTabPanel()
{
    CScreenManager* screens = GetScreenManager();
    auto* view = screens ? dynamic_cast<CListPrintTabView*>(screens->GetPaneWnd(CScreenManager::kListPrintTabPane)) : nullptr;
    return view ? view->Panel() : nullptr;
}

CListPrintPanelBase* GetShownListPrintPanel()
{
    CScreenManager* screens = GetScreenManager();
    if (!screens)
        return nullptr;
    if (screens->IsPaneShown(CScreenManager::kListPrintTabPane))
        return GetListPrintTabPanel();
    return GetListPrintPanel();
}

void InstallListPrintScreens()
{
    CScreenManager::RegisterPaneClass(CScreenManager::kListPrintTabPane, FW_RUNTIME_CLASS(CListPrintTabView));
    CScreenManager::RegisterPaneClass(CScreenManager::kListPrintPreviewPane, FW_RUNTIME_CLASS(CListPrintPreview));
    CScreenManager::RegisterPaneClass(CScreenManager::kListPrintPane, FW_RUNTIME_CLASS(CListPrintView));
}
