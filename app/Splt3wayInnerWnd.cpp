/*
 * Answers the active-pane query through SplitterActivePane, leaving both pointer arguments unused.
 */
#include "app/Splt3wayInnerWnd.h"

#include "app/ViewExSplitWnd.h"

CFwWnd* CSplt3wayInnerWnd::GetActivePane(int*, int*) { return SplitterActivePane(this); }
