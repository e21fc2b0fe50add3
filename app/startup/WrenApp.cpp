#include "app/startup/WrenApp.h"

#include <gdiplus.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "card/SendImageMailDialog.h"
#include "card/FrameOptions.h"
#include "card/design/CurrentSenderSource.h"
#include "card/design/SenderCards.h"
#include "address/assist/DictionaryFolders.h"
#include "address/assist/KanaKeyboardLink.h"
#include "address/assist/SenderView.h"
#include "address/assist/PostalEntrySource.h"
#include "services/panes/CardPostalFill.h"
#include "address/card/CardTmplUser.h"
#include "address/card/CardView.h"
#include "address/card/core/MimaiMarks.h"
#include "app/commands/CardDocumentCommands.h"
#include "app/commands/MailToAddresseesCommand.h"
#include "app/commands/CardConditionAnswers.h"
#include "app/commands/RecordPictureCommand.h"
#include "app/commands/ColorCommands.h"
#include "app/commands/ScreenCommands.h"
#include "app/commands/HelpCommands.h"
#include "app/commands/LinkedSoftCommand.h"
#include "app/commands/BackgroundEditCommands.h"
#include "app/commands/PictureEditCommands.h"
#include "app/commands/SoundCommand.h"
#include "app/commands/UnfinishedCardCommands.h"

#include "app/commands/BookPasswordPrompt.h"
#include "filer/FilePasswordPrompt.h"
#include "app/commands/CardEditCommands.h"
#include "card/FilePasswordDialog.h"
#include "app/startup/AddressEngineOptions.h"
#include "app/startup/CmdLineTokens.h"
#include "services/content/ContentLocator.h"
#include "services/content/PartsLibraryManager.h"
#include "services/commands/HelpTopic.h"
#include "app/frame/ContentRequest.h"
#include "app/startup/DeferScope.h"
#include "app/documents/DocTemplates.h"
#include "card/CardPane.h"
#include "card/CardSheetBackups.h"
#include "card/GreetingFrame.h"
#include "card/PictureLoading.h"
#include "card/ole/ObjectFrameHosting.h"
#include "card/ole/ObjectFramePictures.h"
#include "card/design/HeronOmoteSelectView.h"
#include "card/message/TextForm.h"
#include "card/message/picture/IllustForm.h"
#include "card/message/background/BackgroundForm.h"
#include "card/message/samples/UraSelectForm.h"
#include "card/design/NewCardPaper.h"
#include "card/StartScreen.h"
#include "card/format/AddresseeSideView.h"
#include "print/CardPrintCommands.h"
#include "print/ListPrintView.h"
#include "print/PrinterManagerLink.h"
#include "services/content/FileHelpers.h"
#include "app/startup/InitLock.h"
#include "app/startup/SettingsMigration.h"
#include "app/startup/StartScreenFrame.h"
#include "app/frame/FrameHold.h"
#include "app/frame/MainFrame.h"
#include "app/frame/AutoBackupTimers.h"
#include "app/frame/UnfinishedWork.h"
#include "services/content/RecentFileList.h"
#include "services/commands/StatusMessages.h"
#include "services/settings/SettingsForwarders.h"
#include "services/settings/UserSettings.h"
#include "addressbook/Adl.h"
#include "app/commands/OptionsCommand.h"
#include "commands/CommandIds.h"
#include "controls/color/ColorControls.h"
#include "controls/dialog/DialogControls.h"
#include "controls/list/ListControls.h"
#include "uilib/controls/ComboBoxEx.h"
#include "framework/FwOle.h"
#include "framework/FwState.h"
#include "layout/Pcx.h"
#include "postal/core/PlaceNames.h"
#include "addressbook/win/AdlGridControl.h"
#include "layout/win/CardViewControl.h"
#include "layout/win/GdiFontMetrics.h"
#include "uilib/text/FontLists.h"
#include "uilib/base/MessageTable.h"
#include "uilib/controls/QxControlClass.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"
#include "uilib/base/SystemHelpers.h"
#include "uilib/base/ProgramFolder.h"

