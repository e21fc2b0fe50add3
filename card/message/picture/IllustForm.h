#pragma once
// CHeronBunmenIllustForm: the message side's picture setting screen (pane
// 6), the form that hosts the picture panel. The panel's buttons follow the
// card's selection; while the screen is active the main window uses the
// picture screen's key table.
#include <windows.h>

#include <memory>

#include "card/SelectionScreens.h"
#include "services/panes/PanelForm.h"
#include "card/message/picture/IllustPanel.h"

class CHeronBunmenIllustForm : public CPanelForm, public ISelectionScreen {
    FW_DECLARE_DYNCREATE(CHeronBunmenIllustForm)
public:
    static constexpr int kActiveKeySet = 1005, kInactiveKeySet = 1001;

    CHeronBunmenIllustForm();

    CIllustPanel* Panel() const { return static_cast<CIllustPanel*>(GetPanel()); }
    // The help's tab kinds: 0 when there is no panel.
    int GetPicturePanelTabKind() const;

    int LoadTextArea(PCXDOC, int, bool) override { return 0; }
    void RefreshFromDocument(PCXDOC document) override;

protected:
    std::unique_ptr<CW2Dialog> MakePanel() override;
    BOOL CreatePanelWindow(CW2Dialog& panel) override;
    LRESULT OnShownAgain() override;
    void OnActivateView(BOOL activate, CFwView* activated, CFwView* deactivated) override;
};

// Puts the picture screen in place of the placeholder of pane 6; once at start-up.
void InstallPictureScreen();
