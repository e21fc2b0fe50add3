/*
 * Runs the options dialog for two menu commands and passes what the user changes on to the frame.
 * The dialog is given an effects object, which calls the frame directly or goes through two
 * function pointers. Those pointers are null until their setters are called, and the effect that
 * needs one is skipped till then.
 */
#include "app/commands/OptionsCommand.h"

#include "address/dialogs/AddrOptionsDlg.h"
#include "address/dialogs/OptionsEffects.h"
#include "addressbook/Adl.h"
#include "app/frame/MainFrame.h"
#include "commands/CommandIds.h"

namespace {

// Change event: the entry helps read their switches again.
constexpr int kEntryHelpersChanged = 17;

EngineOptionsRefresher g_refresher = nullptr;
CardOptionsApplier g_cardOptionsApplier = nullptr;

class CFrameOptionsEffects : public IOptionsEffects {
public:
    explicit CFrameOptionsEffects(CMainFrame& frame) : m_frame(frame) {}
    // The command bars' exit button and the open cards' frame resizing and
    // picture fitting follow at once (the materials browser reads the
    // settings when it comes).
    void CardOptionsChanged(int vozodoOption) override
    {
        m_frame.ApplyExitButton(vozodoOption);
        // Without a registered routine or without settings, just the exit button is brought up to
        // date.
        if (g_cardOptionsApplier && m_frame.GetUserSettings())
            g_cardOptionsApplier(*m_frame.GetUserSettings());
    }
    void EntryHelpersChanged() override { m_frame.GetScreenManager().NotifyAll(nullptr, kEntryHelpersChanged, 0); }
    void BackupSettingsChanged() override { m_frame.GetAutoBackup().RestartAutoBackupCheck(); }
    void RefreshEngineOptions() override
    {
        if (g_refresher && m_frame.GetUserSettings())
            g_refresher(*m_frame.GetUserSettings());
    }

private:
    CMainFrame& m_frame;
};

}  // namespace

void SetEngineOptionsRefresher(EngineOptionsRefresher refresher) { g_refresher = refresher; }

void SetCardOptionsApplier(CardOptionsApplier applier) { g_cardOptionsApplier = applier; }

bool RunOptionsCommand(CMainFrame& frame, UINT id)
{
    if (id != ID_住所録オプション && id != ID_オプション設定)
        return false;
    CUserSettings* settings = frame.GetUserSettings();
    // The id is one of the two, so it counts as handled even when there are no settings to show.
    if (!settings)
        return true;
    // Declared before the dialog that receives it, so it is destroyed after it.
    CFrameOptionsEffects effects(frame);
    CAddrOptionsDlg dialog(&frame, *settings, effects, frame.GetMode() == kModeAddressBook);
    // The undo data is dropped after OK from 住所録オプション; the same dialog opened by オプション設定 leaves it
    // alone.
    if (dialog.DoModal() == IDOK && id == ID_住所録オプション)
        ADL_CancelUndoData();
    return true;
}
