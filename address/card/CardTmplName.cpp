#include "address/card/CardTmplName.h"

#include "address/card/CardEntryHost.h"
#include "address/card/core/RecordItems.h"
#include "address/card/core/RecordPosition.h"
#include "commands/CommandIds.h"
#include "addressbook/Adl.h"

BOOL CCardTmplName::OnInitDialog()
{
    CCardTmplJump::OnInitDialog();
    m_choice.Build(m_hWnd);
    ShowAddresseeTabChoice();
    return FALSE;
}

void CCardTmplName::ShowAddresseeTabChoice()
{
    if (Container())
        m_choice.Show(m_hWnd, GetRecordDestinationTab(Container()->RecordId()));
}

bool CCardTmplName::LoadRecord(int rid)
{
    if (Container())
        m_choice.Show(m_hWnd, GetRecordDestinationTab(rid));
    return CCardTmplJump::LoadRecord(rid);
}

void CCardTmplName::UpdateNavigation(int rid)
{
    CCardTmplJump::UpdateNavigation(rid);
    const bool isNew = IsNullRecord(rid);
    ::EnableWindow(::GetDlgItem(m_hWnd, kDeleteRecord), !isNew);
    ::EnableWindow(::GetDlgItem(m_hWnd, kNewRecord), !isNew);
}

void CCardTmplName::ChooseAddressee(int tab)
{
    CCardEntryHost* card = Container();
    if (!card || !card->IsReady())
        return;
    CSprString name;
    if (ADL_GetAddrTab2Name(tab, name) != 0) {
        ShowAddresseeTabChoice();
        return;
    }
    // The record keeps the tab's name; the card then shows that tab.
    card->WriteItem(kItemAddresseeTab, name.Str());
    card->SetAddressTab(tab, true);
}

BOOL CCardTmplName::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == kSwitchLayout) {
        if (HIWORD(wParam) == BN_CLICKED && Container())
            Container()->SwitchLayout();
        return TRUE;
    }
    if (id == kNewRecord || id == kDeleteRecord) {
        if (HIWORD(wParam) == BN_CLICKED)
            OnRecordButton(id);
        return TRUE;
    }
    if (m_choice.Owns(id)) {
        const int current = Container() ? GetRecordDestinationTab(Container()->RecordId()) : kTabHome;
        const int tab = m_choice.OnCommand(m_hWnd, id, HIWORD(wParam), current);
        if (tab > 0 && tab != current)
            ChooseAddressee(tab);
        else if (tab > 0)
            ShowAddresseeTabChoice();
        return TRUE;
    }
    return CCardTmplJump::OnCommand(wParam, lParam);
}

void CCardTmplName::OnRecordButton(int id)
{
    if (id == kDeleteRecord) {
        // The list asks before it deletes.
        SendMainFrameCommand(ID_カレントレコード削除);
        return;
    }
    SendMainFrameCommand(ID_新規レコードへ);
    if (Container())
        if (HWND name = Container()->FindItemWindow(kItemName))
            ::SetFocus(name);
}

LRESULT CCardTmplName::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The book's address tabs changed, or the addressee was written elsewhere.
    if (msg == kMsgEngineEvent && wParam == 7 && m_hWnd) {
        m_choice.Build(m_hWnd);
        ShowAddresseeTabChoice();
    }
    if ((msg == kMsgEngineEvent && wParam == 8) ||
        (msg == kMsgItemChanged && lParam == 6 && wParam == static_cast<WPARAM>(kItemAddresseeTab)))
        ShowAddresseeTabChoice();
    return CCardTmplJump::WindowProc(msg, wParam, lParam);
}
