/*
 * Shows the search or the replace window, chosen by a flag that also picks the id and the dialog
 * class.
 */
#include "app/commands/TextSearchWindows.h"

#include <memory>

#include "address/dialogs/TextReplaceDlg.h"
#include "services/commands/DialogRegistry.h"

void ShowTextSearchWindow(HWND frame, bool replace, TextSearchHooks hooks) {
    const UINT id = replace ? kTextReplaceWindowId : kTextSearchWindowId;
    // The id is copied in, since the hook can run after this call returns.
    hooks.close = [id] { CDialogRegistry::Instance().Close(id); };
    ShowToolWindow(id, frame, [&]() -> std::unique_ptr<CQxDialog> {
        if (replace)
            return std::make_unique<CTextReplaceDlg>(std::move(hooks));
        return std::make_unique<CTextSearchDlg>(std::move(hooks));
    });
}
