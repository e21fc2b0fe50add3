#include "app/commands/HelpCommands.h"

#include <shellapi.h>

#include <string>

#include "services/commands/FrameCommandTargets.h"
#include "services/commands/WebLinks.h"
#include "app/frame/MainFrame.h"
#include "commands/CommandIds.h"
#include "uilib/base/ProgramFolder.h"
#include "uilib/dialog/DialogObject.h"
#include "uilib/dialog/QxHelp.h"
#include "uilib/dialog/QxMessageBox.h"
#include "framework/FwDialog.h"

namespace {

constexpr DWORD kManualMissing = 0x0F80F332;
constexpr DWORD kManualNotShown = 0x0F80F333;
constexpr UINT kDisplayTopic = 0;   // HH_DISPLAY_TOPIC
constexpr UINT kHelpContext = 15;   // HH_HELP_CONTEXT
constexpr DWORD kTroubleTopic = 11309;
constexpr UINT kVersionDialog = 136;

bool IsFile(const char* path) {
    const DWORD attributes = ::GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

HWND FrameWindow() {
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->m_hWnd : nullptr;
}

INT_PTR CALLBACK VersionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        CFwDialogPlacement placement(dialog);
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        ::EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

FW_BEGIN_MESSAGE_MAP(CHelpCommands, CFwCmdTarget)
    FW_ON_COMMAND(ID_ヘルプ, OnHelpContents)
    FW_ON_COMMAND(ID_困ったときは, OnTroubleHelp)
    FW_ON_COMMAND(ID_ポルタカードのマニュアル, OnManual)
    FW_ON_COMMAND(ID_W2について, OnVersion)
    FW_ON_COMMAND(ID_ホームページ表示, OnHomePage)
    FW_ON_COMMAND(ID_サポートFAQへ, OnSupportPage)
    FW_ON_COMMAND(ID_CorvantaShopへ, OnShopPage)
    FW_ON_COMMAND(ID_CorvantaのWebページへ, OnMakerPage)
    FW_ON_COMMAND(ID_最新郵便番号簿ダウンロード, OnZipCodePage)
FW_END_MESSAGE_MAP()

void CHelpCommands::OnHelpContents() { OpenProgramHelp(FrameWindow(), kDisplayTopic, 0); }
void CHelpCommands::OnTroubleHelp() { OpenProgramHelp(FrameWindow(), kHelpContext, kTroubleTopic); }
void CHelpCommands::OnManual() { OpenManual(FrameWindow()); }
void CHelpCommands::OnVersion() { ShowVersionDialog(FrameWindow()); }
void CHelpCommands::OnHomePage() { OpenLinkPage(FrameWindow(), &GetHomePageUrl); }
void CHelpCommands::OnSupportPage() { OpenLinkPage(FrameWindow(), &GetSupportUrl); }
void CHelpCommands::OnShopPage() { OpenLinkPage(FrameWindow(), &GetShopUrl); }
void CHelpCommands::OnMakerPage() { OpenLinkPage(FrameWindow(), &GetMakerUrl); }
void CHelpCommands::OnZipCodePage() { OpenLinkPage(FrameWindow(), &GetZipCodeUrl); }

bool OpenLinkPage(HWND owner, bool (*lookUp)(std::wstring&)) {
    std::wstring url;
    return lookUp(url) && OpenWebPage(owner, url);
}

bool OpenProgramHelp(HWND owner, UINT command, DWORD_PTR data) {
    if (!CheckHelpFile())
        return false;
    if (ShowHelpWindow(owner, "Main", command, data))
        return true;
    ShowErrorCode(kHelpNotShown);
    return false;
}

bool OpenManual(HWND owner) {
    const CString file = GetProgramFolderFile("PORTACD.PDF");
    const char* manual = static_cast<const char*>(file);
    if (!IsFile(manual)) {
        ShowErrorWithPath(kManualMissing, manual);
        return false;
    }
    const auto result = reinterpret_cast<INT_PTR>(::ShellExecuteA(owner, "open", manual, nullptr, nullptr, SW_SHOWNORMAL));
    if (result > 32)
        return true;
    ShowErrorCode(kManualNotShown);
    return false;
}

void ShowVersionDialog(HWND owner) {
    int unused = 0;
    RunDialogObject(kVersionDialog, owner, &VersionProc, &unused);
}

void InstallHelpCommands() { AddFrameCommandTargetOnce<CHelpCommands>(); }
