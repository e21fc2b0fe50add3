/*
 * Connects the card modes' file commands to the functions that do the work. Handlers first ask
 * CardsOnScreen or the card pane for something to work on and return quietly when there is
 * nothing; most then hold the frame while the operation runs. InstallCardDocumentCommands joins
 * the handlers to the command route and also gives the frame two callbacks, one for saving an
 * unfinished card and one for selecting a frame when a setting screen opens.
 */
#include "app/commands/CardDocumentCommands.h"

#include "app/commands/CardFileHistory.h"
#include "app/commands/CardSendPicture.h"
#include "app/commands/ScreenCommands.h"
#include "app/commands/UnfinishedCardCommands.h"
#include "services/commands/FrameCommandTargets.h"
#include "app/frame/FrameHold.h"
#include "app/frame/MainFrame.h"
#include "card/AreaSelection.h"
#include "card/CardFileCommands.h"
#include "card/CardOptions.h"
#include "card/CardPane.h"
#include "card/PaperClass.h"
#include "services/settings/UserSettings.h"
#include "commands/CommandIds.h"

// The mode is checked first, so in the address book the answer is null even while a card document
// exists.
CCardDocument* CardsOnScreen() {
    CMainFrame* frame = GetMainFrame();
    if (!frame || frame->GetMode() == kModeAddressBook)
        return nullptr;
    return GetCardDocument();
}

namespace {

// Called back when a setting screen has opened. Without user settings the options count as 0, so
// the picture and text screens select nothing, while the one-line message screen still selects
// type 10.
void SelectFrameOfScreen(CMainFrame& frame, UINT screen) {
    CCardDocument* cards = CardsOnScreen();
    PCXDOC document = cards ? cards->GetActiveDoc() : nullptr;
    const CUserSettings* settings = frame.GetUserSettings();
    const int type = FrameTypeOfScreen(screen, settings ? settings->GetVozodoOption() : 0);
    if (document && type >= 0)
        SelectAreaOfType(document, type);
}

HWND Owner() {
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->m_hWnd : nullptr;
}

}  // namespace

FW_BEGIN_MESSAGE_MAP(CCardDocumentCommands, CFwCmdTarget)
    FW_ON_COMMAND(ID_閉じる, OnClose)
    FW_ON_COMMAND(ID_はがきファイル読込, OnReadCard)
    FW_ON_COMMAND(ID_はがき読込履歴詳細, OnHistoryDetails)
    FW_ON_COMMAND(ID_はがきの書きかけ終了, OnExitKeepingUnfinished)
    FW_ON_COMMAND(ID_画像形式で保存, OnOutputImage)
    FW_ON_COMMAND(ID_メール画像送信, OnSendImageMail)
    FW_ON_COMMAND(ID_送信, OnSendToTarget)
    FW_ON_COMMAND_RANGE(ID_はがきファイル履歴1, ID_はがきファイル履歴9, OnRecentFile)
    FW_ON_COMMAND(ID_宛先設定を表示Wrap, OnAddresseeSettings)
FW_END_MESSAGE_MAP()

void CCardDocumentCommands::OnClose() {
    if (CCardDocument* cards = CardsOnScreen()) {
        CFrameHold hold;
        CloseActiveCard(*cards, Owner());
    }
}

void CCardDocumentCommands::OnReadCard() {
    if (CCardDocument* cards = CardsOnScreen()) {
        CFrameHold hold;
        // The card shown is a new card now: the caption loses its file name.
        if (ReadCardFile(*cards, Owner()))
            if (CMainFrame* frame = GetMainFrame())
                frame->UpdateTitle();
    }
}

void CCardDocumentCommands::OnHistoryDetails() {
    CCardPane* pane = GetCardFrameObject(false);
    CRecentFileList* list = CardRecentFiles();
    // CardsOnScreen is tested besides the pane, because the pane alone does not tell whether a
    // card mode is on screen.
    if (!pane || !list || !CardsOnScreen())
        return;
    CFrameHold hold;
    // The history gets the opening step as a function, so it needs to know nothing of the pane;
    // OnRecentFile does the same.
    RunCardHistory(*list, GetMainFrame(),
                   [pane](const std::wstring& path) { return pane->OpenCardFileByPath(path); });
}

// No frame hold: the frame may be gone when the exit returns.
void CCardDocumentCommands::OnExitKeepingUnfinished() { ExitKeepingUnfinishedCard(); }

void CCardDocumentCommands::OnOutputImage() {
    if (CCardDocument* cards = CardsOnScreen()) {
        CFrameHold hold;
        OutputActiveCardImage(*cards, Owner());
    }
}

void CCardDocumentCommands::OnSendImageMail() {
    if (CCardDocument* cards = CardsOnScreen()) {
        CFrameHold hold;
        SendCardImageByMail(*cards, Owner());
    }
}

void CCardDocumentCommands::OnSendToTarget() {
    if (CCardDocument* cards = CardsOnScreen()) {
        CFrameHold hold;
        SendCardToTarget(*cards, Owner());
    }
}

void CCardDocumentCommands::OnRecentFile(UINT id) {
    CCardPane* pane = GetCardFrameObject(false);
    CRecentFileList* list = CardRecentFiles();
    if (!pane || !list || !CardsOnScreen())
        return;
    CFrameHold hold;
    // The history counts from 1: the first id gives 1 and the ninth gives 9, which relies on the
    // ids being consecutive.
    OpenCardFromHistory(*list, static_cast<int>(id - ID_はがきファイル履歴1) + 1,
                        [pane](const std::wstring& path) { return pane->OpenCardFileByPath(path); });
}

UINT AddresseeSettingsScreenFor(PCXDOC document) {
    return IsSpecialLayoutPaper(document) ? ID_差出人設定を表示 : ID_宛先設定を表示;
}

void CCardDocumentCommands::OnAddresseeSettings() {
    CMainFrame* frame = GetMainFrame();
    CCardDocument* cards = CardsOnScreen();
    // The command is sent to the main window like a menu choice, so the screen opens through the
    // normal route and has been handled when this returns.
    if (frame && cards)
        ::SendMessageW(frame->m_hWnd, WM_COMMAND, AddresseeSettingsScreenFor(cards->GetActiveDoc()), 0);
}

// The options are a set of bits, each tested with its own mask. With just kSelectText set, the
// text screen gives 6 and the picture screen gives -1.
int FrameTypeOfScreen(UINT screen, int cardOptions) {
    if (screen == ID_イラスト設定を表示)
        return (cardOptions & CardOption::kSelectIllust) ? 5 : -1;
    if (screen == ID_文章設定を表示)
        return (cardOptions & CardOption::kSelectText) ? 6 : -1;
    return screen == ID_ひと言入力を表示 ? 10 : -1;
}

void InstallCardDocumentCommands() {
    // The command route is given its address, so the object must outlive every command; hence
    // static.
    static CCardDocumentCommands commands;
    AddFrameCommandTarget(&commands);
    CMainFrame::SetUnfinishedCardSave(&SaveUnfinishedCardOnExit);
    SetSettingScreenOpened(&SelectFrameOfScreen);
}
