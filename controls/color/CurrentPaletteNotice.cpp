/*
 * Walks the windows of the calling thread and has each colour select or grid found take in the
 * current palette again; windows of other threads are not reached.
 */
#include "controls/color/CurrentPaletteNotice.h"

#include "controls/color/QNColorSelect.h"
#include "controls/color/QNDropDownColorSelect.h"

namespace {

BOOL CALLBACK TakeIn(HWND window, LPARAM except) {
    if (window == reinterpret_cast<HWND>(except))
        return TRUE;
    CQxCustomControl* control = CQxCustomControl::FromHandle(window);
    // For a window with no custom control behind it the casts give null, and it is passed over.
    if (auto* select = dynamic_cast<CQNDropDownColorSelect*>(control))
        select->TakeCurrentPalette();
    else if (auto* grid = dynamic_cast<CQNColorSelect*>(control))
        grid->TakeCurrentPalette();
    return TRUE;
}

// The thread enumeration yields top-level windows only; EnumChildWindows then covers their
// descendants at every depth.
BOOL CALLBACK TakeInTopLevel(HWND window, LPARAM except) {
    ::EnumChildWindows(window, &TakeIn, except);
    return TRUE;
}

}  // namespace

void NotifyCurrentPaletteChanged(HWND except) {
    ::EnumThreadWindows(::GetCurrentThreadId(), &TakeInTopLevel, reinterpret_cast<LPARAM>(except));
}
