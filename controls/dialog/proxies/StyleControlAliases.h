#pragma once
// The alias members through which dialogs bind the style controls to the
// list and combo boxes of their templates.
#include "controls/list/QNDecorationPatternList.h"
#include "controls/list/QNDecorationPatternSelect.h"
#include "controls/list/QNFontInformationSelect.h"
#include "controls/list/QNIconDisplay.h"
#include "uilib/controls/QxControlAlias.h"

using CQNIconDisplayAlias = CQxControlAlias<CQNIconDisplay>;
using CQNDecorationPatternListAlias = CQxControlAlias<CQNDecorationPatternList>;
using CQNDecorationPatternSelectAlias = CQxControlAlias<CQNDecorationPatternSelect>;
using CQNFontInformationSelectAlias = CQxControlAlias<CQNFontInformationSelect>;
