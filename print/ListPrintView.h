#pragma once
// CListPrintView: the list-print screen (pane 12) that hosts the simple
// list-print panel; the main window's list buttons choose its item list.
#include <windows.h>

#include <memory>

#include "print/ListPrintPanel.h"
#include "print/ListPrintTabPanel.h"
#include "services/panes/ListPrintScreen.h"
#include "services/panes/PanelForm.h"

class CListPrintView : public CPanelForm, public IListPrintScreen {
    FW_DECLARE_DYNCREATE(CListPrintView)
public:
    CListPrintView();

    CListPrintPanel* Panel() const { return static_cast<CListPrintPanel*>(GetPanel()); }
    void SelectPrintList(const std::u16string& name) override;
    ListPrintCopiesRange HandOverCopiesAndRange() override;
    void TakeOverCopiesAndRange(const ListPrintCopiesRange& handed) override;

protected:
    std::unique_ptr<CW2Dialog> MakePanel() override;
    BOOL CreatePanelWindow(CW2Dialog& panel) override;
    LRESULT OnShownAgain() override;
};

// CListPrintTabView: the list-print screen (pane 13) that hosts the tabbed
// list-print panel.
class CListPrintTabView : public CPanelForm, public IListPrintScreen {
    FW_DECLARE_DYNCREATE(CListPrintTabView)
public:
    CListPrintTabView();

    CListPrintTabPanel* Panel() const { return static_cast<CListPrintTabPanel*>(GetPanel()); }
    // The tabbed panel has no fixed lists.
    void SelectPrintList(const std::u16string&) override {}
    ListPrintCopiesRange HandOverCopiesAndRange() override;
    void TakeOverCopiesAndRange(const ListPrintCopiesRange& handed) override;

protected:
    std::unique_ptr<CW2Dialog> MakePanel() override;
    BOOL CreatePanelWindow(CW2Dialog& panel) override;
    LRESULT OnShownAgain() override;
};

// The simple list-print panel of pane 12, or null.
CListPrintPanel* GetListPrintPanel();
// The tabbed list-print panel of pane 13, or null.
CListPrintTabPanel* GetListPrintTabPanel();
// The list-print panel on screen beside the preview, or null.
CListPrintPanelBase* GetShownListPrintPanel();

// Puts the list-print screens in place of their placeholders and listens
// for the system's printer changes; once at start-up.
void InstallListPrintScreens();
