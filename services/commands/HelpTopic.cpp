/*
 * Opens help topics for screens and dialogs and reports a missing help file or a failed display to
 * the user.
 */
#include "services/commands/HelpTopic.h"

#include "uilib/dialog/QxHelp.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {
constexpr DWORD kHelpFileMissing = 0x0F80F330;
}  // namespace

void ShowErrorWithPath(DWORD code, const char* path) {
    // The path takes the place of PLACE01 in the message.
    const QxMessageInsert insert{CString("PLACE01"), CString(path)};
    ShowErrorCode(code, std::span<const QxMessageInsert>(&insert, 1));
}

bool CheckHelpFile() {
    if (HelpFileExists())
        return true;
    ShowErrorWithPath(kHelpFileMissing, HelpFilePath().c_str());
    return false;
}

bool ShowScreenHelp(HWND owner, DWORD context) { return ShowDialogHelp(owner, nullptr, context); }

bool ShowDialogHelp(HWND owner, HWND dialog, DWORD context) {
    // An id that is no help topic fails silently, before the file is checked.
    if (!IsHelpTopicId(context) || !CheckHelpFile())
        return false;
    if (ShowHelpTopic(owner, dialog, context))
        return true;
    ShowErrorCode(kHelpNotShown);
    return false;
}

// Makes ShowDialogHelp the handler of the dialogs' help requests.
void InstallDialogHelp() { SetHelpRequestProc(&ShowDialogHelp); }
