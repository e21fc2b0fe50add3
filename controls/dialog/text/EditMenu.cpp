#include "controls/dialog/text/EditMenu.h"

#include "controls/dialog/text/QxEditEngine.h"

UINT EditMenuState(const CQxEditEngine& engine) {
    const CQxEditCore& core = engine.Core();
    UINT state = 0;
    if (!core.IsEmpty() && core.IsSelectionEnabled() && !core.IsAllSelected())
        state |= 0x20;
    if (core.CanUndo())
        state |= 0x01;
    if (::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_UNICODETEXT))
        state |= 0x08;
    if (core.HasSelection()) {
        state |= 0x10;
        if (!core.PasswordChar())
            state |= 0x02 | 0x04;
    }
    return state;
}

void TrackEditMenu(HWND owner, POINT screen, UINT state) {
    static const wchar_t* const kItems[] = {L"元に戻す(&U)", L"切り取り(&T)", L"ｺﾋﾟｰ(&C)",
                                            L"貼り付け(&P)", L"削除(&D)",    L"すべて選択(&A)"};
    HMENU menu = ::CreatePopupMenu();
    for (UINT i = 0; i < 6; ++i) {
        if (i == 1 || i == 5)
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(menu, MF_STRING | ((state & (1u << i)) ? MF_ENABLED : MF_GRAYED), kEditMenuUndo + i, kItems[i]);
    }
    ::SetForegroundWindow(owner);
    ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0, owner, nullptr);
    ::DestroyMenu(menu);
}

bool RunEngineEditCommand(CQxEditEngine& engine, UINT id) {
    switch (id) {
    case kEditMenuUndo: return engine.Undo();
    case kEditMenuCut: return engine.Cut();
    case kEditMenuCopy: engine.Copy(); return false;
    case kEditMenuPaste: return engine.Paste();
    case kEditMenuDelete: return engine.DeleteSelection();
    case kEditMenuSelectAll: engine.SelectAll(); return false;
    default: return false;
    }
}
