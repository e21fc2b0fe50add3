/*
 * Opens topics of a compiled help file through a viewer function found at run time.
 * RequestHelpTopic prefers the installed request procedure and otherwise calls ShowHelpTopic,
 * which ends running modes before it calls the viewer. ShowHelpTopic and ShowHelpWindow both take
 * the viewer from ViewerEntry, so a procedure set by SetHtmlHelpProc reaches both.
 */
#include "uilib/dialog/QxHelp.h"

#include "uilib/base/ProgramFolder.h"
#include "uilib/base/SystemLibrary.h"

namespace {

constexpr UINT kHelpContext = 15;  // HH_HELP_CONTEXT
QxHtmlHelpProc g_helpProc = nullptr;
QxHelpRequestProc g_requestProc = nullptr;

QxHtmlHelpProc ViewerEntry() {
    if (g_helpProc)
        return g_helpProc;
    // Looked up once per run; a null result is kept as well and not tried again.
    static QxHtmlHelpProc viewer = GetLibraryProc<QxHtmlHelpProc>(LoadSystemLibrary("hhctrl.ocx"), "HtmlHelpA");
    return viewer;
}

BOOL CALLBACK CancelModeProc(HWND window, LPARAM) {
    ::SendMessageA(window, WM_CANCELMODE, 0, 0);
    // TRUE keeps the enumeration going to the next child.
    return TRUE;
}

void CancelModeTree(HWND window) {
    if (!window)
        return;
    ::SendMessageA(window, WM_CANCELMODE, 0, 0);
    ::EnumChildWindows(window, CancelModeProc, 0);
}

}  // namespace

void SetHtmlHelpProc(QxHtmlHelpProc proc) { g_helpProc = proc; }
void SetHelpRequestProc(QxHelpRequestProc proc) { g_requestProc = proc; }

bool RequestHelpTopic(HWND main, HWND dialog, DWORD context) {
    if (g_requestProc)
        return g_requestProc(main, dialog, context);
    return ShowHelpTopic(main, dialog, context) != FALSE;
}

DWORD DialogHelpTopic(HWND dialog, UINT templateId) {
    const DWORD own = dialog ? ::GetWindowContextHelpId(dialog) : 0;
    // Without a topic of its own, a dialog from template 100 gets 0x20000 + 100 = 0x20064.
    return IsHelpTopicId(own) ? own : TemplateHelpTopic(templateId);
}

std::string HelpFilePath() {
    CString file = GetProgramFolderFile("PORTACD.CHM");
    return std::string(static_cast<const char*>(file));
}

bool HelpFileExists() {
    const DWORD attributes = ::GetFileAttributesA(HelpFilePath().c_str());
    // A folder with that name does not count as the help file.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string HelpFileWithWindow() { return HelpFilePath() + ">PROC1"; }

BOOL ShowHelpWindow(HWND owner, const char* window, UINT command, DWORD_PTR data) {
    QxHtmlHelpProc viewer = ViewerEntry();
    const std::string file = HelpFilePath() + ">" + window;
    return viewer && viewer(owner, file.c_str(), command, data) ? TRUE : FALSE;
}

BOOL ShowHelpTopic(HWND main, HWND dialog, DWORD context) {
    HCURSOR previous = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    CancelModeTree(dialog);
    HWND top = dialog ? ::GetAncestor(dialog, GA_ROOT) : nullptr;
    if (top != dialog)
        CancelModeTree(top);
    // The capture may be held by a window outside the trees cancelled above; GetCapture sees only
    // windows of this thread.
    if (HWND capture = ::GetCapture())
        ::SendMessageA(capture, WM_CANCELMODE, 0, 0);
    QxHtmlHelpProc viewer = ViewerEntry();
    const HWND shown = viewer ? viewer(main, HelpFileWithWindow().c_str(), kHelpContext, context) : nullptr;
    ::SetCursor(previous);
    return shown != nullptr;
}
