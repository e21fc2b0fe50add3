#include "app/commands/FrameBookCommandUi.h"

#include "address/AddrListPane.h"
#include "services/records/RecordChange.h"
#include "addressbook/Adl.h"
#include "address/dialogs/TextSearchDlg.h"
#include "app/commands/GroupFilterWindow.h"
#include "app/commands/RecordCommands.h"
#include "app/commands/TextSearchWindows.h"
#include "app/frame/MainFrame.h"
#include "services/content/OperationSounds.h"
#include "services/panes/PaneRefresh.h"
#include "services/panes/PaneHooks.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// Change event of one item of the current record.
constexpr int kItemChanged = 1;
// Set while no search was made: 次検索/前検索 are off.
constexpr std::uint32_t kSearchStepsOff = 0x0F800042;
// Change events of the book's own lists: 5 send/receive kinds, 6 groups,
// 7 address types, 8 the current record's addressee, 9 group members,
// 11 user item names.
bool IsListsEvent(int event) { return (event >= 5 && event <= 9) || event == 11; }

}  // namespace

int CFrameBookCommandUi::Ask(DWORD code) { return AskMessageCode(code); }

void CFrameBookCommandUi::ShowError(DWORD code) { ShowErrorCode(code); }

void CFrameBookCommandUi::ShowInfo(DWORD code) { ShowMessageCode(code); }

void CFrameBookCommandUi::ShowText(const std::wstring& text)
{
    ::MessageBoxW(m_frame.m_hWnd, text.c_str(), L"PORTACD", MB_OK | MB_ICONINFORMATION);
}

void CFrameBookCommandUi::FinishPendingEdits()
{
    FinishCardEdits();
    CFwWnd* view = m_frame.GetScreenManager().GetPaneWnd(CScreenManager::kListPane);
    if (!view)
        return;
    for (HWND child = ::GetWindow(view->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (auto* pane = dynamic_cast<CAddrListPane*>(CFwWnd::FromHandlePermanent(child)))
            pane->CommitEdit();
}

void CFrameBookCommandUi::ClearCardFollow()
{
    if (!m_followPause)
        m_followPause.emplace();
}

// The panes re-read the record the list stands on, as the list itself
// would have made them once the cursor rested there.
void CFrameBookCommandUi::RefreshAllPanes(int, int redrawList)
{
    if (redrawList)
        ADL_ExeDisplay();
    CScreenManager& panes = m_frame.GetScreenManager();
    ::RefreshAllPanes(panes, panes.GetPane(CScreenManager::kListPane), ADL_GetRidNow(1));
    ::RedrawWindow(m_frame.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CFrameBookCommandUi::NotifyItemChanged(int item) { NotifyAll(kItemChanged, item); }

void CFrameBookCommandUi::NotifyAll(int event, std::intptr_t data)
{
    m_frame.GetScreenManager().NotifyAll(nullptr, event, data);
    // The entry card hears of changes to the book's own lists (kinds,
    // groups, address types, the current record, user item names) as a
    // record write tells it.
    if (IsListsEvent(event)) {
        RecordChange change;
        change.rid = static_cast<std::int32_t>(data);
        AnnounceRecordChange(nullptr, event, change);
    }
}

void CFrameBookCommandUi::PlaySoundEffect(int sound)
{
    if (CUserSettings* settings = m_frame.GetUserSettings())
        PlayOperationSound(*settings, sound);
}

bool CFrameBookCommandUi::IsConditionSet(std::uint32_t id)
{
    return m_frame.GetCmdStatus().IsAttached() && m_frame.GetCmdStatus().IsConditionSet(id);
}

void CFrameBookCommandUi::SetCondition(std::uint32_t id, bool set)
{
    if (!m_frame.GetCmdStatus().IsAttached())
        return;
    if (set)
        m_frame.GetCmdStatus().SetCondition(id);
    else
        m_frame.GetCmdStatus().ClearCondition(id);
}

int CFrameBookCommandUi::Mode() { return m_frame.GetMode(); }

// The window outlives this command: it refreshes through the frame itself.
void CFrameBookCommandUi::ShowGroupFilter()
{
    CMainFrame& frame = m_frame;
    ShowGroupFilterWindow(frame.m_hWnd, [&frame] { CFrameBookCommandUi(frame).RefreshAllPanes(1, 0); });
}

// The windows outlive this command: they reach the frame themselves. A made
// search turns the step commands on (their condition clear).
void CFrameBookCommandUi::ShowTextSearch(bool replace)
{
    CMainFrame& frame = m_frame;
    TextSearchHooks hooks;
    hooks.searchActive = [&frame](bool active) {
        CRecordCommands::SetSearchMade(active);
        CFrameBookCommandUi(frame).SetCondition(kSearchStepsOff, !active);
    };
    hooks.refreshAllPanes = [&frame] { CFrameBookCommandUi(frame).RefreshAllPanes(1, 0); };
    hooks.itemChanged = [&frame](int item) { CFrameBookCommandUi(frame).NotifyItemChanged(item); };
    ShowTextSearchWindow(frame.m_hWnd, replace, std::move(hooks));
}
