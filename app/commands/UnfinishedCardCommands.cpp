#include "app/commands/UnfinishedCardCommands.h"

#include <optional>

#include "address/card/FloatingCardWnd.h"
#include "app/commands/CellMarkCommands.h"
#include "app/commands/FrameBookCommandUi.h"
#include "app/frame/MainFrame.h"
#include "card/CardDocument.h"
#include "card/CardPane.h"
#include "card/DraftOperations.h"
#include "card/DraftQuitDialog.h"
#include "card/DraftScreens.h"
#include "card/DraftStore.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr DWORD kAskKeep = 0x0F801171;
constexpr int kKeep = 5;
constexpr int kQuit = 6;
constexpr wchar_t kDefaultName[] = L"前回の続き";

// The name the cards were last kept under or taken up from in this run.
std::wstring g_currentName;

// The settings screen the mode shows now.
UINT CurrentScreen(const CMainFrame& frame, int mode) {
    if (mode == kModeFront)
        return frame.m_nFrontScreen;
    if (mode == kModeBack)
        return frame.m_nBackScreen;
    return mode == kModeAddressBook ? frame.m_nAddressCardChoice : 0;
}

bool AnyTitledSheet(const CCardDocument& cards) {
    std::wstring title;
    for (int i = 0; i < cards.GetCount(); ++i)
        if (cards.GetSheetTitle(i, title))
            return true;
    return false;
}

}  // namespace

void ExitKeepingUnfinishedCard() {
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    HWND window = frame->m_hWnd;
    const int answer = AskMessageCode(kAskKeep);
    if (answer == kQuit) {
        frame->CloseFrame(0, 0);
        return;
    }
    CCardDocument* cards = GetCardDocument();
    const std::optional<CDraftStore> store = CDraftStore::ForUser();
    if (answer != kKeep || !store)
        return;
    // Without the card window (the address book all along) there is no card,
    // and the address book and screen are what is kept.
    CDraftQuitDialog dialog(*store, g_currentName.empty() ? kDefaultName : g_currentName, g_currentName,
                            cards && AnyTitledSheet(*cards));
    if (dialog.DoModal(window) != IDOK)
        return;
    const std::wstring previous = g_currentName;
    g_currentName = dialog.GetName();
    // A close that was refused keeps the frame and the earlier name.
    if (!frame->CloseFrame(2, dialog.GetChoice()) && ::IsWindow(window))
        g_currentName = previous;
}

bool SaveUnfinishedCardOnExit(int choice) {
    CMainFrame* frame = GetMainFrame();
    CCardDocument* cards = GetCardDocument();
    const std::optional<CDraftStore> store = CDraftStore::ForUser();
    if (!frame || !store || g_currentName.empty())
        return false;
    DraftWindowState window;
    window.mode = frame->GetMode();
    window.screen = DraftScreenIndex(CurrentScreen(*frame, window.mode), GetFloatingCard() != nullptr);
    CCardDocument noCards(nullptr, nullptr);
    return CDraftOperations(cards ? *cards : noCards, *store).SaveDraft(g_currentName, choice, window);
}

bool ResumeUnfinishedCard(const std::wstring& name) {
    CMainFrame* frame = GetMainFrame();
    CCardDocument* cards = GetCardDocument();
    const std::optional<CDraftStore> store = CDraftStore::ForUser();
    if (!frame || !cards || !store)
        return false;
    DraftWindowState window;
    if (!CDraftOperations(*cards, *store).ResumeDraft(name, window))
        return false;
    g_currentName = name;
    frame->SwitchWorkMode(window.mode);
    // The screen is the mode's own: it is brought back once the mode is on.
    const UINT screen = DraftScreenCommand(window.screen);
    if (screen != 0 && screen != CurrentScreen(*frame, frame->GetMode()))
        ::SendMessageW(frame->m_hWnd, WM_COMMAND, screen, 0);
    // The list was kept with the address card floating over it.
    if (window.screen == DraftScreenIndex(ID_一覧表表示, true) &&
        CurrentScreen(*frame, frame->GetMode()) == ID_一覧表表示 && !GetFloatingCard())
        ::SendMessageW(frame->m_hWnd, WM_COMMAND, ID_カード表示On_Off, 0);
    // Documents set per addressee may now name the wrong records.
    if (window.bookChangedSinceKept) {
        CFrameBookCommandUi ui(*frame);
        CCellMarkCommands(ui).ConfirmClearDocMarks(true);
    }
    return true;
}
