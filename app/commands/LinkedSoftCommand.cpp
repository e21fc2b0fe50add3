#include "app/commands/LinkedSoftCommand.h"

#include "app/frame/MainFrame.h"
#include "commands/CommandIds.h"
#include "services/commands/FrameCommandTargets.h"
#include "services/commands/MailProgram.h"
#include "services/settings/LinkedSoftDialog.h"
#include "services/settings/MailSoftChoiceDialog.h"

namespace {
constexpr int kLinkedSoftChanged = 18;

int AskOverTheFrame() {
    CMainFrame* frame = GetMainFrame();
    return AskMailSoftChoice(frame ? frame->m_hWnd : nullptr);
}
}  // namespace

FW_BEGIN_MESSAGE_MAP(CLinkedSoftCommand, CFwCmdTarget)
    FW_ON_COMMAND(ID_連携ソフトの設定, OnLinkedSoft)
FW_END_MESSAGE_MAP()

void CLinkedSoftCommand::OnLinkedSoft() {
    CMainFrame* frame = GetMainFrame();
    CLinkedSoftDialog dialog(frame);
    // The panes that offer a linked program (the map button) look again.
    if (dialog.DoModal() == IDOK && frame)
        frame->GetScreenManager().NotifyAll(nullptr, kLinkedSoftChanged, 0);
}

void InstallLinkedSoftCommand() {
    AddFrameCommandTargetOnce<CLinkedSoftCommand>();
    // The first message with both mail programs installed asks which one sends.
    SetMailProgramChooser(&AskOverTheFrame);
}
