#include "print/ListPrintView.h"

#include "print/ListPrintPreview.h"
#include "services/commands/PrinterChangeListeners.h"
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
    if (auto* panel = static_cast<CListPrintPanelBase*>(view.GetPanel())) {
        // The printers may have changed while the panel was away.
        panel->AskPrinterRefresh();
        if (HWND print = ::GetDlgItem(panel->m_hWnd, CListPrintPanelBase::kPrint))
            ::SetFocus(print);
    }
    return 1;
}

ListPrintCopiesRange HandOver(CW2Dialog* panel)
{
    return panel ? static_cast<CListPrintPanelBase*>(panel)->HandOverCopiesAndRange() : ListPrintCopiesRange{};
}

void TakeOver(CW2Dialog* panel, const ListPrintCopiesRange& handed)
{
    if (panel)
        static_cast<CListPrintPanelBase*>(panel)->TakeOverCopiesAndRange(handed);
}

// The system's printers changed: the panels on screen read theirs again.
void TellPanelsOfPrinterChange(const wchar_t*)
{
    for (CListPrintPanelBase* panel : {static_cast<CListPrintPanelBase*>(GetListPrintPanel()),
                                       static_cast<CListPrintPanelBase*>(GetListPrintTabPanel())})
        if (panel && panel->m_hWnd && ::IsWindowVisible(panel->m_hWnd))
            panel->AskPrinterRefresh();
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

ListPrintCopiesRange CListPrintView::HandOverCopiesAndRange() { return HandOver(GetPanel()); }

void CListPrintView::TakeOverCopiesAndRange(const ListPrintCopiesRange& handed) { TakeOver(GetPanel(), handed); }

ListPrintCopiesRange CListPrintTabView::HandOverCopiesAndRange() { return HandOver(GetPanel()); }

void CListPrintTabView::TakeOverCopiesAndRange(const ListPrintCopiesRange& handed) { TakeOver(GetPanel(), handed); }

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
    RegisterListPrintRefreshMessages();
    AddPrinterChangeListener(&TellPanelsOfPrinterChange);
    CScreenManager::RegisterPaneClass(CScreenManager::kListPrintTabPane, FW_RUNTIME_CLASS(CListPrintTabView));
    CScreenManager::RegisterPaneClass(CScreenManager::kListPrintPreviewPane, FW_RUNTIME_CLASS(CListPrintPreview));
    CScreenManager::RegisterPaneClass(CScreenManager::kListPrintPane, FW_RUNTIME_CLASS(CListPrintView));
}
