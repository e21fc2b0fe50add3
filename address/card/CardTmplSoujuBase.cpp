#include "address/card/CardTmplSoujuBase.h"

#include "address/card/CardPageTable.h"

CCardTmplSoujuBase::CCardTmplSoujuBase() = default;

CCardTmplSoujuBase::~CCardTmplSoujuBase() = default;

BOOL CCardTmplSoujuBase::OnInitDialog()
{
    CCardChild::OnInitDialog();
    std::unique_ptr<CCardChild> child = CreateCardPage(kGridTemplate);
    child->SetOwningTab(OwningTab(), this);
    child->SetFontSize(FontSize());
    if (child->CreatePage(kGridTemplate, Container())) {
        // The button stays above the grid.
        ::SetWindowPos(child->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        ::ShowWindow(child->m_hWnd, SW_SHOWNA);
        m_child = std::move(child);
    }
    return FALSE;
}

bool CCardTmplSoujuBase::LoadRecord(int rid) { return m_child ? m_child->LoadRecord(rid) : false; }

LRESULT CCardTmplSoujuBase::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // What the card tells this page is for the grid.
    if ((msg == kMsgEngineEvent || msg == kMsgItemChanged) && m_child && m_child->m_hWnd)
        ::SendMessageW(m_child->m_hWnd, msg, wParam, lParam);
    if (msg == WM_DESTROY && m_child && m_child->m_hWnd)
        m_child->DestroyWindow();
    return CCardChild::WindowProc(msg, wParam, lParam);
}
