/*
 * Forwards to the CQNMultiBitmapLabel behind the window, looked up per call.
 */
#include "controls/dialog/buttons/QNMultiBitmapLabelProxy.h"

#include "controls/dialog/buttons/ProxyTarget.h"
#include "controls/dialog/buttons/QNMultiBitmapLabel.h"

BOOL CQNMultiBitmapLabelProxy::AddBitmapHandle(HBITMAP bitmap, BOOL redraw, BOOL owned) {
    CQNMultiBitmapLabel* label = QN_PROXY_TARGET(CQNMultiBitmapLabel, *this);
    // Null handles are refused here, although the label itself would add them as empty entries.
    // After FALSE the handle has not been passed on and stays with the caller.
    if (!label || !bitmap)
        return FALSE;
    label->AddBitmapHandle(bitmap, redraw, owned);
    return TRUE;
}

BOOL CQNMultiBitmapLabelProxy::AddBitmapResource(WORD id, BOOL redraw) {
    CQNMultiBitmapLabel* label = QN_PROXY_TARGET(CQNMultiBitmapLabel, *this);
    return label ? label->AddBitmap(id, redraw) : FALSE;
}

void CQNMultiBitmapLabelProxy::SetCurrentBitmap(int index, BOOL redraw) {
    if (CQNMultiBitmapLabel* label = QN_PROXY_TARGET(CQNMultiBitmapLabel, *this))
        label->SetCurrent(index, redraw);
}
