/*
 * Decides whether an exit button clicks. ExitSoundWanted gathers the state from the frame,
 * settings, engine and card pane, and ExitSoundAnswer turns it into 0, 1 or 255 without touching
 * any of them.
 */
#include "app/commands/ExitSound.h"

#include "addressbook/Adl.h"
#include "app/commands/AddressBookSave.h"
#include "services/panes/CardSideSwitch.h"
#include "app/frame/MainFrame.h"
#include "services/settings/UserSettings.h"

// A changed book without AutoSave that has its own editable file gives 0, or 1 if cards changed as
// well. An answer of 255 is kept whatever the cards say.
int ExitSoundAnswer(const ExitSoundState& state) {
    int answer = 0;
    if (state.bookChanged) {
        answer = 1;
        if (!state.autoSave) {
            if (state.pathResult == kSaveEngineError)
                answer = 255;
            else if (state.path != state.defaultPath)
                answer = state.fileEditable ? 0 : 1;
        }
    }
    // Changed cards are asked about too.
    if (answer == 0 && state.cardsChanged)
        answer = 1;
    return answer;
}

int ExitSoundWanted() {
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return 1;
    ExitSoundState state;
    state.bookChanged = frame->AddressBookChanged();
    if (const CUserSettings* settings = frame->GetUserSettings())
        state.autoSave = settings->GetAutoSave() != 0;
    // Only this case uses the path fields, so the engine is not asked otherwise.
    if (state.bookChanged && !state.autoSave) {
        state.pathResult = GetAddressFilePath(state.path);
        state.defaultPath = GetOpenBookState().defaultPath;
        state.fileEditable = ADL_GetFileEditable() != 0;
    }
    const auto* cards = dynamic_cast<const ICardFileHost*>(frame->GetScreenManager().GetPaneWnd(CScreenManager::kCardPane));
    state.cardsChanged = cards && cards->HasModifiedCards();
    return ExitSoundAnswer(state);
}
