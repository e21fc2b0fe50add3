#include "app/commands/MailToAddresseesCommand.h"

#include "app/commands/CardDocumentCommands.h"
#include "app/commands/MailToAddresseesDialog.h"
#include "app/frame/FrameHold.h"
#include "app/frame/MainFrame.h"
#include "commands/CommandIds.h"
#include "framework/FwCmdTarget.h"
#include "services/commands/FrameCommandTargets.h"
#include "services/panes/PaneHooks.h"

namespace {

class CMailToAddresseesCommand : public CFwCmdTarget {
protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnMailToAddressees();
};

FW_BEGIN_MESSAGE_MAP(CMailToAddresseesCommand, CFwCmdTarget)
    FW_ON_COMMAND(ID_宛先を指定してメール送信, OnMailToAddressees)
FW_END_MESSAGE_MAP()

void CMailToAddresseesCommand::OnMailToAddressees() {
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    // The last keystrokes on the card belong to the addresses listed.
    FinishCardEdits();
    CFrameHold hold;
    CMailToAddresseesDialog dialog(CardsOnScreen());
    dialog.DoModal(frame->m_hWnd);
}

}  // namespace

void InstallMailToAddresseesCommand() { AddFrameCommandTargetOnce<CMailToAddresseesCommand>(); }
