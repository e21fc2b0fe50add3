#include "app/commands/ColorCommands.h"

#include "app/frame/MainFrame.h"
#include "commands/CommandIds.h"
#include "controls/color/ColorControls.h"
#include "controls/color/ColorPaletteDialog.h"
#include "controls/color/GradationPatternDialog.h"
#include "services/commands/FrameCommandTargets.h"

FW_BEGIN_MESSAGE_MAP(CColorCommands, CFwCmdTarget)
    FW_ON_COMMAND(ID_カラーパレットの変更, OnColorPalette)
    FW_ON_COMMAND(ID_グラデーションパターンの追加, OnGradationPatterns)
FW_END_MESSAGE_MAP()

void CColorCommands::OnColorPalette() {
    InstallColorControls();
    // Each change is stored and shown in the open selects as it is made.
    CColorPaletteDialog(GetMainFrame()).DoModal();
}

void CColorCommands::OnGradationPatterns() {
    InstallColorControls();
    CGradationPatternDialog(GetMainFrame()).DoModal();
}

void InstallColorCommands() {
    static CColorCommands commands;
    AddFrameCommandTarget(&commands);
}
