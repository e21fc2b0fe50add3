#include "address/card/CardCommands.h"

#include "address/card/CardEntryHost.h"
#include "address/card/CardTmplGuide.h"
#include "address/card/FloatingCardWnd.h"
#include "services/records/RecordChange.h"
#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"
#include "services/settings/UserSettings.h"
#include "commands/CommandIds.h"

namespace {

void FocusName(CCardEntryHost* card)
{
    if (HWND name = card ? card->FindItemWindow(kItemName) : nullptr)
        ::SetFocus(name);
}

// The card between docked and floating (the address-book mode only): the
// choice is kept; a card shown moves to the other form.
void SwitchCardForm(CFwWnd* owner, HWND listWindow, CUserSettings* settings)
{
    if (!settings || !CCardTmplGuide::IsAddressBookMode())
        return;
    const bool wasFloating = IsFloatingCardSetting(settings);
    const bool shown = GetCardPresence() != 0;
    settings->SetCardPopupOption(wasFloating ? 0 : 1);
    if (!shown)
        return;
    HWND frame = owner ? owner->m_hWnd : nullptr;
    if (wasFloating) {
        CloseFloatingCard();
        ::SendMessageW(frame, WM_COMMAND, ID_住所録カードを表示, 0);
    } else {
        ::SendMessageW(frame, WM_COMMAND, ID_一覧表表示, 0);
        if (ShowFloatingCard(owner, listWindow))
            RememberCardWithList(settings, true);
    }
}

}  // namespace

bool IsFloatingCardSetting(const CUserSettings* settings) { return settings && settings->GetCardPopupOption() == 1; }

bool IsCardCommand(unsigned id)
{
    return id == ID_カード表示On_Off || id == ID_新規レコードへ || id == ID_カード画面設定_ポップアップ;
}

bool RunCardCommand(unsigned id, CFwWnd* owner, HWND listWindow, CUserSettings* settings)
{
    if (id == ID_カード画面設定_ポップアップ) {
        SwitchCardForm(owner, listWindow, settings);
        return true;
    }
    if (id == ID_カード表示On_Off) {
        if (CloseFloatingCard())
            RememberCardWithList(settings, false);
        else if (ShowFloatingCard(owner, listWindow))
            RememberCardWithList(settings, true);
        return true;
    }
    if (id == ID_新規レコードへ) {
        CFloatingCardWnd* floating = GetFloatingCard();
        CCardEntryHost* card = floating ? floating->Card() : nullptr;
        if (card)
            card->FinishEdit();
        ADL_JmpNullRecordItemTop();
        // The card shows the blank record, ready for a name.
        RefreshAllViews();
        FocusName(card);
        return true;
    }
    return false;
}
