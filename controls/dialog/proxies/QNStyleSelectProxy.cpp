/*
 * Sets the drop-down height of a style control. StyleSelect() answers null both for a missing
 * control and for one that is not a select, so one test covers both.
 */
#include "controls/dialog/proxies/QNStyleSelectProxy.h"

#include "controls/dialog/buttons/ProxyTarget.h"
#include "controls/list/QNStyleControl.h"

CQNStyleControl* CQNStyleSelectProxy::StyleSelect() const {
    CQNStyleControl* control = QN_PROXY_TARGET(CQNStyleControl, *this);
    return control && control->IsSelect() ? control : nullptr;
}

void CQNStyleSelectProxy::SetDropDownLines(int lines) {
    if (CQNStyleControl* select = StyleSelect())
        select->SetVisibleRows(lines);
}