namespace {

constexpr UINT kOleFailedString = 112;
constexpr DWORD kLowColourQuestion = 0x0F8011CD;
// A killed run left backups of work not saved.
constexpr DWORD kUnfinishedWorkQuestion = 0x0F801182;
// The work a killed run changed after its last backup: those changes are lost.
constexpr DWORD kWorkNotBackedUp = 0x0F80F183;
constexpr int kAnswerStop = 4;

// The address-book commands ask for a book's password with the file
// password prompt of the card library.
int RunBookPasswordDialog(HWND owner, const std::wstring& path, std::wstring& password) {
    CFilePasswordDialog dialog(path);
    if (dialog.DoModal(owner) != IDOK)
        return 2;
    password = dialog.GetPassword();
    return 1;
}

void RunPendingLines() {
    if (CWrenApp* app = GetWrenApp())
        app->ProcessPendingCommandLines();
}

constexpr int kRecentFileCount = 9;

// A parameter of the command line as a whole path, against the current folder,
// in the form the framework's 8-bit line can carry.
std::string FullPathOf(const std::wstring& path) {
    const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    std::wstring full(size, L'\0');
    const DWORD written = size ? ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr) : 0;
    if (written == 0 || written >= size)
        return PathForEightBitLine(path);
    full.resize(written);
    return PathForEightBitLine(full);
}

// The program's own command line after the program's name, in UTF-16: the
// 8-bit line WinMain gets has already lost what code page 932 cannot hold.
const wchar_t* ParametersOfCommandLine() {
    const wchar_t* p = ::GetCommandLineW();
    if (*p == L'"') {
        ++p;
        while (*p && *p != L'"')
            ++p;
        if (*p)
            ++p;
    } else {
        while (*p && *p != L' ' && *p != L'\t')
            ++p;
    }
    return p;
}

std::wstring LoadWideString(UINT id) {
    wchar_t buffer[512] = {};
    int length = ::LoadStringW(FwGetResourceHandle(), id, buffer, 512);
    return std::wstring(buffer, length > 0 ? length : 0);
}

}  // namespace

CWrenApp* GetWrenApp() { return dynamic_cast<CWrenApp*>(FwGetApp()); }

CWrenApp::CWrenApp() : CQxWinApp("PORTACD") {}

CWrenApp::~CWrenApp() {
    SetForwardedSettings(nullptr);
}

CString CWrenApp::GetMainWindowClassName() { return CQxMDIFrame::FrameClassName(); }

int CWrenApp::CardYearFor(const SYSTEMTIME& now) { return CardYear(now.wYear, now.wMonth); }

