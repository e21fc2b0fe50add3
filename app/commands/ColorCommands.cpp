#include "app/commands/ColorCommands.h"

#include "app/frame/MainFrame.h"
#include "card/message/background/BackgroundForm.h"
#include "commands/CommandIds.h"
#include "controls/color/ColorControls.h"
#include "controls/color/ColorPaletteDialog.h"
#include "controls/color/GradationPatternDialog.h"
#include "services/commands/FrameCommandTargets.h"

FW_BEGIN_MESSAGE_MAP(CColorCommands, CFwCmdTarget)
    FW_ON_COMMAND(ID_カラーパレットの変更, OnColorPalette)
    FW_ON_COMMAND(ID_グラデーションパターンの追加, OnGradationPatterns)
FW_END_MESSAGE_MAP()

namespace {

// The background screen's panel, when the screen has been made.
CBackgroundPanel* BackgroundPanel(CMainFrame* frame) {
    auto* screen = frame ? dynamic_cast<CHeronBunmenHaikeiForm*>(frame->GetScreenManager().GetSettingScreenPane(5))
                         : nullptr;
    return screen ? screen->Panel() : nullptr;
}

}  // namespace

void CColorCommands::OnColorPalette() {
    InstallColorControls();
    // Each change is stored and shown in the open selects as it is made.
    CMainFrame* frame = GetMainFrame();
    CColorPaletteDialog(frame).DoModal();
    // The background screen's gradation and colour pages take the palette
    // the dialog left current.
    if (CBackgroundPanel* panel = BackgroundPanel(frame))
        panel->OnColourPaletteChanged();
}

void CColorCommands::OnGradationPatterns() {
    InstallColorControls();
    CMainFrame* frame = GetMainFrame();
    CGradationPatternDialog dialog(frame);
    dialog.DoModal();
    // The background screen's pattern grid holds its own copy of the list.
    if (dialog.Modified())
        if (CBackgroundPanel* panel = BackgroundPanel(frame))
            panel->OnGradationListChanged(dialog.Gradations());
}

void InstallColorCommands() {
    static CColorCommands commands;
    AddFrameCommandTarget(&commands);
}
