#pragma once
// The file dialog's popup menus: loaded from the dialog's resources, the
// open dialog's placeholders turned into its open commands, every item
// shown, greyed or checked by the menu rules.
#include <windows.h>

#include "filer/core/FileMenuRules.h"

namespace filer {

enum : UINT {
    kMenuFileItem = 31751,    // on a selected file
    kMenuFolderItem = 31752,  // on a selected folder or "..": the same items
    kMenuListSpace = 31753,   // on the list's free space
    kMenuTree = 31754,
};

// The popup, ready to show; the caller destroys it. Null when the resource
// is missing.
HMENU BuildPaneMenu(UINT menuId, const MenuContext& context);
// Each item of popup greyed, checked or removed as the context says (the
// menu bar's menus each time they open).
void ApplyMenuRules(HMENU popup, const MenuContext& context);
// Shows the popup at the screen point; the command chosen, 0 for none.
int TrackPaneMenu(HWND owner, UINT menuId, POINT screen, const MenuContext& context);

}  // namespace filer
