/*
 * Hosts the sample list panel as a pane and connects it to the rest of the program. MakePanel
 * fills the panel's Host with callbacks, and those that need the card document, pane host or
 * command host look it up on each call instead of keeping a pointer. When the one they need is
 * absent, they report failure or do nothing.
 */
#include "card/message/samples/UraSelectForm.h"

#include "card/CardDocument.h"
#include "card/CardPane.h"
#include "card/CardSheetView.h"
#include "card/SampleLoader.h"
#include "layout/Pcx.h"
#include "services/commands/CommandHost.h"
#include "services/content/OperationSounds.h"
#include "services/content/PartsLibraryManager.h"
#include "services/panes/PaneHost.h"

FW_IMPLEMENT_DYNCREATE(CHeronUraSelectForm, CPanelForm)

void InstallBackSampleScreen() {
    CScreenManager::RegisterPaneClass(CScreenManager::kBackSamplesPane, FW_RUNTIME_CLASS(CHeronUraSelectForm));
}

CHeronUraSelectForm::CHeronUraSelectForm() : CPanelForm(CSampleListPanel::kTemplateId) {}

std::unique_ptr<CW2Dialog> CHeronUraSelectForm::MakePanel() {
    CSampleListPanel::Host host;
    host.load = [](const std::wstring& file, bool interactive) {
        CCardDocument* cards = GetCardDocument();
        // Checked before the loader is built, since a sample needs an active card to go on.
        if (!cards || !cards->GetActiveDoc())
            return false;
        CSampleLoader loader(*cards, file);
        if (!loader.LoadSample(interactive))
            return false;
        // Reached only after a successful load, so a failed one leaves the sheet view unrefreshed.
        RefreshCardSheetView(cards->GetCurrentSheetView());
        return true;
    };
    host.playSound = [](int sound) {
        IPaneHost* paneHost = GetPaneHost();
        // Without a pane host or its user settings, the sound is skipped silently.
        if (CUserSettings* settings = paneHost ? paneHost->GetUserSettings() : nullptr)
            PlayOperationSound(*settings, sound);
    };
    host.exportImage = [](const std::wstring& file, int scale) {
        CCardDocument* cards = GetCardDocument();
        PCXDOC document = cards ? cards->GetActiveDoc() : nullptr;
        constexpr int kPngImage = 5;
        // Success takes a document, a save call that returned nonzero and no error left on the
        // document; a null document stops the chain before either PCX call.
        return document &&
               PCX_SaveToImage(document, kPngImage, scale, reinterpret_cast<const PcxChar*>(file.c_str()), nullptr) &&
               PCX_GetLastError(document) == 0;
    };
    host.showMessage = [](const std::wstring& text) { ::MessageBoxW(::GetActiveWindow(), text.c_str(), L"", MB_OK); };
    host.sendCommand = [](UINT command) {
        if (ICommandHost* commands = GetCommandHost())
            commands->PostCommand(command);
    };
    return std::make_unique<CSampleListPanel>(ProgramPartsLibraries(), std::move(host));
}

LRESULT CHeronUraSelectForm::OnShownAgain() {
    // The pane can be shown again while no panel exists, in which case there is nothing to reopen.
    if (CSampleListPanel* panel = Panel())
        panel->ReopenLibrary();
    return 1;
}
