#pragma once
// CListPrintView: the list-print screen (pane 12) that hosts the simple
// list-print panel; the main window's list buttons choose its item list.
#include <windows.h>

#include <memory>

#include "print/ListPrintPanel.h"
#include "services/panes/ListPrintScreen.h"
#include "services/panes/PanelForm.h"

class CListPrintView : public CPanelForm, public IListPrintScreen {
    FW_DECLARE_DYNCREATE(CListPrintView)
public:
    CListPrintView();

    CListPrintPanel* Panel() const { return static_cast<CListPrintPanel*>(GetPanel()); }
    void SelectPrintList(const std::u16string& name) override;

protected:
    std::unique_ptr<CW2Dialog> MakePanel() override;
    BOOL CreatePanelWindow(CW2Dialog& panel) override;
    LRESULT OnShownAgain() override;
};

// The simple list-print panel of pane 12, or null.
CListPrintPanel* GetListPrintPanel();

// Puts the list-print screens in place of their placeholders; once at start-up.
void InstallListPrintScreens();
