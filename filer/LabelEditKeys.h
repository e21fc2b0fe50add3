#pragma once
// The label editor of a list or tree pane inside a dialog: Enter ends the
// edit and Esc cancels it, instead of reaching the dialog's OK and Cancel.
#include <windows.h>

namespace filer {

// edit: the label editor of a tree view (tree) or a list view.
void TakeLabelEditKeys(HWND edit, bool tree);

}  // namespace filer
