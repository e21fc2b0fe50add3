#include "app/commands/FrameBookCommandUi.h"

#include "address/AddrListPane.h"
#include "addressbook/Adl.h"
#include "app/frame/MainFrame.h"
#include "app/frame/OperationSounds.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// Change event of one item of the current record.
constexpr int kItemChanged = 1;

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
    CFwWnd* view = m_frame.GetScreenManager().GetPaneWnd(CScreenManager::kListPane);
    if (!view)
        return;
    for (HWND child = ::GetWindow(view->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (auto* pane = dynamic_cast<CAddrListPane*>(CFwWnd::FromHandlePermanent(child)))
            pane->CommitEdit();
}

// The list has no card-follow flag yet: nothing refreshes the other panes on
// a record change that this would have to stop.
void CFrameBookCommandUi::ClearCardFollow() {}

void CFrameBookCommandUi::RefreshAllPanes(int, int redrawList)
{
    if (redrawList)
        ADL_ExeDisplay();
    ::RedrawWindow(m_frame.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CFrameBookCommandUi::NotifyItemChanged(int item) { NotifyAll(kItemChanged, item); }

void CFrameBookCommandUi::NotifyAll(int event, std::intptr_t data)
{
    m_frame.GetScreenManager().NotifyAll(nullptr, event, data);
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
