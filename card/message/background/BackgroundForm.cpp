/*
 * Hosts the background panel as the form of pane 5 and, when the screen is shown again, sets the
 * panel's page from the card's background kind before refreshing its controls.
 */
#include "card/message/background/BackgroundForm.h"

#include "card/CardPane.h"
#include "card/message/background/BackgroundRules.h"

namespace {
constexpr int kBackgroundScreenPane = 5;
}  // namespace

FW_IMPLEMENT_DYNCREATE(CHeronBunmenHaikeiForm, CPanelForm)

void InstallBackgroundScreen() {
    CScreenManager::RegisterPaneClass(kBackgroundScreenPane, FW_RUNTIME_CLASS(CHeronBunmenHaikeiForm));
}

CHeronBunmenHaikeiForm::CHeronBunmenHaikeiForm() : CPanelForm(CBackgroundPanel::kTemplateId) {}

std::unique_ptr<CW2Dialog> CHeronBunmenHaikeiForm::MakePanel() { return std::make_unique<CBackgroundPanel>(); }

void CHeronBunmenHaikeiForm::SyncBackgroundPanel() {
    CBackgroundPanel* panel = Panel();
    if (!panel)
        return;
    PCXDOC document = GetActiveCardDoc();
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    // The page has to be set first, since RefreshFromDocument shows whichever page is current.
    // Without a card it is the page of kNone.
    panel->SetCurrentPage(background::PageOfKind(data ? data->documentBackground.kind : background::kNone));
    panel->RefreshFromDocument();
}

LRESULT CHeronBunmenHaikeiForm::OnShownAgain() {
    SyncBackgroundPanel();
    return 1;
}
