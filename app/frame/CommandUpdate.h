#pragma once
// The command status decides the state of toolbar buttons and other
// non-menu items: 0 or 4 disable, 1 enables, anything else (or no status)
// leaves the item to the next handler. Menus are set by the status itself.
class CFwCmdUI;
class CQxCmdStatus;

void UpdateCommandFromStatus(CFwCmdUI& ui, CQxCmdStatus* status);
