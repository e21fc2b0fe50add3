/*
 * Works out which edit commands apply, shows them as a popup menu and runs the chosen one in the
 * engine. The state bits link the steps: EditMenuState sets them, and TrackEditMenu enables the
 * items from them.
 */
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
        // With a password character set, cut and copy stay off so the hidden text cannot reach the
        // clipboard; delete remains available.
        if (!core.PasswordChar())
            state |= 0x02 | 0x04;
    }
    return state;
}

void TrackEditMenu(HWND owner, POINT screen, UINT state) {
    HMENU menu = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kEditMenuResource));
    if (!menu)
        return;
    HMENU popup = ::GetSubMenu(menu, 0);
    // Bit and command advance together: i = 3 tests 0x08 and sets command 32004, paste.
    for (UINT i = 0; popup && i < 6; ++i)
        ::EnableMenuItem(popup, kEditMenuUndo + i, MF_BYCOMMAND | ((state & (1u << i)) ? MF_ENABLED : MF_GRAYED));
    if (popup) {
        ::SetForegroundWindow(owner);
        ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0, owner, nullptr);
    }
    ::DestroyMenu(menu);
}

bool RunEngineEditCommand(CQxEditEngine& engine, UINT id) {
    switch (id) {
    case kEditMenuUndo: return engine.Undo();
    case kEditMenuCut: return engine.Cut();
    // Copying leaves the text unchanged, so the answer is false even when it succeeds.
    case kEditMenuCopy: engine.Copy(); return false;
    case kEditMenuPaste: return engine.Paste();
    case kEditMenuDelete: return engine.DeleteSelection();
    case kEditMenuSelectAll: engine.SelectAll(); return false;
    default: return false;
    }
}
