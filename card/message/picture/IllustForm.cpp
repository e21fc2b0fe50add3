/*
 * Hosts the picture panel as a screen pane and keeps its buttons current. They are refreshed when
 * the document changes, when the screen is shown again and on each activation change. Each use of
 * the panel allows for there being none.
 */
#include "card/message/picture/IllustForm.h"

#include "services/panes/PaneHost.h"
#include "uilib/dialog/QxDialog.h"

namespace {
constexpr int kHeaderIcon = 6274;
}  // namespace

FW_IMPLEMENT_DYNCREATE(CHeronBunmenIllustForm, CPanelForm)

void InstallPictureScreen() {
    CScreenManager::RegisterPaneClass(CScreenManager::kPictureScreenPane, FW_RUNTIME_CLASS(CHeronBunmenIllustForm));
}

CHeronBunmenIllustForm::CHeronBunmenIllustForm() : CPanelForm(CIllustPanel::kTemplateId) {}

std::unique_ptr<CW2Dialog> CHeronBunmenIllustForm::MakePanel() {
    return std::make_unique<CIllustPanel>();
}

BOOL CHeronBunmenIllustForm::CreatePanelWindow(CW2Dialog& panel) {
    // The panel is built with the visual styles on even where the program
    // otherwise draws its dialogs the classic way.
    const bool classic = (GetLibraryOptions() & kQxOptionClassic) != 0;
    // The switch is lifted only around the creation and set back before returning, even when the
    // window could not be made. Otherwise later dialogs would lose the classic look.
    if (classic)
        SetVisualStyleDisabled(FALSE);
    const BOOL made = CPanelForm::CreatePanelWindow(panel);
    if (classic)
        SetVisualStyleDisabled(TRUE);
    return made;
}

int CHeronBunmenIllustForm::GetPicturePanelTabKind() const {
    const CIllustPanel* panel = Panel();
    return panel ? panel->CurrentTabKind() : 0;
}

void CHeronBunmenIllustForm::RefreshFromDocument(PCXDOC) {
    if (CIllustPanel* panel = Panel())
        panel->RefreshButtons(false);
}

LRESULT CHeronBunmenIllustForm::OnShownAgain() {
    if (CIllustPanel* panel = Panel())
        panel->RefreshButtons(false);
    RepaintPanelItem(kHeaderIcon);
    return 1;
}

void CHeronBunmenIllustForm::OnActivateView(BOOL activate, CFwView* activated, CFwView* deactivated) {
    if (CIllustPanel* panel = Panel())
        panel->RefreshButtons(false);
    // Losing activation puts the other key set back, so the picture screen's keys do not stay in
    // force elsewhere.
    if (IPaneHost* host = GetPaneHost())
        host->SelectMainKeySet(activate ? kActiveKeySet : kInactiveKeySet);
    CPanelForm::OnActivateView(activate, activated, deactivated);
}
