/*
 * Turns a command's status code into either Enable or ContinueRouting, so an update is settled
 * here or handed on, never both.
 */
#include "app/frame/CommandUpdate.h"

#include "commands/CommandIds.h"
#include "framework/FwCmdTarget.h"
#include "uilib/commands/QxCmdStatus.h"

void UpdateCommandFromStatus(CFwCmdUI& ui, CQxCmdStatus* status) {
    if (ui.m_pMenu || !status || !status->IsAttached()) {
        ui.ContinueRouting();
        return;
    }
    switch (status->QueryCommand(ui.m_nID)) {
    case 0:
    case 4: ui.Enable(FALSE); return;
    case 1:
        // The zoom buttons are decided by their own handlers.
        if (ui.m_nID == ID_表示倍率_マイナス || ui.m_nID == ID_表示倍率_プラス)
            break;
        ui.Enable(TRUE);
        return;
    default: break;
    }
    // Reached by the zoom buttons on status 1 and by codes such as 2 or 3.
    ui.ContinueRouting();
}
