#pragma once
// CQNPopupMenuButtonProxy: a dialog's typed access to a
// "QNPopupMenuButton10"; 0 (or null) when the window is not one.
#include "uilib/controls/QxControlProxy.h"

class CQNPopupMenuButtonProxy : public CQxControlProxy {
public:
    HMENU SetMenu(HMENU menu, BOOL owned);
    HMENU GetMenu() const;
    BOOL SetBitmap(WORD id, BOOL redraw);
    UINT SetPopupFlags(UINT flags);
};
