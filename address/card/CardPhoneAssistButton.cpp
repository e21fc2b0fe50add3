#include "address/card/CardPhoneAssistButton.h"

#include "address/assist/AddressAssist.h"
#include "address/card/CardEntryHost.h"
#include "address/card/CardTmplJusyoBase.h"
#include "address/card/FloatingCardWnd.h"
#include "services/records/AddressUndo.h"
#include "services/records/RecordItems.h"

bool HandlePhoneAssistButton(CCardTmplJusyoBase& page, int id, UINT code)
{
    if (id != kPhoneAssistButton)
        return false;
    CCardEntryHost* card = page.Container();
    if (code != BN_CLICKED || !card || !card->IsReady())
        return true;
    // What was typed last is in the record before the lookup reads it.
    CCardChild::FlushPendingCommit();
    AddressAssistItems items;
    {
        CFloatingCardModalScope modal;
        if (!RunAddressAssistDialog(::GetAncestor(page.m_hWnd, GA_ROOT), card->RecordId(), page.Tab(), items))
            return true;
    }
    // Only what changes is written: a blank record stays blank when the
    // lookup gave nothing new.
    std::vector<int> written;
    {
        CAddrUndoScope undo;
        for (const auto& [item, text] : items) {
            if (item <= 0 || text == GetRecordItemText(card->RecordId(), item))
                continue;
            card->WriteItem(item, text);
            written.push_back(item);
        }
    }
    for (int item : written)
        card->ShowItemText(item, GetRecordItemText(card->RecordId(), item));
    return true;
}
