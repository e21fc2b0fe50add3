/*
 * Looks up the control object afresh on each call and forwards to it, so these methods keep no
 * pointer that could outlast the button.
 */
#include "controls/dialog/buttons/QNPictureOptionButtonProxy.h"

#include "controls/dialog/buttons/ProxyTarget.h"
#include "controls/dialog/buttons/QNPictureOptionButton.h"

BOOL CQNPictureOptionButtonProxy::SetPicture(WORD id, int kind, BOOL redraw) {
    CQNPictureOptionButton* button = QN_PROXY_TARGET(CQNPictureOptionButton, *this);
    return button ? button->SetPicture(id, kind, redraw) : FALSE;
}

BOOL CQNPictureOptionButtonProxy::GetCheck() const {
    CQNPictureOptionButton* button = QN_PROXY_TARGET(CQNPictureOptionButton, *this);
    return button && button->GetCheck() == 1;
}

void CQNPictureOptionButtonProxy::SetCheck(int state, BOOL redraw) {
    // A state other than 1, 2 for example, is passed on as 0.
    if (CQNPictureOptionButton* button = QN_PROXY_TARGET(CQNPictureOptionButton, *this))
        button->SetCheck(state == 1 ? 1 : 0, redraw);
}