void CWrenApp::BringRunningInstanceForward() {
    HWND running = ::FindWindowA(GetMainWindowClassName(), nullptr);
    if (!running)
        return;
    if (::IsWindowEnabled(running)) {
        if (::IsIconic(running))
            ::ShowWindow(running, SW_RESTORE);
        ::SetForegroundWindow(running);
        ::RedrawWindow(running, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    } else {
        // A modal dialog is up: bring that forward.
        ::SetForegroundWindow(::GetLastActivePopup(running));
    }
}

bool CWrenApp::GuardSingleInstance() {
    if (qn::misc::UniqueHandle running{::OpenMutexA(MUTEX_ALL_ACCESS, FALSE, kPrevInstanceMutexName)}) {
        BringRunningInstanceForward();
        return false;
    }
    m_prevInstanceMutex.Reset(::CreateMutexA(nullptr, FALSE, kPrevInstanceMutexName));
    return true;
}

BOOL CWrenApp::FailStart() {
    SetAutoListStartDefault(false);
    return FALSE;
}

BOOL CWrenApp::InitInstance() {
    Gdiplus::GdiplusStartupInput gdiplusInput;
    if (Gdiplus::GdiplusStartup(&m_gdiplusToken, &gdiplusInput, nullptr) != Gdiplus::Ok)
        m_gdiplusToken = 0;
    if (!FwStartOle()) {
        ::MessageBoxW(nullptr, LoadWideString(kOleFailedString).c_str(), nullptr, MB_OK);
        return FALSE;
    }
    m_oleStarted = true;

    // Files on the command line are named from the folder the user started
    // in, which the program leaves next; a second start hands the same whole
    // paths over.
    m_strFullCommandLine = CCmdLineTokens::WithFullPaths(ParametersOfCommandLine(), &FullPathOf);
    m_lpCmdLine = m_strFullCommandLine.data();

    ::SetCurrentDirectoryW(GetProgramFolderPath().c_str());
    m_strProgramFolder = GetProgramFolder();

    bool first = GuardSingleInstance();
    if (!first) {
        // Switches are recorded but nothing is opened; the hand-over below
        // (library start step) passes the whole line on.
        CWrenCmdLineInfo ignored(false);
        ParseCommandLine(ignored);
    }
    CInitLock initLock;

    InstallDialogControls();
    InstallDialogHelp();
    InstallListControls();
    InstallColorControls();
    EnterComboBoxExClass();
    qn::pcx::RegisterCardViewControl();
    qn::adl::RegisterAddressListControl();
    InstallCardPane();
    // Object frames draw the objects of other programs they hold.
    InstallObjectFramePictures();
    InstallObjectFrameHost();
    InstallFrontSelectView();
    InstallTextScreen();
    InstallPictureScreen();
    InstallBackgroundScreen();
    InstallBackSampleScreen();
    InstallListPrintScreens();
    // A new card starts on the paper last chosen on that screen's tabs.
    InstallNewCardPaper();
    InstallAddressCardPane();
    // The greeting panel puts its greeting frame on the card window's card.
    InstallCardGreetingFrame();
    // The card's record picture is read by the card's picture loader.
    CCardTmplUser::SetPictureReader(
        [](const std::wstring& path) { return LoadPictureFile(path, RGB(255, 255, 255)).Release(); });
    InstallCardPrintCommands();
    InstallCardEditCommands();
    InstallCardDocumentCommands();
    InstallMailToAddresseesCommand();
    InstallCardConditionAnswers();
    InstallRecordPictureCommand();
    InstallColorCommands();
    InstallScreenCommands();
    InstallHelpCommands();
    InstallLinkedSoftCommand();
    InstallPictureEditCommands();
    InstallBackgroundEditCommands();
    InstallSoundCommand();

    InstallBookPasswordPrompt(&RunBookPasswordDialog);
    filer::InstallFilePasswordPrompt(&RunBookPasswordDialog);  // "!" in the file dialogs' preview
    m_atom = ::GlobalAddAtomA("QNMD");
    PCX_SetFontFunction(&IsFontAvailable);
    // The card's address layout and the address book's conversions ask the
    // postal dictionary which words are place names.
    qn::postal::SetPlaceNameDictionaryFolder(PostalDictionaryFolder());
    m_strHelpFilePath = m_strProgramFolder + "\\PORTACD.CHM";
    CDeferScope busy;
    SetPendingLinesRunner(&RunPendingLines);

    if (!CQxWinApp::InitInstance() || !first) {
        m_prevInstanceMutex.Reset();
        return FALSE;
    }

    if (IsComCtl6OrLater())
        ActivateAlternateControlClasses(0);
    SetAutoListStartDefault(true);
    char product[64] = {}, version[64] = {};
    LoadProductName(product, sizeof product);
    LoadProductVersion(version, sizeof version);
    m_pUserSettings = std::make_unique<CUserSettings>();
    m_pUserSettings->Open(product, version);
    SetForwardedSettings(m_pUserSettings.get());
    m_pSenderSource = std::make_unique<CCurrentSenderSource>(*m_pUserSettings);
    InstallAddresseeSide(m_pSenderSource.get());
    InstallSenderCards();
    InstallSenderView(*m_pUserSettings);
    SetCardPostalFiller(&FillCardPostalFields);
    InstallKanaKeyboardLink();
    m_pMigration = std::make_unique<CSettingsMigration>(*m_pUserSettings);
    // Before the locator opens the settings of the sets: a first start
    // registers the shipped example sentences there.
    m_pMigration->EnsureTextDictionary();
    m_pMigration->EnsureSampleLibraries();
    // The parts engine's list: the locator adds its ten classes.
    m_pPartsLibraries = std::make_unique<CPartsLibraryManager>();
    m_pContentLocator = std::make_unique<CContentLocator>(m_pPartsLibraries.get());
    m_pPartsLibraries->SetLocator(m_pContentLocator.get());
    SetProgramPartsLibraries(m_pPartsLibraries.get());
    m_pContentLocator->SetMessageOwner([] {
        CMainFrame* frame = GetMainFrame();
        return frame ? frame->m_hWnd : nullptr;
    });
    m_pMigration->SetContentLocator(m_pContentLocator.get());
    m_pMigration->RunEarlyPhase();

    std::string table = std::string(m_strProgramFolder.GetString()) + "\\PO_JEM.TBL";
    if (AddMessageTable(table.c_str()) != 0)
        return FailStart();

    LoadStandardProfile(0);
    if (!m_pRecentFileList) {
        auto* recent = new CRecentFileList(m_pUserSettings->Store(), kRecentFileCount);
        recent->ReadList();
        m_pRecentFileList = recent;
    }

    // Cards are laid out with the real fonts' advances from here on.
    qn::pcx::text::InstallGdiMetrics();

    if (!RegisterDocTemplates()) {
        ShowMessageCode(0x0F80000A);
        return FailStart();
    }

    CWrenCmdLineInfo info(true);
    ParseCommandLine(info);
    if (!CreateMainWindow(info.m_nExitAfterMs))
        return FailStart();
    // The frame started the engine; a list that cannot be prepared leaves the
    // engine's own defaults and the start goes on.
    SetupAddressBookEngineOptions(*m_pUserSettings, DefaultChoiceListFolders());
    // The options dialog hands the engine its options again after OK.
    SetEngineOptionsRefresher(
        [](CUserSettings& settings) { return SetupAddressBookEngineOptions(settings, DefaultChoiceListFolders()); });
    SetCardOptionsApplier(&ApplyFrameOptionsToOpenCards);

    HDC screen = ::GetDC(nullptr);
    int bits = screen ? ::GetDeviceCaps(screen, BITSPIXEL) * ::GetDeviceCaps(screen, PLANES) : 32;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    if (bits <= 8 && AskMessageCode(kLowColourQuestion, {}, 1, 1) == kAnswerStop) {
        if (m_pMainWnd)
            m_pMainWnd->DestroyWindow();
        return FailStart();
    }

    m_pMigration->RunLatePhase();
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    m_nCardYear = CardYearFor(now);

    if (m_pMainWnd) {
        HWND main = m_pMainWnd->m_hWnd;
        if (::IsIconic(main))
            ::ShowWindow(main, SW_RESTORE);
        ::SetForegroundWindow(main);
    }
    if (info.m_nShellCommand == CFwCommandLineInfo::FileNew) {
        if (CMainFrame* frame = GetMainFrame())
            frame->m_nRequestedStartMode = info.RequestedMode() >= 0 ? info.RequestedMode() : kModeNone;
        const char* request = info.m_strContentRequest.IsEmpty() ? nullptr : info.m_strContentRequest.GetString();
        if (request)
            HandleContentRequest(request, 0);
        if (m_pMainWnd) {
            m_pMainWnd->ShowWindow(m_nCmdShow);
            m_pMainWnd->UpdateWindow();
        }
        if (!StartFirstScreen()) {
            if (m_pMainWnd)
                m_pMainWnd->SendMessage(WM_COMMAND, ID_ポルタカードの終了, 0);
            return FailStart();
        }
        OpenStartAddressBook();
        ResumeUnfinishedCards();
        if (request)
            HandleContentRequest(request, 1);
    } else {
        if (m_pMainWnd) {
            m_pMainWnd->ShowWindow(m_nCmdShow);
            m_pMainWnd->UpdateWindow();
        }
        // Work a killed run left is offered before the file opens: a normal
        // end of this run would delete it unasked.
        CMainFrame* frame = GetMainFrame();
        const bool resumed = frame && TakeUpUnfinishedWork(*frame);
        // A card named on the command line is designed with the book of
        // the last run (or the one taken up); a book named there takes its
        // place, after the save question of one taken up.
        if (!info.m_bFirstFileIsAddressBook || !m_unfinishedBook.empty())
            OpenStartAddressBook();
        if (resumed)
            ResumeUnfinishedCards();
        // A file that cannot be opened has been reported; the program stays
        // open on the first screen rather than vanishing.
        if (!ProcessShellCommand(info)) {
            if (!StartFirstScreen()) {
                if (m_pMainWnd)
                    m_pMainWnd->SendMessage(WM_COMMAND, ID_ポルタカードの終了, 0);
                return FailStart();
            }
            // Work taken up on the first screen comes in place of what opened.
            if (!m_unfinishedBook.empty())
                OpenStartAddressBook();
            ResumeUnfinishedCards();
        }
    }
    SetAutoListStartDefault(false);
    m_bStartFinished = TRUE;
    if (CMainFrame* frame = GetMainFrame()) {
        frame->UpdateTitle();
        frame->GetAutoBackup().StartAutoBackupTimer();
    }
    return TRUE;
}

BOOL CWrenApp::StartFirstScreen() {
    CDeferScope scope;
    CMainFrame* frame = GetMainFrame();
    if (!frame || !frame->m_hWnd)
        return FALSE;
    const int mode = frame->m_nRequestedStartMode;
    frame->m_nRequestedStartMode = kModeNone;
    if (TakeUpUnfinishedWork(*frame))
        return TRUE;
    StartState state = kStartEnd;
    if (mode == kModeFront)
        state = kStartFront;
    else if (mode == kModeBack)
        state = kStartBack;
    else if (mode == kModeAddressBook)
        state = kStartAddressBook;
    else if (!m_pUserSettings || !CStartScreen::IsShownAtStart(*m_pUserSettings))
        return TRUE;  // the frame's first-mode step takes the mode of the last run
    std::wstring draft;
    if (state == kStartEnd) {
        CStartScreenFrame host(*frame);
        CStartScreen screen(host, m_pContentLocator.get());
        state = screen.Run();
        draft = screen.GetChosenDraft();
        frame->m_nStartFlags = screen.GetStartFlags();
    }
    switch (state) {
    case kStartEnd:
        return FALSE;
    case kStartBack:
        frame->SwitchWorkMode(kModeBack);
        break;
    case kStartAddressBook:
        frame->SwitchWorkMode(kModeAddressBook);
        break;
    case kStartWorkFile:
        // The card window comes first; the unfinished card's cards take
        // the place of its empty sheet.
        frame->SwitchWorkMode(kModeFront);
        ResumeUnfinishedCard(draft);
        break;
    default:
        // A new card and the front side alike: the switch opens the first
        // front sheet.
        frame->SwitchWorkMode(kModeFront);
        break;
    }
    return TRUE;
}

void CWrenApp::OpenStartAddressBook() {
    if (CMainFrame* frame = GetMainFrame()) {
        CDeferScope scope;
        CBusyTextScope busy(L"住所録");
        const std::wstring unfinished = std::exchange(m_unfinishedBook, std::wstring());
        // A backup that cannot be read leaves the user with the usual book.
        if (unfinished.empty() || !frame->OpenUnfinishedAddressBook(unfinished))
            frame->OpenStartAddressBook();
    }
}

void CWrenApp::ResumeUnfinishedCards() {
    CCardDocument* cards = GetCardDocument();
    if (!std::exchange(m_resumeCards, false) || !cards || !m_pUserSettings)
        return;
    CUnfinishedWork unfinished(m_pUserSettings->Store());
    std::vector<SheetBackupFile> files;
    for (const UnfinishedKind kind : {UnfinishedKind::FrontCard, UnfinishedKind::BackCard})
        for (const UnfinishedEntry& entry : unfinished.List(kind))
            files.push_back({entry.backup, entry.origin, kind == UnfinishedKind::BackCard, {}});
    CBusyTextScope busy(L"はがき");
    for (const std::wstring& opened : RestoreSheetBackups(*cards, files)) {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(opened), ec);
    }
    // Those that did not open stay on disk, unlisted, rather than being
    // deleted at the next normal end.
    for (const SheetBackupFile& file : files)
        unfinished.Forget(file.backSide ? UnfinishedKind::BackCard : UnfinishedKind::FrontCard, file.backup);
}

