#pragma once
// Data exchange with check boxes and radio groups that works on windowless
// items too; items that have a window go through the framework's exchange.
#include "framework/FwDialog.h"

// Loading clamps the value to 0-2 (anything else unchecks).
void DDX_QxCheck(CFwDataExchange* dx, int id, int& value);
// The group runs from firstId to the next item with WS_GROUP, counting radio
// buttons only. Saving gives the checked one's index, -1 when none.
void DDX_QxRadio(CFwDataExchange* dx, int firstId, int& value);
