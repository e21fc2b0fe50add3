/*
 * Looks up the CQNBitmapButton behind the proxy's window afresh in each call and forwards the call
 * to it. When the lookup gives null, nothing is forwarded and the caller gets FALSE, 0 or null. No
 * button pointer is kept between calls.
 */
#include "controls/dialog/buttons/QNBitmapButtonProxy.h"

#include "controls/dialog/buttons/ProxyTarget.h"
#include "controls/dialog/buttons/QNBitmapButton.h"

BOOL CQNBitmapButtonProxy::SetButtonStyle(DWORD style, BOOL redraw) {
    CQNBitmapButton* button = QN_PROXY_TARGET(CQNBitmapButton, *this);
    if (!button)
        return FALSE;
    // The button's SetButtonStyle returns nothing, so TRUE means only that a button was found.
    button->SetButtonStyle(style, redraw);
    return TRUE;
}

UINT CQNBitmapButtonProxy::GetState() const {
    CQNBitmapButton* button = QN_PROXY_TARGET(CQNBitmapButton, *this);
    return button ? button->GetState() : 0;
}

int CQNBitmapButtonProxy::GetCheck() const {
    CQNBitmapButton* button = QN_PROXY_TARGET(CQNBitmapButton, *this);
    return button ? button->GetCheck() : 0;
}

HBITMAP CQNBitmapButtonProxy::GetBitmap(int slot) const {
    CQNBitmapButton* button = QN_PROXY_TARGET(CQNBitmapButton, *this);
    return button ? button->GetBitmap(slot) : nullptr;
}

BOOL CQNBitmapButtonProxy::SetBitmap(WORD id, int slot, BOOL redraw) {
    CQNBitmapButton* button = QN_PROXY_TARGET(CQNBitmapButton, *this);
    return button ? button->SetBitmap(id, slot, redraw) : FALSE;
}

BOOL CQNBitmapButtonProxy::SetBitmaps(WORD normal, WORD pressed, WORD focused, WORD disabled, BOOL redraw) {
    CQNBitmapButton* button = QN_PROXY_TARGET(CQNBitmapButton, *this);
    return button ? button->SetBitmaps(normal, pressed, focused, disabled, redraw) : FALSE;
}

BOOL CQNBitmapButtonProxy::SizeToContent(BOOL redraw) {
    CQNBitmapButton* button = QN_PROXY_TARGET(CQNBitmapButton, *this);
    return button ? button->SizeToContent(redraw) : FALSE;
}

BOOL CQNBitmapButtonProxy::SetCheck(int check, BOOL redraw) {
    CQNBitmapButton* button = QN_PROXY_TARGET(CQNBitmapButton, *this);
    if (!button)
        return FALSE;
    // As with the style, TRUE says that the call reached a button, not that the check changed.
    button->SetCheck(check, redraw);
    return TRUE;
}

HBITMAP CQNBitmapButtonProxy::SetBitmapHandle(HBITMAP bitmap, int slot, BOOL redraw, BOOL owned) {
    CQNBitmapButton* button = QN_PROXY_TARGET(CQNBitmapButton, *this);
    // The proxy takes redraw before owned, the button owned before redraw. Both are BOOL, so the
    // compiler would not catch a swap. With no button the handle is not passed on and stays with
    // the caller.
    return button ? button->SetBitmapHandle(bitmap, slot, owned, redraw) : nullptr;
}