bool CWrenApp::TakeUpUnfinishedWork(CMainFrame& frame) {
    if (!m_pUserSettings)
        return false;
    CUnfinishedWork unfinished(m_pUserSettings->Store());
    const std::vector<std::wstring> lost = unfinished.NotBackedUp();
    if (!unfinished.Any()) {
        // Nothing to take up, but the user is told what was lost.
        if (!lost.empty()) {
            SayWorkNotBackedUp(lost);
            unfinished.Clear();
        }
        return false;
    }
    int answer = 0;
    {
        CFrameHold hold;
        answer = AskMessageCode(kUnfinishedWorkQuestion);
    }
    if (answer != kAnswerYes) {
        unfinished.RemoveAll();
        return false;
    }
    // What comes back is the work as it was last backed up: the later
    // changes are named before it opens.
    if (!lost.empty()) {
        SayWorkNotBackedUp(lost);
        unfinished.SetNotBackedUp({});
    }
    const std::vector<UnfinishedEntry> books = unfinished.List(UnfinishedKind::AddressBook);
    m_unfinishedBook = books.empty() ? std::wstring() : books.front().backup;
    const bool front = !unfinished.List(UnfinishedKind::FrontCard).empty();
    const bool back = !unfinished.List(UnfinishedKind::BackCard).empty();
    m_resumeCards = front || back;
    frame.SwitchWorkMode(back && !front ? kModeBack : (!front && !back ? kModeAddressBook : kModeFront));
    return true;
}

