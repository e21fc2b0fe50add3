#include "address/card/CardTmplGuide.h"

#include "commands/CommandIds.h"

namespace {
CCardTmplGuide::ModeProbe g_addressBookMode = nullptr;
}

void CCardTmplGuide::SetAddressBookModeProbe(ModeProbe probe) { g_addressBookMode = probe; }

bool CCardTmplGuide::IsAddressBookMode() { return g_addressBookMode && g_addressBookMode(); }

BOOL CCardTmplGuide::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == kHelp || id == kClose) {
        if (HIWORD(wParam) == BN_CLICKED) {
            if (id == kHelp)
                SendMainFrameCommand(ID_目次);
            else
                SendMainFrameCommand(IsAddressBookMode() ? ID_一覧表表示 : ID_設定画面を閉じる);
        }
        return TRUE;
    }
    return CCardChild::OnCommand(wParam, lParam);
}
