/*
 * Hosts at most one child page, the grid or the greeting, and passes record loads and card
 * messages on to it. The check box picks the page: MakeChild takes the old one down and builds the
 * new one. The choice is stored on a click and read back in OnInitDialog.
 */
#include "address/card/CardTmplSoujuBase.h"

#include "address/card/CardChoiceProfile.h"
#include "address/card/CardEntryHost.h"
#include "address/card/CardPageTable.h"
#include "commands/CommandIds.h"

CCardTmplSoujuBase::CCardTmplSoujuBase() = default;

CCardTmplSoujuBase::~CCardTmplSoujuBase() = default;

BOOL CCardTmplSoujuBase::OnInitDialog()
{
    CCardChild::OnInitDialog();
    const bool greeting = StoredCardChoice(CCardChoiceProfile::kMimaiSubPage) == 1;
    ::CheckDlgButton(m_hWnd, kGreetingCheck, greeting ? BST_CHECKED : BST_UNCHECKED);
    MakeChild(greeting);
    return FALSE;
}

bool CCardTmplSoujuBase::MakeChild(bool greeting)
{
    // The first page is left unfilled, as its record comes through LoadRecord. A replacement
    // appears while a record is already on display, so it has to load that record here.
    const bool replacing = m_child != nullptr;
    if (m_child) {
        // What was typed on the page going belongs to the record shown.
        FlushPendingCommit();
        // The window goes first, while its object still exists to handle the last messages.
        if (m_child->m_hWnd)
            m_child->DestroyWindow();
        m_child.reset();
    }
    const int id = greeting ? kGreetingTemplate : kGridTemplate;
    std::unique_ptr<CCardChild> child = CreateCardPage(id);
    child->SetOwningTab(OwningTab(), this);
    child->SetFontSize(FontSize());
    // On failure the new page is dropped and m_child stays empty, so LoadRecord returns false
    // until a later MakeChild succeeds.
    if (!child->CreatePage(id, Container()))
        return false;
    // The check box and the button stay above the page.
    ::SetWindowPos(child->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    if (replacing && Container()) {
        // The card counts as not ready while the page fills. Its earlier state is put back
        // afterwards, since that may have been false already.
        const bool ready = Container()->IsReady();
        Container()->SetReady(false);
        child->LoadRecord(Container()->RecordId());
        Container()->SetReady(ready);
    }
    ::ShowWindow(child->m_hWnd, SW_SHOWNA);
    m_child = std::move(child);
    return true;
}

bool CCardTmplSoujuBase::LoadRecord(int rid) { return m_child ? m_child->LoadRecord(rid) : false; }

BOOL CCardTmplSoujuBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kGreetingCheck) {
        if (HIWORD(wParam) == BN_CLICKED) {
            const bool greeting = ::IsDlgButtonChecked(m_hWnd, kGreetingCheck) == BST_CHECKED;
            StoreCardChoice(CCardChoiceProfile::kMimaiSubPage, greeting ? 1 : 0);
            MakeChild(greeting);
        }
        return TRUE;
    }
    if (LOWORD(wParam) == kKindsButton) {
        if (HIWORD(wParam) == BN_CLICKED)
            SendMainFrameCommand(ID_項目編集_見舞状名);
        return TRUE;
    }
    return CCardChild::OnCommand(wParam, lParam);
}

LRESULT CCardTmplSoujuBase::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // What the card tells this page is for the page it holds.
    if ((msg == kMsgEngineEvent || msg == kMsgItemChanged) && m_child && m_child->m_hWnd)
        ::SendMessageW(m_child->m_hWnd, msg, wParam, lParam);
    // A parent gets WM_DESTROY before its children do, so the held page can still be destroyed
    // here, ahead of the base class's handling.
    if (msg == WM_DESTROY && m_child && m_child->m_hWnd)
        m_child->DestroyWindow();
    return CCardChild::WindowProc(msg, wParam, lParam);
}
