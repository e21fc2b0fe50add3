/*
 * Runs an outside program on one file and keeps a wait dialog up until the program is done or the
 * user releases the wait. The retouch and camera functions each build a command and a
 * WatchedLaunch; RunWatchedLaunch starts the watcher, then runs the dialog, which hears of the
 * program's end through a small sink object. Retouching also compares the file's write time before
 * and after.
 */
#include "app/commands/CompanionTools.h"

#include "app/frame/MainFrame.h"
#include "card/design/ImageEditWaitDialog.h"
#include "services/commands/CompanionPrograms.h"
#include "services/commands/ProcessWatcher.h"
#include "services/commands/ProgramLauncher.h"
#include "services/settings/LinkedSoftSettings.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

class CWaitDialogCloser : public CProcessDoneSink {
public:
    explicit CWaitDialogCloser(CImageEditWaitDialog& dialog) : dialog_(dialog) {}
    void OnProcessDone() override { dialog_.ProgramEnded(); }

private:
    CImageEditWaitDialog& dialog_;
};

HWND MainWindow() {
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->m_hWnd : nullptr;
}

void BringMainWindowForward() {
    HWND main = MainWindow();
    if (!main)
        return;
    if (::IsIconic(main))
        ::ShowWindow(main, SW_RESTORE);
    ::SetForegroundWindow(main);
    ::UpdateWindow(main);
}

// A file of the program's own folder (that of the running program file).
std::wstring ProgramFolderFile(const wchar_t* name) {
    wchar_t self[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    // A result of MAX_PATH means the path was cut short, so it counts as a failure and gives an
    // empty string.
    if (length == 0 || length >= MAX_PATH)
        return {};
    std::wstring path(self, length);
    return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

}  // namespace

bool RunWatchedLaunch(const ToolCommand& command, const WatchedLaunch& launch, bool& released) {
    released = false;
    if (command.empty())
        return false;
    // Locals are destroyed in reverse order: the watcher goes before the closer it was given, and
    // the closer before the dialog it refers to. Keep the declarations in this order.
    CImageEditWaitDialog dialog(MainWindow());
    dialog.SetReleaseAllowed(launch.releaseAllowed);
    dialog.SetCaption(launch.caption);
    dialog.SetMessage(launch.message);
    CWaitDialogCloser closer(dialog);
    CProcessWatcher watcher;
    watcher.SetToolWindowClass(launch.windowClass);
    if (!watcher.Launch(command.program, command.arguments, launch.watchedFile, &closer, launch.noChangeWait))
        return false;
    dialog.Run();
    BringMainWindowForward();
    released = !dialog.ProgramFinished();
    return true;
}

bool EditPictureWithRetouchTool(const std::wstring& file, bool effects, bool& changed, bool& released) {
    changed = released = false;
    BringMainWindowForward();
    ToolCommand command;
    WatchedLaunch launch;
    launch.watchedFile = file;
    bool makerTool = true;
    const int kind = effects ? 0 : GetRetouchToolKind();
    if (effects) {
        command = BuildRetouchEffectsCommand(file, launch.windowClass);
        launch.noChangeWait = true;
    } else if (kind == 0) {
        command = BuildRetouchPaintCommand(file, launch.windowClass);
        launch.noChangeWait = true;
    } else {
        makerTool = false;
        // A kind other than 0, 1 or 2 leaves the command empty, which ends in
        // kRetouchToolNotStarted below.
        if (kind == 1)
            command = BuildAssociatedRetouchCommand(file, launch.windowClass);
        else if (kind == 2)
            command = BuildCustomRetouchCommand(file);
    }
    if (command.empty()) {
        ShowErrorCode(makerTool ? kRetouchToolMissing : kRetouchToolNotStarted);
        return false;
    }
    // Read before the launch; taken later, it could already include the tool's own save, and
    // changed would stay false.
    const auto before = GetFileWriteTime(file);
    if (!RunWatchedLaunch(command, launch, released)) {
        ShowErrorCode(kRetouchToolNotStarted);
        return false;
    }
    changed = GetFileWriteTime(file) != before;
    return true;
}

bool RunCameraTool(const std::wstring& file, bool& released) {
    released = false;
    // Without a readable write time the camera tool is not started, and no message is shown.
    if (!GetFileWriteTime(file))
        return false;
    ToolCommand command{ProgramFolderFile(L"NuvelCM\\nuvelCameraLE.exe"), {L"/PTA", file}};
    WatchedLaunch launch;
    launch.watchedFile = file;
    launch.releaseAllowed = false;
    if (RunWatchedLaunch(command, launch, released))
        return true;
    ShowErrorCode(kProgramNotStarted);
    return false;
}
