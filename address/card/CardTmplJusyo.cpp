/*
 * Runs the address page on top of the tab handling in CCardTmplJusyoBase. Tab clicks go to the
 * card's SetAddressTab and the buttons are then redrawn from Tab(). The postal button commits
 * pending typing, passes the fields to the postal filler, writes the result as one undo step and
 * shows the stored text again. Item numbers depend on the tab, so they are taken from Binder()
 * when needed.
 */
#include "address/card/CardTmplJusyo.h"

#include "address/card/CardEntryHost.h"
#include "address/card/CardPhoneAssistButton.h"
#include "services/panes/CardPostalFill.h"
#include "address/card/CardTmplList.h"
#include "address/card/ItemLink.h"
#include "services/records/AddressUndo.h"
#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"
#include "uilib/dialog/QxMessageBox.h"

#include <vector>

// Each pair joins a role to its item number on the home tab. The item number is also the control's
// id, so both change with the tab.
CCardTmplJusyo::CCardTmplJusyo()
    : CCardTmplJusyoBase({{kRolePostalCode, 33}, {kRoleAddress1, 34}, {kRoleAddress2, 35}, {kRolePhone, 37}},
                         kTabHome)
{
}

void CCardTmplJusyo::SetTabButtons(int tab) { m_tabChoice.Show(m_hWnd, tab); }

BOOL CCardTmplJusyo::OnInitDialog()
{
    // The tab buttons must be built first: the base class switches to the card's tab during its
    // own start, which calls SetTabButtons.
    m_tabChoice.Build(m_hWnd);
    CCardTmplJusyoBase::OnInitDialog();
    ::EnableWindow(::GetDlgItem(m_hWnd, kPostalButton), GetCardPostalFiller() != nullptr);
    return FALSE;
}

LRESULT CCardTmplJusyo::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The book's address tabs changed: a tab that went shows the home tab.
    if (msg == kMsgEngineEvent && wParam == 7 && m_hWnd) {
        const int count = m_tabChoice.Build(m_hWnd);
        // With a count of 0 the card's tab is left alone and the buttons are redrawn.
        if (Container() && count > 0 && !ADL_ChkExistAddrTab(Container()->AddressTab()))
            Container()->SetAddressTab(kTabHome, true);
        else
            SetTabButtons(Tab());
    }
    return CCardTmplJusyoBase::WindowProc(msg, wParam, lParam);
}

BOOL CCardTmplJusyo::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (m_tabChoice.Owns(id)) {
        // A result of 0 or less means no tab is to be shown.
        const int tab = m_tabChoice.OnCommand(m_hWnd, id, HIWORD(wParam), Tab());
        if (tab > 0 && Container())
            Container()->SetAddressTab(tab, true);
        // The buttons show the tab shown, also when it stayed.
        SetTabButtons(Tab());
        return TRUE;
    }
    if (LOWORD(wParam) == kPostalButton) {
        if (HIWORD(wParam) == BN_CLICKED)
            FillFromPostalCode();
        return TRUE;
    }
    if (HandlePhoneAssistButton(*this, id, HIWORD(wParam)))
        return TRUE;
    if (LOWORD(wParam) == kMapButton) {
        if (HIWORD(wParam) == BN_CLICKED)
            ShowMap();
        return TRUE;
    }
    return CCardTmplJusyoBase::OnCommand(wParam, lParam);
}

void CCardTmplJusyo::ShowMap()
{
    // The map of address line 1 as the page shows it (typed, maybe not yet written).
    const std::u16string line1 = ItemControlText(::GetDlgItem(m_hWnd, Binder().ItemOf(kRoleAddress1)));
    if (!OpenMapSearch(line1))
        ShowMessageCode(CCardTmplList::kMsgWebFailed);
}

void CCardTmplJusyo::FillFromPostalCode()
{
    CCardEntryHost* card = Container();
    const CardPostalFiller& filler = GetCardPostalFiller();
    if (!card || !card->IsReady() || !filler)
        return;
    // What was typed last is in the record before the lookup reads it.
    FlushPendingCommit();
    const int tab = Tab();
    const int postal = Binder().ItemOf(kRolePostalCode);
    const int line1 = Binder().ItemOf(kRoleAddress1);
    const int line2 = Binder().ItemOf(kRoleAddress2);
    const int company = ADL_GetAddrExistKaisya(tab) > 0 ? ADL_GetAddrTab2Item(tab, kRoleCompany) : 0;
    CardPostalFill fill;
    fill.postalCode = ItemControlText(::GetDlgItem(m_hWnd, postal));
    fill.line1 = ItemControlText(::GetDlgItem(m_hWnd, line1));
    fill.line2 = ItemControlText(::GetDlgItem(m_hWnd, line2));
    fill.companyTab = company > 0;
    if (company > 0)
        fill.company = GetRecordItemText(card->RecordId(), company);
    // When the filler returns false, the record and the fields keep what they had.
    if (!filler(fill))
        return;
    int last = line1;
    std::vector<int> written{postal, line1};
    {
        // One undo step; the blank record becomes a record with the first write.
        CAddrUndoScope undo;
        card->WriteItem(postal, fill.postalCode);
        card->WriteItem(line1, fill.line1);
        if (company > 0 && !fill.line2.empty()) {
            card->WriteItem(line2, fill.line2);
            written.push_back(last = line2);
        }
        if (company > 0 && !fill.company.empty()) {
            card->WriteItem(company, fill.company);
            ADL_SetListOneAuto(2, company, CSprString(fill.company));
            written.push_back(last = company);
        }
    }
    // RecordId() is asked again because the first write may have made a new record. The text is
    // read back so the fields show what was stored.
    for (int item : written)
        card->ShowItemText(item, GetRecordItemText(card->RecordId(), item));
    if (HWND field = card->FindItemWindow(last)) {
        ::SetFocus(field);
        ::SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    }
}
