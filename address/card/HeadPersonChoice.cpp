/*
 * Fills a combo box with a record's head-person entries and writes the chosen one back through the
 * card as its label.
 */
#include "address/card/HeadPersonChoice.h"

#include <string>

#include "address/card/CardEntryHost.h"
#include "address/card/core/PersonItems.h"
#include "services/records/RecordItems.h"

// HeadPersonSelection counts from 1: a result of 1 selects index 0, and 0 would become -1, which
// clears the selection.
void FillHeadPersonChoice(HWND list, int rid)
{
    if (!list)
        return;
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (const std::u16string& entry : HeadPersonEntries(rid)) {
        const std::wstring wide(entry.begin(), entry.end());
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(HeadPersonSelection(rid) - 1), 0);
}

void WriteHeadPersonChoice(CCardEntryHost* card, HWND list)
{
    if (!card || !card->IsReady())
        return;
    const int person = static_cast<int>(::SendMessageW(list, CB_GETCURSEL, 0, 0));
    if (person >= 0)
        card->WriteItem(kItemHeadPerson, HeadPersonLabel(person));
}