void CWrenApp::SayWorkNotBackedUp(const std::vector<std::wstring>& lines) {
    // A message holds eight lines; three say what happened and what to do.
    const std::wstring list = ListWorkNotBackedUp(lines, 5);
    const QxMessageInsert insert{CString("PLACE01"), CString(WideToCp932(list).c_str())};
    CFrameHold hold;
    ShowMessageCode(kWorkNotBackedUp, std::span<const QxMessageInsert>(&insert, 1));
}

// The framework's wait cursor also says so in the status bar.
void CWrenApp::DoWaitCursor(int code) {
    CQxWinApp::DoWaitCursor(code);
    if (code > 0)
        ShowStatusMessage(kStatusWait);
    else if (code < 0)
        RestoreStatusMessage();
}

BOOL CWrenApp::ProcessMessageFilter(int code, MSG* msg) {
    if (code == MSGF_MENU && IsPlainF1KeyDown(msg))
        return TRUE;
    return CQxWinApp::ProcessMessageFilter(code, msg);
}

BOOL CWrenApp::CreateMainWindow(unsigned exitAfterMs) {
    auto* main = new CMainFrame(m_pUserSettings.get(), this);
    if (!main->CreateMain(exitAfterMs))
        return FALSE;  // a failed creation deleted the object
    m_pMainWnd = main;
    return TRUE;
}

