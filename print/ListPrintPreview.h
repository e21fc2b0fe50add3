#pragma once
// CListPrintPreview: the list-print preview screen (pane 11) that hosts the
// preview panel and passes the panes' change events on to it.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "print/ListPreviewPanel.h"
#include "services/panes/PanelForm.h"

class CListPrintPreview : public CPanelForm {
    FW_DECLARE_DYNCREATE(CListPrintPreview)
public:
    CListPrintPreview();

    CListPreviewPanel* Panel() const { return static_cast<CListPreviewPanel*>(GetPanel()); }
    void OnScreenChange(int event, std::intptr_t data) override;

protected:
    std::unique_ptr<CW2Dialog> MakePanel() override;
    LRESULT OnShownAgain() override;
};
