/*
 * Turns clicks on the two page-set buttons into a change of the card's page sets or into its menu.
 * The contact button's check is not decided by the click: it is read from the card when the pages
 * have been rebuilt.
 */
#include "address/card/CardTmplBtnTel.h"

#include "address/card/CardEntryHost.h"

bool HandlePageSetButton(CCardChild& page, int id, UINT code)
{
    CCardEntryHost* card = page.Container();
    if (!card || code != BN_CLICKED)
        return false;
    if (id == CCardTmplBtnTel::kContactButton) {
        // The XOR flips the chosen bit alone, so the single sets survive while it is off and come
        // back at the next press.
        unsigned sets = card->PageSets() ^ kPageSetChosen;
        // With no set chosen before, the button shows what it is named for.
        constexpr unsigned kSets = kPageSetFree | kPageSetGroup | kPageSetMimai | kPageSetPersonal | kPageSetContact;
        if ((sets & kPageSetChosen) && !(sets & kSets))
            sets |= kPageSetContact;
        card->ChangePageSets(sets);
        return true;
    }
    if (id == CCardTmplBtnTel::kMenuButton) {
        card->DropPageSetMenu(::GetDlgItem(page.m_hWnd, id));
        return true;
    }
    return false;
}

BOOL CCardTmplBtnTel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Without a card, or for a notification other than a click, the base class gets the message.
    if (HandlePageSetButton(*this, LOWORD(wParam), HIWORD(wParam)))
        return TRUE;
    return CCardChild::OnCommand(wParam, lParam);
}

LRESULT CCardTmplBtnTel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kMsgPagesRebuilt && Container()) {
        const bool chosen = (Container()->PageSets() & kPageSetChosen) != 0;
        ::CheckDlgButton(m_hWnd, kContactButton, chosen ? BST_CHECKED : BST_UNCHECKED);
    }
    return CCardChild::WindowProc(msg, wParam, lParam);
}
