/*
 * Forwards both ways of setting the bitmap to the CQNBitmapLabel behind the window, found anew per
 * call; without one, a passed handle stays with the caller.
 */
#include "controls/dialog/buttons/QNBitmapLabelProxy.h"

#include "controls/dialog/buttons/ProxyTarget.h"
#include "controls/dialog/buttons/QNBitmapLabel.h"

BOOL CQNBitmapLabelProxy::SetBitmap(WORD id, BOOL redraw) {
    CQNBitmapLabel* label = QN_PROXY_TARGET(CQNBitmapLabel, *this);
    return label ? label->SetBitmap(id, redraw) : FALSE;
}

HBITMAP CQNBitmapLabelProxy::SetBitmapHandle(HBITMAP bitmap, BOOL redraw, BOOL owned) {
    CQNBitmapLabel* label = QN_PROXY_TARGET(CQNBitmapLabel, *this);
    return label ? label->SetBitmapHandle(bitmap, redraw, owned) : nullptr;
}