int CWrenApp::TakeRequestedStartMode() {
    const int mode = m_nRequestedStartMode;
    m_nRequestedStartMode = kModeNone;
    return mode;
}

void CWrenApp::ReleaseSingleInstance() {
    if (m_prevInstanceMutex)
        ::ReleaseMutex(m_prevInstanceMutex.Get());
}

BOOL CWrenApp::RegisterDocTemplates() { return AddProgramDocTemplates(*this) ? TRUE : FALSE; }

CFwDocument* CWrenApp::OpenDocumentFile(const char* path) { return OpenProgramDocumentFile(*this, path); }

BOOL CWrenApp::ActivateMainWindow() {
    {
        CDeferScope scope;
        if (GetCommandLineCopy())
            AddPendingCommandLine(GetCommandLineCopy());
    }
    return CQxWinApp::ActivateMainWindow();
}

bool CWrenApp::AddToRecentFiles(const char* path, int kind) {
    auto* list = dynamic_cast<CRecentFileList*>(m_pRecentFileList);
    return list && ::AddToRecentFiles(*list, path, kind);
}

void CWrenApp::ProcessPendingCommandLines() {
    if (!HasPendingCommandLines())
        return;
    if (m_pMainWnd)
        m_pMainWnd->ShowWindow(SW_SHOW);
    std::string line;
    while (TakePendingCommandLine(line))
        RunCommandLine(line.c_str());
}

