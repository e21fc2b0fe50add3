#pragma once
// CHeronUraSelectForm: the message side's sample screen (pane 3,
// "うらレイアウト設定"), the form that hosts the card sample list. A
// design chosen there goes on the active card.
#include <windows.h>

#include <memory>

#include "card/message/samples/SampleListPanel.h"
#include "services/panes/PanelForm.h"

class CHeronUraSelectForm : public CPanelForm {
    FW_DECLARE_DYNCREATE(CHeronUraSelectForm)
public:
    CHeronUraSelectForm();

    CSampleListPanel* Panel() const { return static_cast<CSampleListPanel*>(GetPanel()); }

protected:
    std::unique_ptr<CW2Dialog> MakePanel() override;
    LRESULT OnShownAgain() override;
};

// Puts the sample screen in place of the placeholder of pane 3; once at start-up.
void InstallBackSampleScreen();
