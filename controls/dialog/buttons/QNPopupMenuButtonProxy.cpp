/*
 * Forwards menu, bitmap and popup-flag calls to the button behind the proxy, looking the target up
 * again on each call and returning null, FALSE or 0 when there is none.
 */
#include "controls/dialog/buttons/QNPopupMenuButtonProxy.h"

#include "controls/dialog/buttons/ProxyTarget.h"
#include "controls/dialog/buttons/QNPopupMenuButton.h"

HMENU CQNPopupMenuButtonProxy::SetMenu(HMENU menu, BOOL owned) {
    CQNPopupMenuButton* button = QN_PROXY_TARGET(CQNPopupMenuButton, *this);
    return button ? button->SetMenu(menu, owned) : nullptr;
}

HMENU CQNPopupMenuButtonProxy::GetMenu() const {
    CQNPopupMenuButton* button = QN_PROXY_TARGET(CQNPopupMenuButton, *this);
    return button ? button->GetMenu() : nullptr;
}

BOOL CQNPopupMenuButtonProxy::SetBitmap(WORD id, BOOL redraw) {
    CQNPopupMenuButton* button = QN_PROXY_TARGET(CQNPopupMenuButton, *this);
    // FALSE can mean a missing target as well as a failure reported by the button itself.
    return button ? button->SetBitmap(id, redraw) : FALSE;
}

UINT CQNPopupMenuButtonProxy::SetPopupFlags(UINT flags) {
    CQNPopupMenuButton* button = QN_PROXY_TARGET(CQNPopupMenuButton, *this);
    return button ? button->SetPopupFlags(flags) : 0;
}