BOOL CWrenApp::RunCommandLine(const char* text) {
    CWrenCmdLineInfo info(true);
    for (const CmdLineToken& token : CCmdLineTokens::Split(text))
        info.ParseParam(token.text.c_str(), token.isSwitch, token.isLast);
    return ProcessShellCommand(info);
}

BOOL CWrenApp::ProcessShellCommand(CWrenCmdLineInfo& info) {
    CDeferScope scope;
    if (m_dwFlags & kQxAppResident)
        info.m_nShellCommand = CFwCommandLineInfo::FileNothing;
    if (info.m_bFullParse && info.m_bEnji)
        m_bEnji = TRUE;
    const char* request = info.m_strContentRequest.IsEmpty() ? nullptr : info.m_strContentRequest.GetString();
    if (info.m_nShellCommand == CFwCommandLineInfo::FileNew) {
        if (int command = info.ModeCommand(); command && m_pMainWnd)
            m_pMainWnd->SendMessage(WM_COMMAND, static_cast<WPARAM>(command), 0);
        else if (request)
            HandleContentRequest(request, 1);
        return TRUE;
    }
    if (info.m_nShellCommand == CFwCommandLineInfo::FileNothing)
        return TRUE;
    // The first file through the framework, then the others in order.
    if (!CQxWinApp::ProcessShellCommand(info))
        return FALSE;
    for (const auto& file : info.m_furtherFiles) {
        if (!OpenDocumentFile(file))
            return FALSE;
        if (info.m_nShellCommand == CFwCommandLineInfo::FilePrint && m_pMainWnd)
            m_pMainWnd->SendMessage(WM_COMMAND, 57608, 0);
    }
    if (info.m_bFullParse) {
        if (request)
            HandleContentRequest(request, 1);
        if (int command = info.ModeCommand(); command && m_pMainWnd)
            m_pMainWnd->SendMessage(WM_COMMAND, static_cast<WPARAM>(command), 0);
    }
    return TRUE;
}

void CWrenApp::UpdateModifiedFlags(bool cardEdited, bool bookChanged) {
    m_nModifiedFlags = (cardEdited ? 1u : 0u) | (bookChanged ? 2u : 0u);
}

BOOL CWrenApp::OnIdle(LONG count) {
    if (count == 0 && m_bStartFinished) {
        if (CMainFrame* frame = GetMainFrame()) {
            std::wstring card;
            bool cardEdited = false;
            frame->GetCardTitle(card, cardEdited);
            const unsigned now = (cardEdited ? 1u : 0u) | (frame->AddressBookChanged() ? 2u : 0u);
            if (now != m_nModifiedFlags)
                frame->UpdateTitle();
            frame->GetAutoBackup().NoteWorkNotBackedUp();
        }
    }
    const BOOL more = CQxWinApp::OnIdle(count);
    // After the first idle turn (the commands' states are updated then):
    // the other modes are made ahead, a piece a turn while no input waits.
    if (count > 0 && m_bStartFinished)
        if (CMainFrame* frame = GetMainFrame(); frame && frame->PrepareOtherModes())
            return TRUE;
    return more;
}

int CWrenApp::ExitInstance() {
    // A normal end leaves no unfinished work: its backups were only for a
    // run that is killed. A second start never finished its start and must
    // not touch the running one's lists.
    if (m_bStartFinished && m_pUserSettings)
        CUnfinishedWork(m_pUserSettings->Store()).RemoveAll();
    SetPendingLinesRunner(nullptr);
    // The pictures sent by mail were read by the mail program by now.
    DeleteSentImages();
    ADL_AppTerm();  // started by the main frame; a no-op when it never started
    if (m_atom) {
        ::GlobalDeleteAtom(m_atom);
        m_atom = 0;
    }
    ReleasePrinterManager();  // before OLE stops
    if (m_oleStarted) {
        FwStopOle();
        m_oleStarted = false;
    }
    if (m_gdiplusToken) {
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
        m_gdiplusToken = 0;
    }
    m_pContentLocator.reset();
    SetProgramPartsLibraries(nullptr);
    m_pPartsLibraries.reset();
    PCX_SetFontFunction(nullptr);
    int code = CQxWinApp::ExitInstance();
    ShutdownLibrary();
    m_prevInstanceMutex.Reset();
    return code;
}
