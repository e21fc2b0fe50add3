#include "address/card/CardCommands.h"

#include "address/card/CardEntryHost.h"
#include "address/card/FloatingCardWnd.h"
#include "address/card/core/RecordChange.h"
#include "address/card/core/RecordItems.h"
#include "addressbook/Adl.h"
#include "commands/CommandIds.h"

namespace {

void FocusName(CCardEntryHost* card)
{
    if (HWND name = card ? card->FindItemWindow(kItemName) : nullptr)
        ::SetFocus(name);
}

}  // namespace

bool IsCardCommand(unsigned id) { return id == ID_カード表示On_Off || id == ID_新規レコードへ; }

bool RunCardCommand(unsigned id, CFwWnd* owner, HWND listWindow)
{
    if (id == ID_カード表示On_Off) {
        if (!CloseFloatingCard())
            ShowFloatingCard(owner, listWindow);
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
