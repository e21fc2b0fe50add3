/*
 * Answers the active pane query through the shared SplitterActivePane and leaves row and col
 * untouched.
 */
#include "app/documents/Splt3wayInnerWnd.h"

#include "app/documents/ViewExSplitWnd.h"

CFwWnd* CSplt3wayInnerWnd::GetActivePane(int*, int*) { return SplitterActivePane(this); }
