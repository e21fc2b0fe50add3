#include "address/card/CardTmplJusyoBase.h"

#include <utility>

#include "address/card/CardEntryHost.h"

CCardTmplJusyoBase::CCardTmplJusyoBase(std::vector<CCardTabBinder::Binding> bindings, int tab)
    : m_binder(std::move(bindings), tab)
{
}

BOOL CCardTmplJusyoBase::OnInitDialog()
{
    CCardChild::OnInitDialog();
    if (Container())
        SwitchTab(Container()->AddressTab());
    return FALSE;
}

void CCardTmplJusyoBase::SwitchTab(int tab)
{
    SetTabButtons(tab);
    m_binder.SwitchTab(m_hWnd, tab);
}

bool CCardTmplJusyoBase::LoadRecord(int rid)
{
    if (!Container())
        return false;
    // The book may have been opened after the page was made.
    SwitchTab(Container()->AddressTab());
    ShowItems(rid, m_binder.Items());
    return CCardChild::LoadRecord(rid);
}

LRESULT CCardTmplJusyoBase::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kMsgAddressTab) {
        // What waits is written to the tab it was typed for.
        CommitPendingNow(PendingItem());
        SwitchTab(static_cast<int>(wParam));
        if (lParam && Container())
            LoadRecord(Container()->RecordId());
        return 1;
    }
    return CCardChild::WindowProc(msg, wParam, lParam);
}
