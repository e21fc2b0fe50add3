#include "app/commands/LinkedSoftCommand.h"

#include "app/frame/MainFrame.h"
#include "commands/CommandIds.h"
#include "services/commands/FrameCommandTargets.h"
#include "services/settings/LinkedSoftDialog.h"

FW_BEGIN_MESSAGE_MAP(CLinkedSoftCommand, CFwCmdTarget)
    FW_ON_COMMAND(ID_連携ソフトの設定, OnLinkedSoft)
FW_END_MESSAGE_MAP()

void CLinkedSoftCommand::OnLinkedSoft() {
    CLinkedSoftDialog dialog(GetMainFrame());
    dialog.DoModal();
}

void InstallLinkedSoftCommand() {
    static CLinkedSoftCommand command;
    static bool installed = false;
    if (!installed) {
        AddFrameCommandTarget(&command);
        installed = true;
    }
}
