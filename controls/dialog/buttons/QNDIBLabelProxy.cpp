/*
 * Passes the picture id and the style bits to the CQNDIBLabel behind the window; without one,
 * SetDib gives FALSE and SetStyleBits does nothing.
 */
#include "controls/dialog/buttons/QNDIBLabelProxy.h"

#include "controls/dialog/buttons/ProxyTarget.h"
#include "controls/dialog/buttons/QNDIBLabel.h"

BOOL CQNDIBLabelProxy::SetDib(WORD id, BOOL redraw) {
    CQNDIBLabel* label = QN_PROXY_TARGET(CQNDIBLabel, *this);
    return label ? label->SetDib(id, redraw) : FALSE;
}

void CQNDIBLabelProxy::SetStyleBits(DWORD bits, BOOL redraw) {
    if (CQNDIBLabel* label = QN_PROXY_TARGET(CQNDIBLabel, *this))
        label->SetLabelStyle(bits, redraw);
}
