/*
 * Flips the stored sound setting when its command arrives through the main frame's command route,
 * and leaves everything as it is while the frame or its settings do not exist.
 */
#include "app/commands/SoundCommand.h"

#include "app/frame/MainFrame.h"
#include "commands/CommandIds.h"
#include "services/commands/FrameCommandTargets.h"
#include "services/content/OperationSounds.h"

FW_BEGIN_MESSAGE_MAP(CSoundCommand, CFwCmdTarget)
    FW_ON_COMMAND(ID_効果音の設定, OnToggleSound)
FW_END_MESSAGE_MAP()

void CSoundCommand::OnToggleSound() {
    CMainFrame* frame = GetMainFrame();
    CUserSettings* settings = frame ? frame->GetUserSettings() : nullptr;
    if (settings)
        SetSoundEnabled(*settings, !IsSoundEnabled(*settings));
}

void InstallSoundCommand() { AddFrameCommandTargetOnce<CSoundCommand>(); }
