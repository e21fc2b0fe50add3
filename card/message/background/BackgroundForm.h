#pragma once
// CHeronBunmenHaikeiForm: the message side's background setting screen
// (pane 5), the form that hosts the background panel and keeps it in step
// with the card shown.
#include <windows.h>

#include <memory>

#include "card/message/background/BackgroundPanel.h"
#include "services/panes/PanelForm.h"

class CHeronBunmenHaikeiForm : public CPanelForm {
    FW_DECLARE_DYNCREATE(CHeronBunmenHaikeiForm)
public:
    CHeronBunmenHaikeiForm();

    CBackgroundPanel* Panel() const { return static_cast<CBackgroundPanel*>(GetPanel()); }
    // The page of the card's background kind, the size rule and the size
    // controls from the card.
    void SyncBackgroundPanel();

protected:
    std::unique_ptr<CW2Dialog> MakePanel() override;
    LRESULT OnShownAgain() override;
};

// Puts the background screen in place of the placeholder of pane 5; once at start-up.
void InstallBackgroundScreen();
