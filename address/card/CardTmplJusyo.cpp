#include "address/card/CardTmplJusyo.h"

#include "address/card/CardEntryHost.h"
#include "address/card/core/RecordItems.h"
#include "addressbook/Adl.h"

namespace {
constexpr int kRoles[3] = {kRolePostalCode, kRoleAddress1, kRoleAddress2};
}

BOOL CCardTmplJusyo::OnInitDialog()
{
    CCardChild::OnInitDialog();
    if (Container())
        TakeTab(Container()->AddressTab());
    return TRUE;
}

void CCardTmplJusyo::TakeTab(int tab)
{
    for (int i = 0; i < 3; ++i) {
        const int item = ADL_GetAddrTab2Item(tab, kRoles[i]);
        HWND control = ::GetDlgItem(m_hWnd, m_items[i]);
        if (item <= 0 || !control)
            continue;
        ::SetWindowLongPtrW(control, GWLP_ID, item);
        m_items[i] = item;
        int length = 0;
        if (GetItemDefInt(item, kDefMaxLength, length) && length > 0)
            ::SendMessageW(control, EM_LIMITTEXT, static_cast<WPARAM>(length), 0);
    }
    CSprString name;
    if (ADL_GetAddrTab2Name(tab, name) == 0) {
        const std::u16string text = name.Str();
        ::SetDlgItemTextW(m_hWnd, kTabNameId, std::wstring(text.begin(), text.end()).c_str());
    }
}

bool CCardTmplJusyo::LoadRecord(int rid)
{
    CCardChild::LoadRecord(rid);
    if (!Container())
        return false;
    // The book may have been opened after the page was made.
    TakeTab(Container()->AddressTab());
    for (int item : m_items)
        Container()->ShowItemText(item, GetRecordItemText(rid, item));
    return true;
}

LRESULT CCardTmplJusyo::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kMsgAddressTab) {
        // What waits is written to the tab it was typed for.
        CommitPendingNow(PendingItem());
        TakeTab(static_cast<int>(wParam));
        if (lParam && Container())
            LoadRecord(Container()->RecordId());
        return 1;
    }
    return CCardChild::WindowProc(msg, wParam, lParam);
}
